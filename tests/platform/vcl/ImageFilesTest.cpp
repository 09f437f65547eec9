// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <QImage>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FileSizeLimit.h"
#include "TestFolder.h"
#include "rtl/Exceptions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImageFiles.h"

namespace korvane {
namespace {

using ImageFilesTest = testing::TTestFolder;

// Smooth colour ramps, which JPEG keeps closely, and a flat block on the
// 16-pixel grid of the encoder's blocks (so that chroma subsampling does not
// blur an edge within one block).
QImage Ramps(int W, int H) {
  // W and H must be at least 2, because the ramps divide by W - 1 and H - 1.
  QImage image(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Red rises from left to right and green from top to bottom, while blue falls as they rise,
      // so each channel stays within 0 to 255. In a 64 x 48 picture the pixel (40, 30) gets r =
      // 10200 / 63 = 161, g = 7650 / 47 = 162 and b = 255 - 323 / 2 = 94.
      const int r = x * 255 / (W - 1), g = y * 255 / (H - 1), b = 255 - (r + g) / 2;
      image.setPixel(x, y, qRgb(r, g, b));
    }
  // The block replaces the ramps in the top left corner. The extra bounds keep setPixel inside
  // small pictures: at 18 x 4 it fills columns 0 to 15 of all four rows.
  for (int y = 0; y < 16 && y < H; ++y)
    for (int x = 0; x < 16 && x < W; ++x) image.setPixel(x, y, qRgb(200, 40, 90));
  return image;
}

// Reads four bytes, lowest first, by shifting them in from the highest down. The cast keeps a byte
// of 0x80 or more from being sign-extended. The bytes 46 0A 00 00 give 0x0A46 = 2630. The caller
// must make sure that At + 3 is within the string.
uint32_t U32(const std::string& S, size_t At) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(S[At + i]);
  return v;
}
uint32_t U16(const std::string& S, size_t At) {
  return static_cast<unsigned char>(S[At]) | static_cast<unsigned char>(S[At + 1]) << 8;
}

TEST_F(ImageFilesTest, BitmapFileLayoutAndPixels) {
  const QImage picture = Ramps(37, 23);  // 111 bytes a row, padded to 112
  const std::string name = Path("picture.bmp");
  SaveBitmapFile(picture, name);

  const std::string file = ReadFile(name);
  ASSERT_EQ(file.size(), 54u + 112 * 23);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(U32(file, 2), file.size());
  EXPECT_EQ(U32(file, 10), 54u);  // pixels start after both headers
  EXPECT_EQ(U32(file, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(U32(file, 18), 37u);
  EXPECT_EQ(U32(file, 22), 23u);  // positive height: bottom-up
  EXPECT_EQ(U16(file, 26), 1u);  // planes
  EXPECT_EQ(U16(file, 28), 24u);  // bits per pixel
  EXPECT_EQ(U32(file, 30), 0u);  // uncompressed
  EXPECT_EQ(U32(file, 34), 112u * 23);
  // The first row stored is the bottom one, blue first; padding is zero.
  const QRgb bottomLeft = picture.pixel(0, 22);
  EXPECT_EQ(static_cast<unsigned char>(file[54]), qBlue(bottomLeft));
  EXPECT_EQ(static_cast<unsigned char>(file[55]), qGreen(bottomLeft));
  EXPECT_EQ(static_cast<unsigned char>(file[56]), qRed(bottomLeft));
  EXPECT_EQ(file[54 + 111], '\0');
  const QRgb topRight = picture.pixel(36, 0);
  const size_t last = 54 + 112 * 22 + 36 * 3;
  EXPECT_EQ(static_cast<unsigned char>(file[last]), qBlue(topRight));
  EXPECT_EQ(static_cast<unsigned char>(file[last + 2]), qRed(topRight));

  QImage back;
  ASSERT_TRUE(back.load(QString::fromStdString(name), "BMP"));
  ASSERT_EQ(back.size(), picture.size());
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(back.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

// The markers of a JPEG file up to the start of the scan data.
std::vector<int> Markers(const std::string& File) {
  std::vector<int> markers;
  size_t at = 2;  // after SOI
  while (at + 4 <= File.size() && static_cast<unsigned char>(File[at]) == 0xFF) {
    const int marker = static_cast<unsigned char>(File[at + 1]);
    markers.push_back(marker);
    if (marker == 0xDA) break;  // start of scan
    at += 2 + (static_cast<unsigned char>(File[at + 2]) << 8 |
               static_cast<unsigned char>(File[at + 3]));
  }
  return markers;
}

// The defaults are values that the JPEG test rejects, so a field that Decode does not fill cannot
// pass by chance.
struct TDecoded {
  int Width = 0, Height = 0, Components = 0;
  J_COLOR_SPACE ColorSpace = JCS_UNKNOWN;
  bool MultipleScans = true, Progressive = true, JFIF = false;
  std::vector<unsigned> Luminance;  // quantisation table 0, natural order
  std::vector<unsigned char> Pixels;
};

TDecoded Decode(const std::string& File) {
  TDecoded d;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  // The error manager must be in place before the decompressor is created. The standard one ends
  // the process on a fatal error, so Decode has no failed result to return.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  // The library reads straight from the string's memory, so File has to stay unchanged until
  // decoding is finished.
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(File.data()), File.size());
  jpeg_read_header(&info, TRUE);
  d.Width = static_cast<int>(info.image_width);
  d.Height = static_cast<int>(info.image_height);
  d.Components = info.num_components;
  d.ColorSpace = info.jpeg_color_space;
  d.MultipleScans = jpeg_has_multiple_scans(&info);
  d.Progressive = info.progressive_mode;
  d.JFIF = info.saw_JFIF_marker;
  // An undefined table 0 leaves Luminance empty, which the caller's size check reports before any
  // entry is compared.
  if (info.quant_tbl_ptrs[0] != nullptr)
    for (int i = 0; i < DCTSIZE2; ++i) d.Luminance.push_back(info.quant_tbl_ptrs[0]->quantval[i]);
  // Output settings belong between jpeg_read_header, which fills in their defaults, and
  // jpeg_start_decompress, which acts on them.
  info.out_color_space = JCS_RGB;
  // Plain replication of the subsampled colour, so that the colour of the
  // flat block does not blend into its neighbours on decoding.
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  d.Pixels.resize(static_cast<size_t>(d.Width) * d.Height * 3);
  // Each read advances output_scanline by the rows delivered, so the row address is worked out
  // anew on every pass.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = d.Pixels.data() + static_cast<size_t>(info.output_scanline) * d.Width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return d;
}

TEST_F(ImageFilesTest, JpegFileIsABaselineColourImageOfQuality90) {
  const QImage picture = Ramps(64, 48);
  const std::string name = Path("picture.jpg");
  SaveJPEGFile(picture, name);
  const std::string file = ReadFile(name);

  const std::vector<int> markers = Markers(file);
  EXPECT_NE(std::find(markers.begin(), markers.end(), 0xC0), markers.end());  // baseline frame
  for (const int sof : {0xC1, 0xC2, 0xC3})
    EXPECT_EQ(std::find(markers.begin(), markers.end(), sof), markers.end());
  EXPECT_EQ(std::count(markers.begin(), markers.end(), 0xDA), 1);

  const TDecoded d = Decode(file);
  EXPECT_EQ(d.Width, 64);
  EXPECT_EQ(d.Height, 48);
  EXPECT_EQ(d.Components, 3);
  EXPECT_EQ(d.ColorSpace, JCS_YCbCr);
  EXPECT_FALSE(d.MultipleScans);
  EXPECT_FALSE(d.Progressive);
  EXPECT_TRUE(d.JFIF);
  // The luminance table of the JPEG standard scaled to quality 90 (20 %).
  const unsigned standard[DCTSIZE2] = {
      16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
      14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
      18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
      49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  ASSERT_EQ(d.Luminance.size(), static_cast<size_t>(DCTSIZE2));
  for (int i = 0; i < DCTSIZE2; ++i)
    EXPECT_EQ(d.Luminance[i], std::max(1u, (standard[i] * 20 + 50) / 100)) << i;

  int worst = 0;
  long total = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb p = picture.pixel(x, y);
      const unsigned char* q = &d.Pixels[(static_cast<size_t>(y) * 64 + x) * 3];
      for (const int diff : {q[0] - qRed(p), q[1] - qGreen(p), q[2] - qBlue(p)}) {
        worst = std::max(worst, std::abs(diff));
        total += std::abs(diff);
      }
    }
  // Measured: at most 9 and 1.9 on average.
  EXPECT_LE(worst, 16);
  EXPECT_LE(static_cast<double>(total) / (64 * 48 * 3), 2.5);

  QImage back;
  ASSERT_TRUE(back.load(QString::fromStdString(name), "JPG"));
  EXPECT_EQ(back.size(), picture.size());
  EXPECT_LE(std::abs(qRed(back.pixel(40, 30)) - qRed(picture.pixel(40, 30))), 8);
}

// The colours are read from the picture in its own format where they can
// be: the files are those of the same colours in any other format. 400 x 300
// spans several of the blocks in which the bitmap is written; the narrow
// pictures end their rows within a group of pixels.
TEST_F(ImageFilesTest, TheFilesDependOnlyOnThePictureColours) {
  for (const QSize size : {QSize(400, 300), QSize(18, 4), QSize(3, 5), QSize(2, 2)}) {
    QImage picture = Ramps(size.width(), size.height());
    picture.setDotsPerMeterX(3780);
    SCOPED_TRACE(size.width());
    const auto saved = [&](const QImage& image, bool jpeg) {
      const std::string name = Path(jpeg ? "picture.jpg" : "picture.bmp");
      jpeg ? SaveJPEGFile(image, name) : SaveBitmapFile(image, name);
      return ReadFile(name);
    };
    QImage back;
    const std::string bitmap = saved(picture, false);
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bitmap.data()),
                                  static_cast<int>(bitmap.size()), "BMP"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);

    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_BGR888,
          QImage::Format_RGBX8888, QImage::Format_RGB16, QImage::Format_Indexed8}) {
      SCOPED_TRACE(format);
      const QImage image = picture.convertToFormat(format);
      EXPECT_EQ(saved(image, false), saved(image.convertToFormat(QImage::Format_RGB32), false));
      EXPECT_EQ(saved(image, true), saved(image.convertToFormat(QImage::Format_RGB888), true));
    }
  }
}

TEST_F(ImageFilesTest, APictureControlSavesItsPicture) {
  EnsureQtApplication();
  TImage image(nullptr);
  image.SetPictureSize(30, 20);
  image.Canvas()->Brush()->SetColor(clWhite);
  image.Canvas()->FillRect(Rect(0, 0, 30, 20));
  image.Canvas()->Brush()->SetColor(clNavy);
  image.Canvas()->FillRect(Rect(10, 5, 20, 15));

  SaveBitmapFile(image, Path("control.bmp"));
  QImage bitmap;
  ASSERT_TRUE(bitmap.load(QString::fromStdString(Path("control.bmp")), "BMP"));
  // The bitmap must return the control's picture pixel for pixel. JPEG is lossy, so below only the
  // size is compared.
  EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32), image.Picture());

  SaveJPEGFile(image, Path("control.jpg"));
  QImage jpeg;
  ASSERT_TRUE(jpeg.load(QString::fromStdString(Path("control.jpg")), "JPG"));
  EXPECT_EQ(jpeg.size(), QSize(30, 20));
}

TEST_F(ImageFilesTest, AFailedSaveRaisesAndLeavesTheEarlierFile) {
  const std::string bmp = Path("earlier.bmp");
  const std::string jpg = Path("earlier.jpg");
  WriteFile(bmp, "earlier bitmap");
  WriteFile(jpg, "earlier jpeg");
  // As a bitmap this picture takes 54 + 600 * 200 = 120054 bytes.
  const QImage picture = Ramps(200, 200);
  {
    // The enclosing braces end the limit's lifetime before the files are read back and the last
    // two saves are tried.
    testing::TFileSizeLimit limit(1000);  // the disk fills up on the way
    for (const bool jpeg : {false, true}) {
      SCOPED_TRACE(jpeg ? "JPEG" : "BMP");
      try {
        jpeg ? SaveJPEGFile(picture, jpg) : SaveBitmapFile(picture, bmp);
        ADD_FAILURE() << "no error";
      } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, EFBIG);
        EXPECT_STREQ(e.what(), std::strerror(EFBIG));
      }
    }
  }
  EXPECT_EQ(ReadFile(bmp), "earlier bitmap");
  EXPECT_EQ(ReadFile(jpg), "earlier jpeg");
  // The exact list of entries also shows that no partly written file stays behind under another
  // name.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"earlier.bmp", "earlier.jpg"}));

  // Here the target cannot be created at all, in contrast to the writes above that fail midway.
  // Only the exception type is checked.
  EXPECT_THROW(SaveBitmapFile(picture, "/proc/korvane.bmp"), EInOutError);
  EXPECT_THROW(SaveJPEGFile(picture, Path("missing/korvane.jpg")), EInOutError);
}

TEST_F(ImageFilesTest, APictureTheEncoderRefusesRaisesEJPEG) {
  const std::string jpg = Path("earlier.jpg");
  WriteFile(jpg, "earlier jpeg");
  // A JPEG frame header holds its dimensions in 16 bits, so a width of 70000 does not fit, and the
  // default QImage is empty with width 0. The pixels of the wide picture may stay unset, as the
  // save is expected to fail.
  for (const QImage& picture : {QImage(70000, 1, QImage::Format_RGB32), QImage()}) {
    SCOPED_TRACE(picture.width());
    try {
      SaveJPEGFile(picture, jpg);
      ADD_FAILURE() << "no error";
    } catch (const EJPEG& e) {
      EXPECT_GT(std::strlen(e.what()), 0u);
    }
  }
  EXPECT_EQ(ReadFile(jpg), "earlier jpeg");
  // The refused saves must leave neither a changed file nor an additional one.
  EXPECT_EQ(Entries(), std::vector<std::string>{"earlier.jpg"});
}

}  // namespace
}  // namespace korvane
