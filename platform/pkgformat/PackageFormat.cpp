/*
 * Builds and parses, in memory, the binary formats of a package: a resource block, a package
 * information record, a Windows version record and indexed bitmaps. Builders append little-endian
 * bytes to a TWriter and patch sizes and offsets that become known later. Readers take their input
 * through a TReader, which checks bounds and reports damage by throwing EPackageError. The
 * resource block and the package information share one frame, checked by TReader::Container before
 * their content is parsed: magic, format version, header size, total size at offset 8, and a
 * CRC-32 as the last four bytes. A change to a layout must therefore be made in its builder and
 * its reader together.
 */
#include "pkgformat/PackageFormat.h"

#include "rtl/TextCase.h"

namespace korvane {

namespace {

constexpr uint16_t ResourceFormatVersion = 1;
// Magic 4, format version 2, header size 2, total size 4 and entry count 4 bytes.
constexpr uint16_t ResourceHeaderSize = 16;
// Type 2, name length 2, name offset 4, data offset 4 and data size 4 bytes.
constexpr size_t ResourceEntrySize = 16;
constexpr uint16_t PackageInfoFormatVersion = 1;
// The 12 bytes that Container reads, then flags 4 and two counts of 2 bytes.
constexpr uint16_t PackageInfoHeaderSize = 20;
constexpr uint32_t FixedFileInfoSignature = 0xFEEF04BD;
// Thirteen 32-bit fields, as WriteFixedFileInfo writes them.
constexpr size_t FixedFileInfoSize = 52;
constexpr uint32_t BitmapInfoHeaderSize = 40;
// "BM" 2, file size 4, reserved 4 and pixel offset 4 bytes.
constexpr size_t BitmapFileHeaderSize = 14;

// --- Little-endian writing -----------------------------------------------------

class TWriter {
 public:
  // The wider writers are built on this one, low byte first, so 0x1234 becomes 34 12 whatever the
  // byte order of the machine.
  void U8(uint8_t V) { FData.push_back(V); }
  void U16(uint16_t V) {
    U8(static_cast<uint8_t>(V));
    U8(static_cast<uint8_t>(V >> 8));
  }
  void U32(uint32_t V) {
    U16(static_cast<uint16_t>(V));
    U16(static_cast<uint16_t>(V >> 16));
  }
  void Bytes(std::span<const uint8_t> B) { FData.insert(FData.end(), B.begin(), B.end()); }
  void Text(std::string_view S) {
    for (char c : S) U8(static_cast<uint8_t>(c));
  }
  // UTF-16 of 8-bit text, with its terminating zero.
  void WideText(std::string_view S) {
    for (char c : S) U16(static_cast<unsigned char>(c));
    U16(0);
  }
  // Pads relative to the start of the buffer, not of the current block, so offsets stored in the
  // output are themselves multiples of 4.
  void Align4() {
    while (FData.size() % 4 != 0) U8(0);
  }
  // Overwrites bytes in place and does not grow the buffer: both bytes must have been written
  // before, usually as a zero placeholder.
  void PatchU16(size_t At, uint16_t V) {
    FData[At] = static_cast<uint8_t>(V);
    FData[At + 1] = static_cast<uint8_t>(V >> 8);
  }
  void PatchU32(size_t At, uint32_t V) {
    PatchU16(At, static_cast<uint16_t>(V));
    PatchU16(At + 2, static_cast<uint16_t>(V >> 16));
  }
  // The checksum covers what has been written so far, including the total size, so the last patch
  // has to come before this call.
  void AppendCrc() { U32(Crc32(FData)); }
  size_t Size() const { return FData.size(); }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<uint8_t> Take() { return std::move(FData); }

 private:
  std::vector<uint8_t> FData;
};

// --- Checked little-endian reading ----------------------------------------------

class TReader {
 public:
  // Keeps a view of Data and the pointer What, so both must outlive the reader. What names the
  // format in error messages.
  TReader(std::span<const uint8_t> Data, const char* What) : FData(Data), FWhat(What) {}

  [[noreturn]] void Fail(const std::string& Why) const {
    throw EPackageError(std::string("Damaged ") + FWhat + ": " + Why);
  }
  // Comparing Count with the remaining bytes avoids a sum that could overflow. With 10 bytes, At 8
  // and Count 4, the test is 4 > 2 and fails the read. The first comparison keeps the subtraction
  // from going below zero.
  void Need(size_t At, size_t Count) const {
    if (At > FData.size() || Count > FData.size() - At) Fail("it ends too early");
  }
  uint8_t U8At(size_t At) const {
    Need(At, 1);
    return FData[At];
  }
  uint16_t U16At(size_t At) const {
    Need(At, 2);
    return static_cast<uint16_t>(FData[At] | (FData[At + 1] << 8));
  }
  uint32_t U32At(size_t At) const {
    Need(At, 4);
    return static_cast<uint32_t>(U16At(At)) | (static_cast<uint32_t>(U16At(At + 2)) << 16);
  }
  uint8_t U8() { return U8At(FPos++); }
  uint16_t U16() {
    const uint16_t v = U16At(FPos);
    FPos += 2;
    return v;
  }
  uint32_t U32() {
    const uint32_t v = U32At(FPos);
    FPos += 4;
    return v;
  }
  // Returns a view into the data, not a copy.
  std::string_view Text(size_t Count) {
    Need(FPos, Count);
    std::string_view s(reinterpret_cast<const char*>(FData.data() + FPos), Count);
    FPos += Count;
    return s;
  }
  size_t Pos() const { return FPos; }
  void Seek(size_t At) { FPos = At; }
  std::span<const uint8_t> Data() const { return FData; }

  // Checks magic, format version and header size, narrows the data to the
  // total size of the header and checks the trailing CRC.
  void Container(std::string_view Magic, uint16_t Version, uint16_t HeaderSize) {
    // Expects a fresh reader at position 0. On return the position is 12, just behind the total
    // size, so the caller goes on with the header fields of its own format.
    Need(0, 12);
    if (Text(4) != Magic) Fail("wrong magic number");
    const uint16_t version = U16();
    if (version != Version) Fail("unknown format version " + std::to_string(version));
    if (U16() != HeaderSize) Fail("wrong header size");
    const uint32_t total = U32();
    // The smallest container is a header and its CRC, 20 bytes for a 16-byte header. Bytes behind
    // the total size are tolerated and cut off below. The lower bound also keeps total - 4 from
    // wrapping.
    if (total < static_cast<uint32_t>(HeaderSize) + 4 || total > FData.size()) {
      Fail("wrong total size");
    }
    FData = FData.first(total);
    if (U32At(total - 4) != Crc32(FData.first(total - 4))) Fail("checksum mismatch");
    FData = FData.first(total - 4);  // the CRC is not content
  }

 private:
  std::span<const uint8_t> FData;
  const char* FWhat;
  size_t FPos = 0;
};

bool IsNameChar(char C, bool First) {
  if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_') return true;
  return !First && C >= '0' && C <= '9';
}

// The limit of 255 lets a name's length fit the single byte that package information gives it.
// "Unit_2" passes; "2Unit" and "A.B" do not.
bool IsName(std::string_view S) {
  if (S.empty() || S.size() > 255) return false;
  for (size_t k = 0; k < S.size(); ++k) {
    if (!IsNameChar(S[k], k == 0)) return false;
  }
  return true;
}

// Used when building. The reader calls IsName itself, so that a bad name is reported as damaged
// data instead.
void CheckName(std::string_view S, const char* What) {
  if (!IsName(S))
    throw EPackageError(std::string("Invalid ") + What + " name '" + std::string(S) + "'");
}

}  // namespace

// --- CRC-32 ------------------------------------------------------------------------

uint32_t Crc32(std::span<const uint8_t> Data) {
  // Built once, on the first call. Entry n is the effect of shifting the byte n through the CRC,
  // which lets the main loop take a whole byte per step.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // The reflected CRC-32 polynomial: bits leave at the low end, and a 1 leaving folds the
      // polynomial in.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
  // gives 0 and "123456789" gives 0xCBF43926.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : Data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// --- Resource block ------------------------------------------------------------------

std::vector<uint8_t> BuildResourceBlock(std::span<const TResource> Resources) {
  // The layout is header, directory, then each resource's name and data, aligned to 4, and the
  // CRC. One resource with a 3-byte name and 5 data bytes has its name at 32, its data at 36 and a
  // total size of 48.
  TWriter w;
  w.Text("KRSC");
  w.U16(ResourceFormatVersion);
  w.U16(ResourceHeaderSize);
  w.U32(0);  // total size, patched below
  w.U32(static_cast<uint32_t>(Resources.size()));
  const size_t entries = w.Size();
  // Reserves the whole directory first, so the offsets of names and data are final when they are
  // patched into it.
  for (size_t k = 0; k < Resources.size() * ResourceEntrySize; ++k) w.U8(0);
  for (size_t k = 0; k < Resources.size(); ++k) {
    const TResource& r = Resources[k];
    if (r.Name.empty() || r.Name.size() > 255) {
      throw EPackageError("A resource name must have 1 to 255 characters");
    }
    const size_t e = entries + k * ResourceEntrySize;
    w.Align4();
    w.PatchU16(e, r.Type);
    w.PatchU16(e + 2, static_cast<uint16_t>(r.Name.size()));
    w.PatchU32(e + 4, static_cast<uint32_t>(w.Size()));
    w.Text(r.Name);
    w.Align4();
    w.PatchU32(e + 8, static_cast<uint32_t>(w.Size()));
    w.PatchU32(e + 12, static_cast<uint32_t>(r.Data.size()));
    w.Bytes(r.Data);
  }
  w.Align4();
  // The 4 added bytes are the CRC, which is appended next and must already see the patched size.
  w.PatchU32(8, static_cast<uint32_t>(w.Size() + 4));
  w.AppendCrc();
  return w.Take();
}

// The data views point into Block, so its memory must outlive the returned list. Entries keep
// their directory order, and duplicates are accepted.
std::vector<TResourceView> ReadResourceBlock(std::span<const uint8_t> Block) {
  TReader r(Block, "resource block");
  r.Container("KRSC", ResourceFormatVersion, ResourceHeaderSize);
  const uint32_t count = r.U32();
  const size_t content = r.Data().size();
  // Dividing avoids an overflowing product and bounds the reserve below. With 50 bytes of content,
  // (50 - 16) / 16 allows 2 entries. Container has made sure that content is at least the header
  // size.
  if (count > (content - ResourceHeaderSize) / ResourceEntrySize) r.Fail("too many entries");
  std::vector<TResourceView> list;
  list.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    TResourceView v;
    v.Type = r.U16();
    const uint16_t nameLength = r.U16();
    const uint32_t nameOffset = r.U32();
    const uint32_t dataOffset = r.U32();
    const uint32_t dataSize = r.U32();
    const size_t tableEnd = ResourceHeaderSize + count * ResourceEntrySize;
    if (nameLength == 0 || nameOffset < tableEnd || dataOffset < tableEnd) {
      r.Fail("entry " + std::to_string(k) + " points into the directory");
    }
    // The reader's data now ends before the CRC, so neither range can reach into it. Empty data is
    // allowed, unlike an empty name.
    r.Need(nameOffset, nameLength);
    r.Need(dataOffset, dataSize);
    v.Name =
        std::string_view(reinterpret_cast<const char*>(r.Data().data() + nameOffset), nameLength);
    v.Data = r.Data().subspan(dataOffset, dataSize);
    list.push_back(v);
  }
  return list;
}

// Linear search in which the first match wins. The result points into Resources and is valid as
// long as that list is; null means not found.
const TResourceView* FindResource(std::span<const TResourceView> Resources, uint16_t Type,
                                  std::string_view Name) {
  for (const TResourceView& v : Resources) {
    if (v.Type == Type && SameText(v.Name, Name)) {
      return &v;
    }
  }
  return nullptr;
}

// --- Package information ------------------------------------------------------------

namespace {

// Shared by builder and reader: R is null when building. Fail does not return, so the throw below
// it is reached just for a null R. Setting neither design-only nor run-only is valid.
void CheckPackageFlags(uint32_t Flags, const TReader* R) {
  auto fail = [&](const std::string& Why) {
    if (R != nullptr) R->Fail(Why);
    throw EPackageError("Invalid package flags: " + Why);
  };
  if ((Flags & ~pfKnownFlags) != 0) fail("unknown package flags");
  if ((Flags & pfDesignOnly) && (Flags & pfRunOnly)) fail("both design-only and run-only");
}

}  // namespace

std::vector<uint8_t> BuildPackageInfo(const TPackageInfo& Info) {
  CheckPackageFlags(Info.Flags, nullptr);
  // Both counts are stored in 16 bits.
  if (Info.Requires.size() > 0xFFFF || Info.Contains.size() > 0xFFFF) {
    throw EPackageError("Too many required packages or contained units");
  }
  CheckName(Info.Name, "package");
  TWriter w;
  w.Text("KPKG");
  w.U16(PackageInfoFormatVersion);
  w.U16(PackageInfoHeaderSize);
  w.U32(0);
  w.U32(Info.Flags);
  w.U16(static_cast<uint16_t>(Info.Requires.size()));
  w.U16(static_cast<uint16_t>(Info.Contains.size()));
  for (const std::string& r : Info.Requires) {
    CheckName(r, "required package");
    // CheckName has limited the length to 255, so the cast loses nothing.
    w.U8(static_cast<uint8_t>(r.size()));
    w.Text(r);
  }
  for (const TContainedUnit& u : Info.Contains) {
    CheckName(u.Name, "unit");
    if ((u.Flags & ~ufKnownFlags) != 0) throw EPackageError("Unknown flags of unit " + u.Name);
    w.U8(u.Flags);
    w.U8(static_cast<uint8_t>(u.Name.size()));
    w.Text(u.Name);
  }
  // The package name comes last, behind both lists; the reader relies on it ending the content.
  w.U8(static_cast<uint8_t>(Info.Name.size()));
  w.Text(Info.Name);
  w.PatchU32(8, static_cast<uint32_t>(w.Size() + 4));
  w.AppendCrc();
  return w.Take();
}

// Reads the fields in exactly the order BuildPackageInfo writes them, since nothing but the counts
// and length bytes marks where an item ends.
TPackageInfo ReadPackageInfo(std::span<const uint8_t> Data) {
  TReader r(Data, "package information");
  r.Container("KPKG", PackageInfoFormatVersion, PackageInfoHeaderSize);
  TPackageInfo info;
  info.Flags = r.U32();
  CheckPackageFlags(info.Flags, &r);
  const uint16_t requireCount = r.U16();
  const uint16_t containCount = r.U16();
  // A zero length byte is refused too, because IsName rejects empty text.
  auto name = [&](const char* What) {
    const uint8_t length = r.U8();
    const std::string_view s = r.Text(length);
    if (!IsName(s)) r.Fail(std::string("invalid ") + What + " name");
    return std::string(s);
  };
  for (uint16_t k = 0; k < requireCount; ++k) info.Requires.push_back(name("required package"));
  for (uint16_t k = 0; k < containCount; ++k) {
    TContainedUnit u;
    u.Flags = r.U8();
    if ((u.Flags & ~ufKnownFlags) != 0) r.Fail("unknown unit flags");
    u.Name = name("unit");
    info.Contains.push_back(std::move(u));
  }
  info.Name = name("package");
  // Container has already cut off the CRC, so a well-formed record ends exactly here. Left-over
  // bytes mean that the counts do not match the lists.
  if (r.Pos() != r.Data().size()) r.Fail("data after the package name");
  return info;
}

// --- Version record --------------------------------------------------------------------
//
// Each block: length (2, the whole block with its children), value length
// (2), type (2: 0 binary, 1 text), the key in UTF-16 with its zero, padding
// to 4, the value, padding to 4, the children.

std::string VersionText(const TVersionNumber& V) {
  return std::to_string(V.Major) + "." + std::to_string(V.Minor) + "." + std::to_string(V.Release) +
         "." + std::to_string(V.Build);
}

namespace {

// Starts a block; returns its offset for EndBlock.
size_t BeginBlock(TWriter& W, uint16_t ValueLength, uint16_t Type, std::string_view Key) {
  // Aligning before taking the offset puts the padding between two siblings into their parent's
  // length, not into that of the earlier sibling.
  W.Align4();
  const size_t at = W.Size();
  // Placeholder for the block length, filled in by EndBlock.
  W.U16(0);
  W.U16(ValueLength);
  W.U16(Type);
  W.WideText(Key);
  // The value starts on a multiple of 4: the key "Translation" ends 6 + 24 = 30 bytes into its
  // block, so its value starts at 32.
  W.Align4();
  return at;
}

// The length spans everything written since At, so a block is closed after its children, innermost
// first.
void EndBlock(TWriter& W, size_t At) { W.PatchU16(At, static_cast<uint16_t>(W.Size() - At)); }

void WriteFixedFileInfo(TWriter& W, const TVersionInfo& Info) {
  // Packs two 16-bit parts into one field, the first in the high half: 1.2 becomes 0x00010002.
  // ReadVersionInfo unpacks them the same way.
  auto ms = [](const TVersionNumber& v) {
    return (static_cast<uint32_t>(v.Major) << 16) | v.Minor;
  };
  auto ls = [](const TVersionNumber& v) {
    return (static_cast<uint32_t>(v.Release) << 16) | v.Build;
  };
  W.U32(FixedFileInfoSignature);
  W.U32(0x00010000);  // structure version 1.0
  W.U32(ms(Info.FileVersion));
  W.U32(ls(Info.FileVersion));
  W.U32(ms(Info.ProductVersion));
  W.U32(ls(Info.ProductVersion));
  W.U32(0x3F);  // flags mask
  W.U32(0);  // flags: none (no debug, pre-release or patched build)
  W.U32(0x00040004);  // operating system: 32-bit windowing
  W.U32(2);  // file type: dynamic library
  W.U32(0);  // subtype
  W.U32(0);  // date
  W.U32(0);
}

// A block as read: its bounds and where its value and children start.
struct TBlockView {
  // Offsets from the start of the record, End exclusive. Value is aligned and can lie 2 bytes past
  // End when a block stops right after its key, so loops compare against End before reading.
  size_t At = 0, End = 0, Value = 0;
  // ValueLength is kept as stored: bytes for the fixed information, 16-bit characters for strings.
  uint16_t ValueLength = 0, Type = 0;
  std::string Key;
};

// Rounds up to a multiple of 4: 30 gives 32, and 32 stays 32.
size_t Align4(size_t N) { return (N + 3) & ~static_cast<size_t>(3); }

// Limit is the end of the parent, so a child cannot reach beyond it. The minimum of 6, the three
// fixed fields, also guarantees that loops stepping from block to block move forward.
TBlockView ReadBlock(const TReader& R, size_t At, size_t Limit) {
  TBlockView b;
  b.At = At;
  const uint16_t length = R.U16At(At);
  if (length < 6 || At + length > Limit) R.Fail("wrong block length");
  b.End = At + length;
  b.ValueLength = R.U16At(At + 2);
  b.Type = R.U16At(At + 4);
  size_t p = At + 6;
  for (;;) {
    if (p + 2 > b.End) R.Fail("unterminated key");
    const uint16_t c = R.U16At(p);
    p += 2;
    if (c == 0) break;
    // Characters above 255 have no 8-bit form here and become '?'. WideText writes none of them.
    b.Key += c < 256 ? static_cast<char>(c) : '?';
  }
  b.Value = Align4(p);
  return b;
}

// Count is in 16-bit characters and may include the terminating zero; reading stops at the first
// zero or after Count characters.
std::string ReadWideText(const TReader& R, size_t At, size_t Count, size_t Limit) {
  std::string s;
  for (size_t k = 0; k < Count; ++k) {
    if (At + 2 * k + 2 > Limit) R.Fail("string value beyond its block");
    const uint16_t c = R.U16At(At + 2 * k);
    if (c == 0) break;
    s += c < 256 ? static_cast<char>(c) : '?';
  }
  return s;
}

}  // namespace

// The nesting is root with the fixed information, then StringFileInfo, its language table and the
// strings, then VarFileInfo with Translation. The order of the EndBlock calls mirrors it.
std::vector<uint8_t> BuildVersionInfo(const TVersionInfo& Info) {
  TWriter w;
  const size_t root = BeginBlock(w, static_cast<uint16_t>(FixedFileInfoSize), 0, "VS_VERSION_INFO");
  WriteFixedFileInfo(w, Info);
  const size_t sfi = BeginBlock(w, 0, 1, "StringFileInfo");
  const size_t table = BeginBlock(w, 0, 1, "040904E4");  // U.S. English, Western code page
  for (const auto& [key, value] : Info.Strings) {
    // A text value's length counts characters with the terminating zero, not bytes: "1.0" gives 4.
    const size_t s = BeginBlock(w, static_cast<uint16_t>(value.size() + 1), 1, key);
    w.WideText(value);
    EndBlock(w, s);
  }
  EndBlock(w, table);
  EndBlock(w, sfi);
  const size_t vfi = BeginBlock(w, 0, 1, "VarFileInfo");
  const size_t tr = BeginBlock(w, 4, 0, "Translation");
  // The same language and code page as the table key above: 0x0409, and 1252, which is 0x04E4.
  w.U16(0x0409);
  w.U16(1252);
  EndBlock(w, tr);
  EndBlock(w, vfi);
  EndBlock(w, root);
  return w.Take();
}

// Requires the root block and its fixed information; the strings are optional. Strings from
// several tables end up in one list in stored order, without their table's key.
TVersionInfo ReadVersionInfo(std::span<const uint8_t> Data) {
  TReader r(Data, "version record");
  const TBlockView root = ReadBlock(r, 0, Data.size());
  if (root.Key != "VS_VERSION_INFO" || root.ValueLength != FixedFileInfoSize) {
    r.Fail("no fixed file information");
  }
  r.Need(root.Value, FixedFileInfoSize);
  if (r.U32At(root.Value) != FixedFileInfoSignature) r.Fail("wrong signature");
  TVersionInfo info;
  auto number = [&](size_t At) {
    const uint32_t ms = r.U32At(At), ls = r.U32At(At + 4);
    return TVersionNumber{static_cast<uint16_t>(ms >> 16), static_cast<uint16_t>(ms),
                          static_cast<uint16_t>(ls >> 16), static_cast<uint16_t>(ls)};
  };
  // The file version follows the signature and the structure version, 4 bytes each; the product
  // version comes 8 bytes later.
  info.FileVersion = number(root.Value + 8);
  info.ProductVersion = number(root.Value + 16);
  // The string tables of the StringFileInfo child, if there is one.
  for (size_t p = Align4(root.Value + FixedFileInfoSize); p + 6 <= root.End;) {
    // Children with other keys are stepped over, not refused. The 6-byte test in the loop
    // condition ends the walk when too little is left for a block header.
    const TBlockView child = ReadBlock(r, p, root.End);
    if (child.Key == "StringFileInfo") {
      for (size_t q = child.Value; q + 6 <= child.End;) {
        const TBlockView table = ReadBlock(r, q, child.End);
        for (size_t s = table.Value; s + 6 <= table.End;) {
          const TBlockView str = ReadBlock(r, s, table.End);
          info.Strings.emplace_back(str.Key, ReadWideText(r, str.Value, str.ValueLength, str.End));
          s = Align4(str.End);
        }
        q = Align4(table.End);
      }
    }
    p = Align4(child.End);
  }
  return info;
}

// --- Bitmaps --------------------------------------------------------------------------

const std::array<TRGB, 16> StandardPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

namespace {

// Rows are padded to 32 bits. At 4 bits per pixel, 24 pixels give (96 + 31) / 32 = 3 units, or 12
// bytes; 25 pixels give 16 bytes.
size_t RowBytes(int32_t Width, uint16_t BitCount) {
  return ((static_cast<size_t>(Width) * BitCount + 31) / 32) * 4;
}

}  // namespace

// Pixels holds one index per byte, rows from the top. A 24 x 24 picture takes 40 header, 64
// palette and 288 pixel bytes, 392 together.
std::vector<uint8_t> BuildBitmap4(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels) {
  if (Width <= 0 || Height <= 0 || Width > 4096 || Height > 4096 ||
      Pixels.size() != static_cast<size_t>(Width) * static_cast<size_t>(Height)) {
    throw EPackageError("Bitmap sizes do not fit its pixels");
  }
  const size_t row = RowBytes(Width, 4);
  TWriter w;
  w.U32(BitmapInfoHeaderSize);
  w.U32(static_cast<uint32_t>(Width));
  w.U32(static_cast<uint32_t>(Height));  // positive: rows from the bottom
  w.U16(1);  // planes
  w.U16(4);  // bits per pixel
  w.U32(0);  // uncompressed
  w.U32(static_cast<uint32_t>(row * static_cast<size_t>(Height)));
  w.U32(0);  // horizontal and vertical resolution: not given
  w.U32(0);
  w.U32(16);  // colours used
  w.U32(0);  // colours important: all
  for (TRGB c : StandardPalette16) {
    // A TRGB value has red in its high byte, while the bitmap stores blue first: 0x800000 is
    // written 00 00 80 00.
    w.U8(static_cast<uint8_t>(c));  // blue
    w.U8(static_cast<uint8_t>(c >> 8));  // green
    w.U8(static_cast<uint8_t>(c >> 16));  // red
    w.U8(0);
  }
  for (int32_t y = Height - 1; y >= 0; --y) {
    // Starting from zeros is needed because pixels are merged in with |=, and it also clears the
    // row padding.
    std::vector<uint8_t> bytes(row, 0);
    for (int32_t x = 0; x < Width; ++x) {
      const uint8_t index =
          Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
      // A larger index would spill into the neighbouring pixel's half of the byte.
      if (index > 15) throw EPackageError("A 4-bit bitmap has colour indices 0 to 15");
      // The left pixel of a pair takes the high half: indices 12 and 15 give 0xCF.
      bytes[static_cast<size_t>(x) / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    w.Bytes(bytes);
  }
  return w.Take();
}

TIndexedBitmap ReadBitmap(std::span<const uint8_t> Dib) {
  TReader r(Dib, "bitmap");
  const uint32_t headerSize = r.U32At(0);
  // Longer headers are accepted: the fields read here lie in the first 40 bytes, and the palette
  // is looked for behind the stated header size.
  if (headerSize < BitmapInfoHeaderSize || headerSize > Dib.size()) r.Fail("unknown header");
  TIndexedBitmap b;
  b.Width = static_cast<int32_t>(r.U32At(4));
  const int32_t height = static_cast<int32_t>(r.U32At(8));
  if (r.U16At(12) != 1) r.Fail("more than one plane");
  b.BitCount = r.U16At(14);
  if (r.U32At(16) != 0) r.Fail("compressed bitmaps are not read");
  if (b.BitCount != 1 && b.BitCount != 4 && b.BitCount != 8) r.Fail("not an indexed bitmap");
  const bool topDown = height < 0;
  // The range is checked before the height is negated, so the negation cannot overflow.
  if (b.Width <= 0 || b.Width > 4096 || height == 0 || height < -4096 || height > 4096) {
    r.Fail("wrong sizes");
  }
  b.Height = topDown ? -height : height;
  uint32_t colours = r.U32At(32);
  const uint32_t maxColours = 1u << b.BitCount;
  // Zero stands for a full palette, 16 colours at 4 bits per pixel.
  if (colours == 0) colours = maxColours;
  if (colours > maxColours) r.Fail("too many colours");
  const size_t palette = headerSize;
  r.Need(palette, colours * 4);
  for (uint32_t k = 0; k < colours; ++k) {
    const size_t at = palette + k * 4;
    b.Palette.push_back(
        static_cast<TRGB>(r.U8At(at) | (r.U8At(at + 1) << 8) | (r.U8At(at + 2) << 16)));
  }
  const size_t bits = palette + colours * 4;
  const size_t row = RowBytes(b.Width, b.BitCount);
  // Makes sure the pixel data is complete before memory for the pixels is taken.
  r.Need(bits, row * static_cast<size_t>(b.Height));
  b.Pixels.resize(static_cast<size_t>(b.Width) * static_cast<size_t>(b.Height));
  const unsigned mask = (1u << b.BitCount) - 1;
  for (int32_t y = 0; y < b.Height; ++y) {
    // Turns bottom-up storage round, so Pixels has its rows from the top in both cases.
    const size_t stored = static_cast<size_t>(topDown ? y : b.Height - 1 - y);
    for (int32_t x = 0; x < b.Width; ++x) {
      const size_t bit = static_cast<size_t>(x) * b.BitCount;
      const uint8_t byte = r.U8At(bits + stored * row + bit / 8);
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
      // at 1 bit, x = 10 reads byte 1 with a shift of 5.
      const unsigned shift = 8 - b.BitCount - static_cast<unsigned>(bit % 8);
      const uint8_t index = static_cast<uint8_t>((byte >> shift) & mask);
      // Guarantees that an index in Pixels can be used on Palette directly.
      if (index >= colours) r.Fail("a pixel names a colour the palette lacks");
      b.Pixels[static_cast<size_t>(y) * static_cast<size_t>(b.Width) + static_cast<size_t>(x)] =
          index;
    }
  }
  return b;
}

std::vector<uint8_t> BitmapFile(std::span<const uint8_t> Dib) {
  // Throws on a damaged bitmap, and thereby also ensures that the four header bytes read next
  // exist.
  const TIndexedBitmap b = ReadBitmap(Dib);  // checks it first
  const uint32_t headerSize =
      static_cast<uint32_t>(Dib[0] | (Dib[1] << 8) | (Dib[2] << 16) | (Dib[3] << 24));
  TWriter w;
  w.Text("BM");
  w.U32(static_cast<uint32_t>(BitmapFileHeaderSize + Dib.size()));
  w.U32(0);
  // Offset of the pixels in the file: 14 + 40 + 64 = 118 for a 16-colour bitmap with the short
  // header. Palette.size() is used because the stored colour count may be 0.
  w.U32(static_cast<uint32_t>(BitmapFileHeaderSize + headerSize + b.Palette.size() * 4));
  w.Bytes(Dib);
  return w.Take();
}

}  // namespace korvane
