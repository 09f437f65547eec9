// Saving a picture as a Windows bitmap file or a JPEG file. Both are written
// through the run-time layer's safe file: the target is replaced only when
// the file is complete, a failed create or write raises EInOutError and
// leaves any earlier file as it was.
#pragma once

#include <string>

#include "rtl/Exceptions.h"

class QImage;

namespace korvane {

class TImage;

// A picture that the JPEG encoder refused (too large for JPEG, empty, ...);
// the message is the encoder's.
class EJPEG : public Exception {
 public:
  using Exception::Exception;
};

// The quality of saved JPEG files (the encoder's scale, 0 to 100).
inline constexpr int JPEGDefaultQuality = 90;

// A 24-bit Windows bitmap: file header, BITMAPINFOHEADER (uncompressed, the
// picture's resolution), rows bottom-up in blue-green-red order, each padded
// to a multiple of 4 bytes. Alpha is dropped. A picture of more than 4 GiB
// of pixel data raises Exception before anything is written. The file
// depends only on the picture's colours, not on its format.
void SaveBitmapFile(const QImage& Picture, const std::string& FileName);
void SaveBitmapFile(const TImage& Image, const std::string& FileName);

// A baseline (sequential, not progressive) colour JPEG (3 components, JFIF)
// of the given quality, encoded from the picture's red, green and blue: the
// same file for the same colours in any format. An encoding error raises
// EJPEG before the file is touched.
void SaveJPEGFile(const QImage& Picture, const std::string& FileName,
                  int Quality = JPEGDefaultQuality);
void SaveJPEGFile(const TImage& Image, const std::string& FileName,
                  int Quality = JPEGDefaultQuality);

}  // namespace korvane
