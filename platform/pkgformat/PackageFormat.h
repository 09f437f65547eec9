// The binary forms a package library carries with it, and their readers and
// writers: the resource block (a directory of typed, named resources), the
// package information (flags, required packages, contained units, package
// name), the version record and the palette bitmaps (device-independent
// bitmaps as bitmap resources hold them).
//
// Every form starts with a magic number, a format version and its sizes,
// and ends with a CRC-32 where it is a container of its own; the readers
// check all of it and raise EPackageError naming what is wrong, so that a
// damaged file never gets further than the check. All numbers are stored
// little-endian.
//
// Plain C++ without Qt: the package host and the resource compiler that
// builds a package's resources share this code.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exceptions.h"

namespace korvane {

// A library that is no package, cannot be loaded as one, or carries damaged
// package data.
class EPackageError : public Exception {
 public:
  using Exception::Exception;
};

// --- Resource block ----------------------------------------------------------
//
//   offset size
//   0      4    "KRSC"
//   4      2    format version (1)
//   6      2    header size (16)
//   8      4    total size of the block, CRC included
//   12     4    number of entries
//   16     16n  entries: type (2), name length (2), name offset (4),
//               data offset (4), data size (4); offsets from the block start
//   ...         names and data, each starting at a multiple of 4
//   end-4  4    CRC-32 of every byte before it
//
// A package library holds its block in the section ResourceSectionName, so
// that a host can read it from the file before it loads the library, and
// exports it as ResourceSymbolName.

enum TResourceType : uint16_t {
  rtBitmap = 2,  // a device-independent bitmap without file header
  rtRCData = 10,  // raw data (the package information)
  rtVersion = 16,  // the version record
};

inline constexpr std::string_view ResourceSectionName = ".korvane.rsrc";
inline constexpr std::string_view ResourceSymbolName = "KorvaneResources";
inline constexpr std::string_view PackageInfoResourceName = "PACKAGEINFO";
inline constexpr std::string_view VersionResourceName = "1";

struct TResource {
  uint16_t Type = rtRCData;
  std::string Name;
  std::vector<uint8_t> Data;
};

// A resource inside a block that stays alive as long as the view is used.
struct TResourceView {
  uint16_t Type = 0;
  std::string_view Name;
  std::span<const uint8_t> Data;
};

// Lays the resources out as one block. Names must be 1 to 255 characters.
std::vector<uint8_t> BuildResourceBlock(std::span<const TResource> Resources);
// Checks a whole block (Block may be longer than the block; the header's
// total size counts) and lists its resources.
std::vector<TResourceView> ReadResourceBlock(std::span<const uint8_t> Block);
// The resource of that type and name (names compare without regard to
// case), or nullptr.
const TResourceView* FindResource(std::span<const TResourceView> Resources, uint16_t Type,
                                  std::string_view Name);

// --- Package information -------------------------------------------------------
//
//   0      4    "KPKG"
//   4      2    format version (1)
//   6      2    header size (20)
//   8      4    total size, CRC included
//   12     4    flags (pf...)
//   16     2    number of required packages
//   18     2    number of contained units
//   20          required packages: length (1), name
//               contained units: unit flags (1), length (1), name
//               package name: length (1), name
//   end-4  4    CRC-32 of every byte before it
//
// Names are 1 to 255 letters, digits and underscores, not starting with a
// digit.

enum TPackageFlag : uint32_t {
  pfPackageModule = 0x0001,  // the library is a package (not a plain library)
  pfNeverBuild = 0x0002,  // never rebuilt implicitly
  pfDesignOnly = 0x0004,  // only for the designer
  pfRunOnly = 0x0008,  // only for running programs
};
inline constexpr uint32_t pfKnownFlags = pfPackageModule | pfNeverBuild | pfDesignOnly | pfRunOnly;

enum TUnitFlag : uint8_t {
  ufMainUnit = 0x01,  // the package's main unit
  ufPackageUnit = 0x02,  // the unit that carries the package's entry points
};
inline constexpr uint8_t ufKnownFlags = ufMainUnit | ufPackageUnit;

struct TContainedUnit {
  std::string Name;
  uint8_t Flags = 0;
  friend bool operator==(const TContainedUnit&, const TContainedUnit&) = default;
};

struct TPackageInfo {
  uint32_t Flags = 0;
  std::vector<std::string> Requires;
  std::vector<TContainedUnit> Contains;
  std::string Name;
  friend bool operator==(const TPackageInfo&, const TPackageInfo&) = default;
};

// Raises EPackageError for names or flags the reader would refuse.
std::vector<uint8_t> BuildPackageInfo(const TPackageInfo& Info);
// Checks and decodes the package information. A package module that is
// both design-only and run-only is refused.
TPackageInfo ReadPackageInfo(std::span<const uint8_t> Data);

// --- Version record ------------------------------------------------------------
//
// The standard version record: a VS_VERSION_INFO block of UTF-16 keys with
// the fixed file information (signature 0xFEEF04BD) and a string table.

struct TVersionNumber {
  uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
  friend bool operator==(const TVersionNumber&, const TVersionNumber&) = default;
};
std::string VersionText(const TVersionNumber& V);  // "1.0.0.0"

struct TVersionInfo {
  TVersionNumber FileVersion;
  TVersionNumber ProductVersion;
  // Key and value of each string of the string table, in order (8-bit text;
  // characters beyond 8 bits are written as "?").
  std::vector<std::pair<std::string, std::string>> Strings;
};

std::vector<uint8_t> BuildVersionInfo(const TVersionInfo& Info);
TVersionInfo ReadVersionInfo(std::span<const uint8_t> Data);

// --- Bitmaps ---------------------------------------------------------------------

// Colours as 0x00RRGGBB.
using TRGB = uint32_t;
// The standard 16-colour palette: black, maroon, green, olive, navy,
// purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
extern const std::array<TRGB, 16> StandardPalette16;

// An indexed picture: Pixels holds Width * Height palette indices, row by
// row from the top.
struct TIndexedBitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BitCount = 0;
  std::vector<TRGB> Palette;
  std::vector<uint8_t> Pixels;

  uint8_t At(int32_t X, int32_t Y) const {
    return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)];
  }
  TRGB ColorAt(int32_t X, int32_t Y) const { return Palette[At(X, Y)]; }
};

// A 4-bit bitmap resource (information header, palette, rows from the
// bottom) of Pixels, with the standard palette. Raises EPackageError when
// the sizes do not fit or an index exceeds 15.
std::vector<uint8_t> BuildBitmap4(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels);
// Decodes an uncompressed 1-, 4- or 8-bit bitmap resource.
TIndexedBitmap ReadBitmap(std::span<const uint8_t> Dib);
// The contents of a .bmp file for a bitmap resource (the file header put in
// front of it).
std::vector<uint8_t> BitmapFile(std::span<const uint8_t> Dib);

// --- Checksum ----------------------------------------------------------------------

// CRC-32 (the polynomial of zip and PNG).
uint32_t Crc32(std::span<const uint8_t> Data);

}  // namespace korvane
