#include "vcl/ImageFiles.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <QImage>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "rtl/SafeFile.h"
#include "vcl/ExtCtrls.h"

namespace korvane {

namespace {

// ---------------------------------------------------------------------------
// Windows bitmap.

constexpr uint32_t kBitmapFileHeaderSize = 14;
constexpr uint32_t kBitmapInfoHeaderSize = 40;

void PutU16(std::vector<unsigned char>& Out, uint32_t Value) {
  Out.push_back(static_cast<unsigned char>(Value));
  Out.push_back(static_cast<unsigned char>(Value >> 8));
}

void PutU32(std::vector<unsigned char>& Out, uint32_t Value) {
  PutU16(Out, Value & 0xFFFF);
  PutU16(Out, Value >> 16);
}

// ---------------------------------------------------------------------------
// JPEG. The encoder reports errors through error_exit, which must not
// return; it jumps back into CompressRGB, whose frame holds no C++ object
// with a destructor.

struct TJPEGFailure {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// The compressed data, in a growing buffer owned by the caller of
// CompressRGB (malloc'd, so that it can be grown from the encoder's
// callbacks without exceptions).
struct TJPEGBuffer {
  jpeg_destination_mgr Manager;
  JOCTET* Data;
  size_t Capacity;
  size_t Size;  // bytes complete before the free part handed to the encoder
};

extern "C" void JPEGErrorExit(j_common_ptr Info) {
  auto* failure = reinterpret_cast<TJPEGFailure*>(Info->err);
  (*Info->err->format_message)(Info, failure->Message);
  std::longjmp(failure->Jump, 1);
}

// Warnings (corrupt input cannot occur when compressing) are not printed.
extern "C" void JPEGOutputMessage(j_common_ptr) {}

constexpr size_t kJPEGFirstBuffer = 64 * 1024;

extern "C" void JPEGInitDestination(j_compress_ptr Info) {
  auto* buffer = reinterpret_cast<TJPEGBuffer*>(Info->dest);
  buffer->Data = static_cast<JOCTET*>(std::malloc(kJPEGFirstBuffer));
  if (buffer->Data == nullptr) ERREXIT1(Info, JERR_OUT_OF_MEMORY, 0);
  buffer->Capacity = kJPEGFirstBuffer;
  buffer->Size = 0;
  buffer->Manager.next_output_byte = buffer->Data;
  buffer->Manager.free_in_buffer = buffer->Capacity;
}

// Called when the free part is used up: the whole of it is complete.
extern "C" boolean JPEGEmptyBuffer(j_compress_ptr Info) {
  auto* buffer = reinterpret_cast<TJPEGBuffer*>(Info->dest);
  buffer->Size = buffer->Capacity;
  const size_t capacity = buffer->Capacity * 2;
  auto* data = static_cast<JOCTET*>(std::realloc(buffer->Data, capacity));
  if (data == nullptr) ERREXIT1(Info, JERR_OUT_OF_MEMORY, 0);
  buffer->Data = data;
  buffer->Capacity = capacity;
  buffer->Manager.next_output_byte = data + buffer->Size;
  buffer->Manager.free_in_buffer = capacity - buffer->Size;
  return TRUE;
}

extern "C" void JPEGTermDestination(j_compress_ptr Info) {
  auto* buffer = reinterpret_cast<TJPEGBuffer*>(Info->dest);
  buffer->Size = buffer->Capacity - buffer->Manager.free_in_buffer;
}

// One compression. It lives outside the frame of CompressRGB, so that
// nothing that the jump back skips over or comes back to is a local there.
struct TJPEGJob {
  jpeg_compress_struct Info;
  TJPEGFailure Failure;
  TJPEGBuffer Buffer;
};

// Compresses Height rows of Width red-green-blue pixels (row r at Pixels +
// r * Stride) into Job->Buffer. On failure returns false with the encoder's
// message in Job->Failure.Message. Job->Buffer.Data is freed by the caller
// in both cases.
bool CompressRGB(TJPEGJob* Job, const unsigned char* Pixels, size_t Stride, uint32_t Width, uint32_t Height,
                 int Quality) {
  jpeg_compress_struct* info = &Job->Info;
  info->err = jpeg_std_error(&Job->Failure.Manager);
  Job->Failure.Manager.error_exit = JPEGErrorExit;
  Job->Failure.Manager.output_message = JPEGOutputMessage;
  Job->Buffer.Data = nullptr;
  Job->Buffer.Capacity = 0;
  Job->Buffer.Size = 0;
  if (setjmp(Job->Failure.Jump) != 0) {
    jpeg_destroy_compress(&Job->Info);
    return false;
  }
  jpeg_create_compress(info);
  Job->Buffer.Manager.init_destination = JPEGInitDestination;
  Job->Buffer.Manager.empty_output_buffer = JPEGEmptyBuffer;
  Job->Buffer.Manager.term_destination = JPEGTermDestination;
  info->dest = &Job->Buffer.Manager;

  info->image_width = Width;
  info->image_height = Height;
  info->input_components = 3;
  info->in_color_space = JCS_RGB;
  jpeg_set_defaults(info);
  // Baseline: the defaults give sequential scans (no progression script is
  // installed), and forcing baseline limits the quantisation tables to 8-bit
  // values.
  jpeg_set_quality(info, Quality, TRUE);
  jpeg_start_compress(info, TRUE);
  while (info->next_scanline < info->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(Pixels + static_cast<size_t>(info->next_scanline) * Stride);
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  jpeg_destroy_compress(info);
  return true;
}

}  // namespace

void SaveBitmapFile(const QImage& Picture, const std::string& FileName) {
  const QImage image = Picture.isNull() ? QImage() : Picture.convertToFormat(QImage::Format_BGR888);
  const uint32_t width = static_cast<uint32_t>(std::max(image.width(), 0));
  const uint32_t height = static_cast<uint32_t>(std::max(image.height(), 0));
  const uint64_t rowSize = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  const uint64_t pixelBytes = rowSize * height;
  const uint32_t offset = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;
  if (pixelBytes > std::numeric_limits<uint32_t>::max() - offset)
    throw Exception("The picture is too large for a bitmap file");

  std::vector<unsigned char> header;
  header.reserve(offset);
  header.push_back('B');
  header.push_back('M');
  PutU32(header, static_cast<uint32_t>(offset + pixelBytes));  // file size
  PutU32(header, 0);                                            // reserved
  PutU32(header, offset);                                       // start of the pixels
  PutU32(header, kBitmapInfoHeaderSize);
  PutU32(header, width);
  PutU32(header, height);  // positive: the first row stored is the bottom one
  PutU16(header, 1);       // planes
  PutU16(header, 24);      // bits per pixel
  PutU32(header, 0);       // BI_RGB, no compression
  PutU32(header, static_cast<uint32_t>(pixelBytes));
  PutU32(header, static_cast<uint32_t>(std::max(image.dotsPerMeterX(), 0)));
  PutU32(header, static_cast<uint32_t>(std::max(image.dotsPerMeterY(), 0)));
  PutU32(header, 0);  // colours used
  PutU32(header, 0);  // important colours

  TSafeFile file;
  file.Create(FileName);
  file.Write(header.data(), header.size());
  std::vector<unsigned char> row(rowSize, 0);
  for (uint32_t y = height; y-- > 0;) {
    std::memcpy(row.data(), image.constScanLine(static_cast<int>(y)), static_cast<size_t>(width) * 3);
    file.Write(row.data(), row.size());
  }
  file.Commit();
}

void SaveBitmapFile(const TImage& Image, const std::string& FileName) {
  SaveBitmapFile(Image.Picture(), FileName);
}

void SaveJPEGFile(const QImage& Picture, const std::string& FileName, int Quality) {
  const QImage image = Picture.isNull() ? QImage() : Picture.convertToFormat(QImage::Format_RGB888);
  auto job = std::make_unique<TJPEGJob>();
  const bool ok = CompressRGB(job.get(), image.constBits(), static_cast<size_t>(image.bytesPerLine()),
                              static_cast<uint32_t>(std::max(image.width(), 0)),
                              static_cast<uint32_t>(std::max(image.height(), 0)), std::clamp(Quality, 0, 100));
  const std::unique_ptr<JOCTET, decltype(&std::free)> data(job->Buffer.Data, &std::free);
  if (!ok) throw EJPEG(job->Failure.Message);

  TSafeFile file;
  file.Create(FileName);
  file.Write(data.get(), job->Buffer.Size);
  file.Commit();
}

void SaveJPEGFile(const TImage& Image, const std::string& FileName, int Quality) {
  SaveJPEGFile(Image.Picture(), FileName, Quality);
}

}  // namespace korvane
