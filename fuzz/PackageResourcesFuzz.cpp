// The readers of a package's binary resources on arbitrary bytes: each
// either raises EPackageError or returns what, written again, reads back
// the same. The first byte chooses the reader and whether the trailing
// CRC-32 is made right first, so that the checks behind it are reached.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "pkgformat/PackageFormat.h"

using namespace korvane;

namespace {

template <class F>
void Guarded(F&& Fn) {
  try {
    Fn();
  } catch (const EPackageError&) {
  }
}

void ReadEach(std::span<const uint8_t> Bytes, int Which) {
  switch (Which) {
    case 0:
      Guarded([&] {
        const auto views = ReadResourceBlock(Bytes);
        for (const TResourceView& v : views) {
          if (FindResource(views, v.Type, v.Name) == nullptr)
            fuzz::Fail("a listed resource is not found");
          if (v.Type == rtBitmap) Guarded([&] { ReadBitmap(v.Data); });
          if (v.Type == rtRCData) Guarded([&] { ReadPackageInfo(v.Data); });
          if (v.Type == rtVersion) Guarded([&] { ReadVersionInfo(v.Data); });
        }
      });
      break;
    case 1:
      Guarded([&] {
        const TPackageInfo info = ReadPackageInfo(Bytes);
        const std::vector<uint8_t> again = BuildPackageInfo(info);
        if (!(ReadPackageInfo(again) == info)) fuzz::Fail("package information does not read back");
      });
      break;
    case 2:
      Guarded([&] {
        const TVersionInfo info = ReadVersionInfo(Bytes);
        const std::vector<uint8_t> again = BuildVersionInfo(info);
        const TVersionInfo back = ReadVersionInfo(again);
        if (!(back.FileVersion == info.FileVersion) ||
            !(back.ProductVersion == info.ProductVersion) || back.Strings != info.Strings) {
          fuzz::Fail("the version record does not read back");
        }
      });
      break;
    default:
      Guarded([&] {
        const TIndexedBitmap bitmap = ReadBitmap(Bytes);
        for (int32_t y = 0; y < bitmap.Height; ++y) {
          for (int32_t x = 0; x < bitmap.Width; ++x) bitmap.ColorAt(x, y);
        }
        BitmapFile(Bytes);
      });
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t mode = Data[0];
  std::vector<uint8_t> bytes(Data + 1, Data + Size);
  if ((mode & 4) != 0 && bytes.size() >= 4) {
    const uint32_t crc = Crc32(std::span<const uint8_t>(bytes.data(), bytes.size() - 4));
    std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);  // little-endian machine
  }
  ReadEach(bytes, mode & 3);
  return 0;
}
