#include "vcl/ImageFiles.h"

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <QImage>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif
#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "rtl/SafeFile.h"
#include "vcl/ExtCtrls.h"

namespace korvane {

namespace {

// ---------------------------------------------------------------------------
// Windows bitmap.

constexpr uint32_t kBitmapFileHeaderSize = 14;
constexpr uint32_t kBitmapInfoHeaderSize = 40;

// The pixel rows go to the file in blocks of about this size, the headers
// with the first block.
constexpr size_t kBitmapBlockSize = 256 * 1024;

unsigned char* PutU16(unsigned char* Out, uint32_t Value) {
  Out[0] = static_cast<unsigned char>(Value);
  Out[1] = static_cast<unsigned char>(Value >> 8);
  return Out + 2;
}

unsigned char* PutU32(unsigned char* Out, uint32_t Value) {
  return PutU16(PutU16(Out, Value & 0xFFFF), Value >> 16);
}

// The ways a row of the picture becomes a row of the file.
enum class TBitmapRows {
  Copy,  // blue-green-red already (BGR888, or a converted copy)
  FromBGRX,  // 32-bit pixels, blue first in memory (RGB32 and ARGB32 on a little-endian machine)
  FromRGB,  // red-green-blue (RGB888)
};

uint64_t Load64(const unsigned char* At) {
  uint64_t value;
  std::memcpy(&value, At, sizeof value);
  return value;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KORVANE_PACK_SSSE3 1
// The first Width - Width % 16 pixels of a row of PackBGRX, 16 at a time:
// a byte shuffle drops the fourth byte of each pixel, and the four packed
// 12-byte groups are joined into three 16-byte stores.
__attribute__((target("ssse3"))) size_t PackBGRXBy16(const unsigned char* In, unsigned char* Out,
                                                     size_t Width) {
  const __m128i drop = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const auto* in = reinterpret_cast<const __m128i*>(In);
  size_t x = 0;
  for (; x + 16 <= Width; x += 16, in += 4, Out += 48) {
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(in), drop);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), drop);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), drop);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), drop);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 16),
                     _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 32),
                     _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  return x;
}

bool HasSSSE3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// Width 32-bit pixels (blue, green, red, unused in memory; used on
// little-endian machines only) as blue-green-red triples. Without the byte
// shuffle four pixels at a time: two 64-bit words in, 12 bytes out, stored
// straight from registers (a small array copied out would be read back with
// a failed store-to-load forwarding on every group).
void PackBGRX(const unsigned char* In, unsigned char* Out, size_t Width) {
  size_t x = 0;
#if defined(KORVANE_PACK_SSSE3)
  if (HasSSSE3()) {
    x = PackBGRXBy16(In, Out, Width);
    In += 4 * x;
    Out += 3 * x;
  }
#endif
  for (; x + 4 <= Width; x += 4, In += 16, Out += 12) {
    const uint64_t a = Load64(In), b = Load64(In + 8);
    const uint64_t low = (a & 0xFFFFFF) | (a >> 8 & 0xFFFFFF000000) | b << 48;
    const uint32_t high = static_cast<uint32_t>(b >> 16 & 0xFF) | static_cast<uint32_t>(b >> 32)
                                                                      << 8;
    std::memcpy(Out, &low, sizeof low);
    std::memcpy(Out + 8, &high, sizeof high);
  }
  for (; x < Width; ++x, In += 4, Out += 3) std::memcpy(Out, In, 3);
}

void PackRGB(const unsigned char* In, unsigned char* Out, size_t Width) {
  for (size_t x = 0; x < Width; ++x, In += 3, Out += 3) {
    Out[0] = In[2];
    Out[1] = In[1];
    Out[2] = In[0];
  }
}

void PutBitmapRow(TBitmapRows Kind, const unsigned char* In, unsigned char* Out, size_t Width) {
  switch (Kind) {
    case TBitmapRows::Copy: std::memcpy(Out, In, Width * 3); break;
    case TBitmapRows::FromBGRX: PackBGRX(In, Out, Width); break;
    case TBitmapRows::FromRGB: PackRGB(In, Out, Width); break;
  }
}

// ---------------------------------------------------------------------------
// JPEG. The encoder reports errors through error_exit, which must not
// return; it jumps back into Compress, whose frame holds no C++ object
// with a destructor.

struct TJPEGFailure {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// The compressed data, in a growing buffer owned by the caller of
// Compress (malloc'd, so that it can be grown from the encoder's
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

// One compression. It lives outside the frame of Compress, so that
// nothing that the jump back skips over or comes back to is a local there.
struct TJPEGJob {
  jpeg_compress_struct Info;
  TJPEGFailure Failure;
  TJPEGBuffer Buffer;
};

// The rows handed to the encoder: row r at Pixels + r * Stride, each of
// Width pixels of Components bytes laid out as ColorSpace says.
struct TJPEGInput {
  const unsigned char* Pixels = nullptr;
  size_t Stride = 0;
  uint32_t Width = 0;
  uint32_t Height = 0;
  int Components = 3;
  J_COLOR_SPACE ColorSpace = JCS_RGB;
};

// The encoder reads 8-bit red, green and blue in any of these orders itself,
// and gives the same file for the same colours whichever it reads; other
// formats are converted to red-green-blue first (into Converted).
TJPEGInput JPEGInput(const QImage& Picture, QImage& Converted) {
  const QImage* image = &Picture;
  TJPEGInput input;
  switch (Picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
      // 0xAARRGGBB words: blue first in memory on a little-endian machine.
      input.Components = 4;
      input.ColorSpace = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
      break;
    case QImage::Format_RGBX8888:
      input.Components = 4;
      input.ColorSpace = JCS_EXT_RGBX;
      break;
    case QImage::Format_RGB888: break;
    case QImage::Format_BGR888: input.ColorSpace = JCS_EXT_BGR; break;
    default:
      if (!Picture.isNull()) Converted = Picture.convertToFormat(QImage::Format_RGB888);
      image = &Converted;
      break;
  }
  input.Pixels = image->constBits();
  input.Stride = static_cast<size_t>(image->bytesPerLine());
  input.Width = static_cast<uint32_t>(std::max(image->width(), 0));
  input.Height = static_cast<uint32_t>(std::max(image->height(), 0));
  return input;
}

// Compresses the rows of Input into Job->Buffer. On failure returns false
// with the encoder's message in Job->Failure.Message. Job->Buffer.Data is
// freed by the caller in both cases.
bool Compress(TJPEGJob* Job, const TJPEGInput& Input, int Quality) {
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

  info->image_width = Input.Width;
  info->image_height = Input.Height;
  info->input_components = Input.Components;
  info->in_color_space = Input.ColorSpace;
  jpeg_set_defaults(info);
  // Baseline: the defaults give sequential scans (no progression script is
  // installed), and forcing baseline limits the quantisation tables to 8-bit
  // values.
  jpeg_set_quality(info, Quality, TRUE);
  jpeg_start_compress(info, TRUE);
  // A few rows at a time: the encoder works on groups of up to 16 rows.
  constexpr JDIMENSION kRowsAtOnce = 16;
  while (info->next_scanline < info->image_height) {
    JSAMPROW rows[kRowsAtOnce];
    const JDIMENSION count = std::min(kRowsAtOnce, info->image_height - info->next_scanline);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = const_cast<JSAMPROW>(Input.Pixels +
                                     static_cast<size_t>(info->next_scanline + i) * Input.Stride);
    jpeg_write_scanlines(info, rows, count);
  }
  jpeg_finish_compress(info);
  jpeg_destroy_compress(info);
  return true;
}

}  // namespace

void SaveBitmapFile(const QImage& Picture, const std::string& FileName) {
  // The rows are taken from the picture itself where its pixels are 8-bit
  // red, green and blue in some order; other formats go through a converted
  // copy.
  QImage converted;
  const QImage* image = &Picture;
  TBitmapRows kind = TBitmapRows::Copy;
  const bool bgrx =
      std::endian::native == std::endian::little &&
      (Picture.format() == QImage::Format_RGB32 || Picture.format() == QImage::Format_ARGB32);
  if (bgrx) {
    kind = TBitmapRows::FromBGRX;
  } else if (Picture.format() == QImage::Format_RGB888) {
    kind = TBitmapRows::FromRGB;
  } else if (Picture.format() != QImage::Format_BGR888 && !Picture.isNull()) {
    converted = Picture.convertToFormat(QImage::Format_BGR888);
    image = &converted;
  }
  const uint32_t width = static_cast<uint32_t>(std::max(image->width(), 0));
  const uint32_t height = static_cast<uint32_t>(std::max(image->height(), 0));
  const uint64_t rowSize = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  const uint64_t pixelBytes = rowSize * height;
  const uint32_t offset = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;
  if (pixelBytes > std::numeric_limits<uint32_t>::max() - offset)
    throw Exception("The picture is too large for a bitmap file");

  // Whole rows to a block; the first block also holds the headers.
  const size_t rowsPerBlock = std::max<size_t>(
      1, std::min<uint64_t>(height, kBitmapBlockSize / std::max<uint64_t>(rowSize, 1)));
  const size_t blockSize = offset + rowsPerBlock * static_cast<size_t>(rowSize);
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(blockSize);

  unsigned char* at = block.get();
  *at++ = 'B';
  *at++ = 'M';
  at = PutU32(at, static_cast<uint32_t>(offset + pixelBytes));  // file size
  at = PutU32(at, 0);  // reserved
  at = PutU32(at, offset);  // start of the pixels
  at = PutU32(at, kBitmapInfoHeaderSize);
  at = PutU32(at, width);
  at = PutU32(at, height);  // positive: the first row stored is the bottom one
  at = PutU16(at, 1);  // planes
  at = PutU16(at, 24);  // bits per pixel
  at = PutU32(at, 0);  // BI_RGB, no compression
  at = PutU32(at, static_cast<uint32_t>(pixelBytes));
  at = PutU32(at, static_cast<uint32_t>(std::max(image->dotsPerMeterX(), 0)));
  at = PutU32(at, static_cast<uint32_t>(std::max(image->dotsPerMeterY(), 0)));
  at = PutU32(at, 0);  // colours used
  at = PutU32(at, 0);  // important colours

  TSafeFile file;
  file.Create(FileName);
  const size_t pixelsInRow = static_cast<size_t>(width) * 3;
  const size_t padding = static_cast<size_t>(rowSize) - pixelsInRow;
  for (uint32_t y = height; y-- > 0;) {
    PutBitmapRow(kind, image->constScanLine(static_cast<int>(y)), at, width);
    std::memset(at + pixelsInRow, 0, padding);
    at += rowSize;
    if (static_cast<size_t>(block.get() + blockSize - at) < rowSize) {
      file.Write(block.get(), static_cast<size_t>(at - block.get()));
      at = block.get();
    }
  }
  if (at != block.get()) file.Write(block.get(), static_cast<size_t>(at - block.get()));
  file.Commit();
}

void SaveBitmapFile(const TImage& Image, const std::string& FileName) {
  SaveBitmapFile(Image.Picture(), FileName);
}

void SaveJPEGFile(const QImage& Picture, const std::string& FileName, int Quality) {
  QImage converted;
  const TJPEGInput input = JPEGInput(Picture, converted);
  auto job = std::make_unique<TJPEGJob>();
  const bool ok = Compress(job.get(), input, std::clamp(Quality, 0, 100));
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
