// The package as a host sees it: loaded from its file by path, with its
// package information, unit table, entry points, registration on the
// palette and bitmaps; and the libraries a host must refuse.
//
// Built against vcl70 loading Korvane and, with the older build, a second
// time against vcl50 loading Korvane50 (the two builds never share a
// process). Where both builds exist, each program also checks that the
// other build is refused.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "pkgformat/PackageFormat.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Component.h"
#include "vcl/Forms.h"
#include "vcl/Packages.h"
#include "vcl/Palette.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// The paths and lists in these constants come from macros set when the program is compiled, so one
// source can test either build. Code that concerns the second build sits behind
// KORVANE_TEST_OTHER_BUILD and drops out where that macro is not defined.
const std::string PackageFile = KORVANE_TEST_PACKAGE;
#if defined(KORVANE_TEST_OTHER_BUILD)
const std::string OtherBuildFile = KORVANE_TEST_OTHER_BUILD;
const std::vector<std::string> OtherBuildRequires = {KORVANE_TEST_OTHER_REQUIRES};
#endif
// The macro stands inside braces so that it can expand to several comma-separated strings. The
// vector keeps their order, and the comparison with the package's requirements depends on that
// order too.
const std::vector<std::string> ExpectedRequires = {KORVANE_TEST_REQUIRES};
const std::string NoEntryFile = KORVANE_TEST_NOENTRY;
const std::string PlainFile = KORVANE_TEST_PLAIN;
const std::string RtlFile = KORVANE_TEST_RTL;

// The order counts: RegisterFillsThePageKorvane compares this list with the page entry by entry. A
// class added here also changes the fixed count of 5 in PaletteComponentsComeFromItsFactories.
const std::vector<std::string> PaletteClasses = {"TNumStrCt", "TRealEdit", "TDComplex", "TPolarCompl",
                                                 "TComplex"};

// Whether the library at Path is in the process (without loading it).
bool IsLoaded(const std::string& Path) {
  // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already resident. That
  // handle still raises the library's reference count, so the dlclose below must give it back, or
  // this query would itself keep the library in the process.
  void* h = dlopen(Path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h == nullptr) return false;
  dlclose(h);
  return true;
}

// Finds a genuine shared library that is no package by asking the dynamic linker which file
// defines cos. The result is empty when the symbol or its file can't be found;
// LibrariesThatAreNoPackagesAreRefused asserts that no file name is empty before it uses one.
std::string LibmFile() {
  Dl_info where{};
  void* cosine = dlsym(RTLD_DEFAULT, "cos");
  if (cosine == nullptr || dladdr(cosine, &where) == 0) return {};
  return where.dli_fname;
}

std::vector<uint8_t> ReadFile(const fs::path& P) {
  std::ifstream in(P, std::ios::binary);
  // The braces choose the vector's range constructor, since stream iterators don't convert to
  // uint8_t. A file that can't be opened yields an empty vector instead of an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& P, const std::vector<uint8_t>& Data) {
  // An existing file is truncated. The stream closes when the function returns, so the bytes are
  // written out before a caller passes the path to LoadPackage.
  std::ofstream out(P, std::ios::binary);
  out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
}

class PackageTest : public ::testing::Test {
 protected:
  // Loaded packages belong to the whole process, not to one test. GoogleTest also runs this after
  // an ASSERT has left the test body early, so a failed test doesn't leave its package behind for
  // the next LoadPackage to reject as already loaded.
  void TearDown() override {
    for (TPackage* p : LoadedPackages()) UnloadPackage(p);
  }

  // The message of the EPackageError that loading File raises ("" when it
  // loads).
  static std::string LoadError(const std::string& File) {
    // Only EPackageError is turned into text; any other exception goes on to GoogleTest and fails
    // the test. A load that succeeds is undone at once, so the call leaves no package behind in
    // either case.
    try {
      TPackage* p = LoadPackage(File);
      UnloadPackage(p);
    } catch (const EPackageError& E) {
      return E.what();
    }
    // Searching this empty result for an expected message finds nothing, so a library that loads
    // against expectation fails the caller's check without a separate test for success.
    return {};
  }
};

// --- Package information, version record, unit table --------------------------

TEST_F(PackageTest, InformationIsReadBeforeLoading) {
  const TPackageInfo info = GetPackageInfo(PackageFile);
  EXPECT_EQ(info.Name, "Korvane");
  // A package module, never rebuilt implicitly, for design and run time.
  EXPECT_EQ(info.Flags, pfPackageModule | pfNeverBuild);
  EXPECT_EQ(info.Requires, ExpectedRequires);
  // The vectors are compared element by element, so the order of the units and the flags of each
  // one matter. Only the main unit carries flags here; the others must have exactly 0.
  const std::vector<TContainedUnit> contains = {
      {"Korvane", ufMainUnit | ufPackageUnit}, {"ComplTrig", 0}, {"StartUp", 0},
      {"Complex", 0}, {"RealEdit", 0}, {"NumStrCt", 0}};
  EXPECT_EQ(info.Contains, contains);

#if defined(KORVANE_TEST_OTHER_BUILD)
  // The other build has the same information but its requirement, and
  // reading it loads nothing.
  const TPackageInfo other = GetPackageInfo(OtherBuildFile);
  EXPECT_EQ(other.Requires, OtherBuildRequires);
  EXPECT_EQ(other.Contains, contains);
  EXPECT_EQ(other.Flags, info.Flags);
  EXPECT_FALSE(IsLoaded(OtherBuildFile));
#endif
}

TEST_F(PackageTest, VersionRecordIsOneZeroZeroZero) {
  TPackage* p = LoadPackage(PackageFile);
  const TResourceView* v = p->FindResource(rtVersion, VersionResourceName);
  ASSERT_NE(v, nullptr);
  const TVersionInfo version = ReadVersionInfo(v->Data);
  EXPECT_EQ(version.FileVersion, (TVersionNumber{1, 0, 0, 0}));
  EXPECT_EQ(version.ProductVersion, (TVersionNumber{1, 0, 0, 0}));
  // Without this check an empty string table would let the loop below pass with nothing compared.
  ASSERT_FALSE(version.Strings.empty());
  for (const auto& [key, value] : version.Strings) {
    if (key == "FileVersion" || key == "ProductVersion") {
      EXPECT_EQ(value, "1.0.0.0") << key;
    } else {
      EXPECT_EQ(value, "") << key;
    }
  }
}

TEST_F(PackageTest, UnitTablePutsPlatformUnitsFirst) {
  TPackage* p = LoadPackage(PackageFile);
  const TPackageUnitTable& table = p->UnitTable();
  std::vector<std::string> names;
  for (uint32_t k = 0; k < table.UnitCount; ++k) names.push_back(table.Units[k].Name);
  // Returns the unit's position, or names.size() when it is absent. An absent unit would thus seem
  // to come after all the others and satisfy the EXPECT_GT checks below, which is why the loop
  // first requires each position to be less than the size.
  auto at = [&](const char* Name) {
    return static_cast<int>(std::find(names.begin(), names.end(), Name) - names.begin());
  };
  for (const char* unit : {"Classes", "Math", "Controls", "StdCtrls", "Menus", "Forms", "NumStrCt",
                           "RealEdit", "Complex", "ComplTrig"}) {
    EXPECT_LT(at(unit), static_cast<int>(names.size())) << unit << " is missing";
  }
  EXPECT_GT(at("NumStrCt"), at("Classes"));
  EXPECT_GT(at("NumStrCt"), at("Math"));
  for (const char* vclUnit : {"Controls", "StdCtrls", "Menus", "Forms"}) EXPECT_GT(at("RealEdit"), at(vclUnit));
  EXPECT_LT(at("NumStrCt"), at("RealEdit"));
  // Guards the next line: with fewer than two names, the unsigned names.size() - 2 would wrap
  // round to a huge index.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "Complex");
  EXPECT_EQ(names.back(), "ComplTrig");
}

// --- Loading and unloading ----------------------------------------------------------

TEST_F(PackageTest, UnitsInitialiseInOrderFinaliseInReverse) {
  // Listed in the order of initialisation. The loops below compare each unit with its predecessor,
  // which is enough to prove the whole chain, and finalisation must show the opposite relation for
  // the same pairs.
  const std::vector<std::string> own = {"StartUp", "NumStrCt", "RealEdit", "Complex", "ComplTrig"};
  std::vector<int> counts;
  // The counts are taken as a baseline because other tests in this process may have loaded the
  // package before. The checks below therefore look for one more than the baseline after loading
  // and for the baseline again after unloading.
  for (const std::string& u : own) counts.push_back(UnitInitState(u).Count);

  TPackage* p = LoadPackage(PackageFile);
  const void* instance = p->Instance();
  for (size_t k = 0; k < own.size(); ++k) {
    EXPECT_EQ(UnitInitState(own[k]).Count, counts[k] + 1) << own[k];
    if (k > 0) {
      EXPECT_LT(UnitInitState(own[k - 1]).InitializedAt, UnitInitState(own[k]).InitializedAt) << own[k];
    }
  }
  // The entry point registered the module with the run time.
  const TLibModule* module = FindLibModule(instance);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->IsLibrary);
  // Both paths are made canonical first, so a relative path or a symbolic link to the same file
  // doesn't count as a difference.
  EXPECT_EQ(fs::canonical(module->FileName), fs::canonical(PackageFile));

  UnloadPackage(p);
  for (size_t k = 0; k < own.size(); ++k) {
    EXPECT_EQ(UnitInitState(own[k]).Count, counts[k]) << own[k];
    if (k > 0) {
      EXPECT_GT(UnitInitState(own[k - 1]).FinalizedAt, UnitInitState(own[k]).FinalizedAt) << own[k];
    }
  }
  // StartUp is finalised last and ComplTrig is initialised last, so this ties the two sequences
  // together: initialisation and finalisation stamps must come from one common, increasing scale.
  EXPECT_GT(UnitInitState("StartUp").FinalizedAt, UnitInitState("ComplTrig").InitializedAt);
  EXPECT_TRUE(LoadedPackages().empty());

  // Loading again initialises again.
  p = LoadPackage(PackageFile);
  // Index 1 is NumStrCt in the list above. The package is left loaded here, and TearDown unloads
  // it.
  EXPECT_EQ(UnitInitState("NumStrCt").Count, counts[1] + 1);
}

TEST_F(PackageTest, ThePackageCannotBeLoadedTwice) {
  TPackage* p = LoadPackage(PackageFile);
  // The second load throws inside LoadError before its UnloadPackage is reached, so the first
  // package must still be the only one in the list afterwards.
  EXPECT_NE(LoadError(PackageFile).find("already loaded"), std::string::npos);
  EXPECT_EQ(LoadedPackages(), std::vector<TPackage*>{p});
}

// --- Registration on the palette ----------------------------------------------------------

TEST_F(PackageTest, LoadingWithoutRegisterChangesNoPalette) {
  const std::vector<TPalettePage> before = PalettePages();
  TPackage* p = LoadPackage(PackageFile);
  EXPECT_FALSE(p->Registered());
  EXPECT_EQ(PalettePages().size(), before.size());
  EXPECT_EQ(FindPalettePage("Korvane"), nullptr);
  for (const std::string& c : PaletteClasses) EXPECT_EQ(FindPaletteEntry(c), nullptr) << c;
}

TEST_F(PackageTest, RegisterFillsThePageKorvane) {
  TPackage* p = LoadPackage(PackageFile);
  RegisterPackage(p);
  RegisterPackage(p);  // a second call changes nothing
  const TPalettePage* page = FindPalettePage("Korvane");
  ASSERT_NE(page, nullptr);
  std::vector<std::string> names;
  for (const TPaletteEntry& e : page->Components) names.push_back(e.ClassName);
  EXPECT_EQ(names, PaletteClasses);
  EXPECT_EQ(PalettePages().size(), 1u);
  EXPECT_EQ(FindPaletteEntry("TCustomComplex"), nullptr);
  EXPECT_EQ(FindPaletteEntry("TNumStringFormat"), nullptr);

  for (const TPaletteEntry& e : page->Components) {
    EXPECT_EQ(e.Package, "Korvane") << e.ClassName;
    // The palette and the class registry must give the same factory for a class name, so that
    // looking a class up by either route makes the same component.
    EXPECT_EQ(FindClassFactory(e.ClassName), e.Factory) << e.ClassName;
    ASSERT_FALSE(e.Bitmap.empty()) << e.ClassName;
    // The bitmap is the package's resource named after the class.
    const TResourceView* r = p->FindResource(rtBitmap, PaletteBitmapName(e.ClassName));
    ASSERT_NE(r, nullptr) << e.ClassName;
    // The form of std::equal with four iterators also compares the lengths, so a bitmap that is
    // only the beginning of the resource doesn't pass.
    EXPECT_TRUE(std::equal(e.Bitmap.begin(), e.Bitmap.end(), r->Data.begin(), r->Data.end()));
    const TIndexedBitmap b = ReadBitmap(e.Bitmap);
    EXPECT_EQ(b.Width, 24);
    EXPECT_EQ(b.Height, 24);
    EXPECT_EQ(b.BitCount, 4);
    EXPECT_TRUE(std::equal(b.Palette.begin(), b.Palette.end(), StandardPalette16.begin(),
                           StandardPalette16.end()))
        << e.ClassName;
  }

  // Unloading takes the components off the palette.
  UnloadPackage(p);
  EXPECT_EQ(FindPalettePage("Korvane"), nullptr);
  // The page itself has to go, not only its entries. Unloading must leave the list of pages empty,
  // because this package was the only one to fill it.
  EXPECT_TRUE(PalettePages().empty());
}

TEST_F(PackageTest, PaletteComponentsComeFromItsFactories) {
  // Must come before the factories run, as Qt requires an application object before any widget is
  // constructed.
  EnsureQtApplication();
  RegisterPackage(LoadPackage(PackageFile));
  // A local of the test body, so it is destroyed before TearDown unloads the package, while the
  // code of the component classes is still in the process.
  TComponent owner(nullptr);
  for (const std::string& c : PaletteClasses) {
    const TPaletteEntry* e = FindPaletteEntry(c);
    ASSERT_NE(e, nullptr) << c;
    TComponent* made = e->Factory(&owner);
    ASSERT_NE(made, nullptr) << c;
    EXPECT_EQ(made->ClassName(), c);
    EXPECT_EQ(made->Owner(), &owner);
  }
  EXPECT_EQ(owner.ComponentCount(), 5);
}

TEST_F(PackageTest, BitmapsShowTheirPictures) {
  // These are indices into the 16-colour palette, not colour values; the pixels of a 4-bit bitmap
  // hold such indices.
  constexpr uint8_t Black = 0, Silver = 7, Grey = 8, Blue = 12, White = 15;
  TPackage* p = LoadPackage(PackageFile);
  auto bitmap = [&](const char* Name) {
    const TResourceView* r = p->FindResource(rtBitmap, Name);
    EXPECT_NE(r, nullptr) << Name;
    // Falling back to an empty bitmap lets the loop below skip a picture that wasn't found and
    // still check the others; the EXPECT above has already recorded the failure.
    return r != nullptr ? ReadBitmap(r->Data) : TIndexedBitmap{};
  };
  auto colours = [](const TIndexedBitmap& B) { return std::set<uint8_t>(B.Pixels.begin(), B.Pixels.end()); };

  struct TCase {
    const char* Name;
    uint8_t Ground;
    std::set<uint8_t> Colours;
  };
  const TCase cases[] = {
      {"TNUMSTRCT", Grey, {Grey, Blue}},  // blue digits on dark grey
      {"TREALEDIT", Silver, {Silver, Grey, Black, White, Blue}},
      {"TDCOMPLEX", Silver, {Silver, Black, Blue, White}},
      {"TPOLARCOMPL", Silver, {Silver, Black, Blue, White}},
      {"TCOMPLEX", Silver, {Silver, Black, Blue, White}},
  };
  for (const TCase& c : cases) {
    const TIndexedBitmap b = bitmap(c.Name);
    if (b.Pixels.empty()) continue;
    EXPECT_EQ(b.At(0, 0), c.Ground) << c.Name;
    EXPECT_EQ(b.At(23, 23), c.Ground) << c.Name;
    // The sets must be equal, so a stray colour fails the test just as an absent one does.
    EXPECT_EQ(colours(b), c.Colours) << c.Name;
  }

  // The three panels are one strip; only the glyph in the white box between
  // the two blue boxes tells them apart.
  const TIndexedBitmap panels[] = {bitmap("TDCOMPLEX"), bitmap("TPOLARCOMPL"), bitmap("TCOMPLEX")};
  const TIndexedBitmap& d = panels[0];
  // 576 is 24 times 24. The assertion stops the test before the pixel lookups if the first panel's
  // bitmap was not found.
  ASSERT_EQ(d.Pixels.size(), 576u);
  // The starting values lie outside the picture, so the first white pixel replaces them all:
  // min(24, x) and max(-1, x) both give x. A row still at -1 after the loops means that no white
  // was found.
  int whiteLeft = 24, whiteRight = -1, row = -1;
  // The outer loop ends after the first row that contains white, but the inner one always
  // completes its row. The two limits therefore span all the white of that row, and they serve as
  // the box's columns below.
  for (int y = 0; y < 24 && row < 0; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (d.At(x, y) == White) {
        whiteLeft = std::min(whiteLeft, x);
        whiteRight = std::max(whiteRight, x);
        row = y;
      }
    }
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(d.At(whiteLeft - 2, row), Blue);
  EXPECT_EQ(d.At(whiteRight + 2, row), Blue);
  EXPECT_EQ(d.At(0, row), Black);  // the frame
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      // Every differing pixel is counted by its column alone, whatever its row, and the two
      // limiting columns count as outside. A positive inside proves that a pair has different
      // glyphs; an outside of 0 proves that the rest of the strip is identical.
      int inside = 0, outside = 0;
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
          if (panels[a].At(x, y) == panels[b].At(x, y)) continue;
          (x > whiteLeft && x < whiteRight ? inside : outside)++;
        }
      }
      EXPECT_GT(inside, 0) << a << " " << b;
      EXPECT_EQ(outside, 0) << a << " " << b;
    }
  }
}

// --- Libraries a host refuses ------------------------------------------------------------------

TEST_F(PackageTest, LibrariesThatAreNoPackagesAreRefused) {
  testing::TTempFolder dir;
  const fs::path text = dir.Path / "libtext.so";
  WriteFile(text, {'n', 'o', ' ', 'E', 'L', 'F', '\n'});
  struct TCase {
    std::string File;
    std::string Message;
  };
  std::vector<TCase> cases = {
      {LibmFile(), "is not a package: it carries no package information"},
      {RtlFile, "is not a package: it carries no package information"},
      {PlainFile, "is not a package: it carries no package information"},
      {text.string(), "is not a package: it is no shared library"},
      {(dir.Path / "missing.so").string(), "cannot be read"},
      {dir.Path.string(), "cannot be read"},  // a folder
      {NoEntryFile, "lacks the entry point Initialize"},
  };
#if defined(KORVANE_TEST_OTHER_BUILD)
  cases.push_back({OtherBuildFile, "requires the package " + OtherBuildRequires.front() + ", which is not loaded"});
#endif
  for (const TCase& c : cases) {
    ASSERT_FALSE(c.File.empty());
    const std::string error = LoadError(c.File);
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.File << ": " << error;
    // The message must also name the refused file, so that a host that tries several libraries can
    // tell which one failed.
    EXPECT_NE(error.find(fs::path(c.File).filename().string()), std::string::npos) << error;
  }
  EXPECT_TRUE(LoadedPackages().empty());
  // Refused before anything was loaded.
  EXPECT_FALSE(IsLoaded(PlainFile));
  EXPECT_FALSE(IsLoaded(NoEntryFile));
#if defined(KORVANE_TEST_OTHER_BUILD)
  EXPECT_FALSE(IsLoaded(OtherBuildFile));
#endif
}

// The resource block of a package file: its place in the file and its
// contents.
struct TBlockInFile {
  std::vector<uint8_t> File;
  size_t At = 0;
  size_t Size = 0;
};

TBlockInFile FindBlock(const std::string& Path) {
  TBlockInFile b;
  b.File = ReadFile(Path);
  // Built from a list of characters because the sequence contains zero bytes, at which a string
  // literal would end.
  const std::string magic = {'K', 'R', 'S', 'C', 1, 0, 16, 0};
  auto it = std::search(b.File.begin(), b.File.end(), magic.begin(), magic.end());
  EXPECT_NE(it, b.File.end());
  // A second match would leave open which place holds the block, so the sequence must occur
  // exactly once. The search resumes one byte after the first match.
  EXPECT_EQ(std::search(it + 1, b.File.end(), magic.begin(), magic.end()), b.File.end());
  b.At = static_cast<size_t>(it - b.File.begin());
  // Bytes 8 to 10 of the block hold its size, lowest byte first. For example, 0x34, 0x12, 0x01
  // give 0x34 + 0x1200 + 0x10000 = 0x11234, or 70196 bytes. Three bytes cover any block below 16
  // MiB.
  b.Size = static_cast<size_t>(b.File[b.At + 8] | (b.File[b.At + 9] << 8) | (b.File[b.At + 10] << 16));
  return b;
}

TEST_F(PackageTest, DamagedPackageInformationIsRefused) {
  const TBlockInFile original = FindBlock(PackageFile);
  // The span points into original.File, which therefore has to stay alive and unchanged throughout
  // the test. Each damaged file is made from a copy.
  const std::span<const uint8_t> block(original.File.data() + original.At, original.Size);
  const std::vector<TResourceView> views = ReadResourceBlock(block);

  // A copy of the package whose resource block holds Info in place of the
  // package information; the block itself stays sound.
  auto withInfo = [&](std::vector<uint8_t> Info) {
    std::vector<TResource> resources;
    for (const TResourceView& v : views) {
      resources.push_back({v.Type, std::string(v.Name), std::vector<uint8_t>(v.Data.begin(), v.Data.end())});
      if (v.Name == PackageInfoResourceName) resources.back().Data = Info;
    }
    const std::vector<uint8_t> rebuilt = BuildResourceBlock(resources);
    // The new block is written over the old one in place, so it must have the same size. A longer
    // one would overwrite the library bytes behind it. This holds as long as Info has the same
    // length as the original information.
    EXPECT_EQ(rebuilt.size(), original.Size);
    std::vector<uint8_t> file = original.File;
    std::copy(rebuilt.begin(), rebuilt.end(), file.begin() + static_cast<std::ptrdiff_t>(original.At));
    return file;
  };
  const TResourceView* infoView = FindResource(views, rtRCData, PackageInfoResourceName);
  ASSERT_NE(infoView, nullptr);
  const std::vector<uint8_t> info(infoView->Data.begin(), infoView->Data.end());
  auto patched = [&](size_t At, uint8_t Value) {
    std::vector<uint8_t> i = info;
    i[At] = Value;
    return i;
  };
  TPackageInfo notAPackage = GetPackageInfo(PackageFile);
  // Clearing the flag here and encoding the result with BuildPackageInfo gives information that is
  // well formed apart from the flag, so loading gets past the format checks and is refused for the
  // flag itself.
  notAPackage.Flags &= ~pfPackageModule;

  std::vector<uint8_t> blockFlipped = original.File;
  // Flips a single bit in the middle of the block and leaves the stored checksum as it was, so the
  // two no longer agree.
  blockFlipped[original.At + original.Size / 2] ^= 0x40;

  struct TCase {
    const char* Name;
    std::vector<uint8_t> File;
    const char* Message;
  };
  // The magic, version and size cases change a byte without renewing the information's checksum,
  // yet each expects its own message. The reader must therefore make those three checks before it
  // compares the checksum. Only the case that alters the last byte is expected to get as far as
  // the mismatch.
  const TCase cases[] = {
      {"block", blockFlipped, "Damaged resource block: checksum mismatch"},
      {"checksum", withInfo(patched(info.size() - 1, static_cast<uint8_t>(info.back() ^ 1))),
       "Damaged package information: checksum mismatch"},
      {"magic", withInfo(patched(0, 'X')), "Damaged package information: wrong magic number"},
      {"version", withInfo(patched(4, 9)), "Damaged package information: unknown format version 9"},
      {"size", withInfo(patched(8, static_cast<uint8_t>(info[8] + 1))), "Damaged package information: wrong total size"},
      {"flags", withInfo(BuildPackageInfo(notAPackage)), "does not mark a package module"},
  };
  testing::TTempFolder dir;
  for (const TCase& c : cases) {
    // Each case gets a file name of its own, so neither the loader nor IsLoaded can confuse one
    // copy with another.
    const fs::path copy = dir.Path / (std::string("libdamaged-") + c.Name + ".so");
    WriteFile(copy, c.File);
    const std::string error = LoadError(copy.string());
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.Name << ": " << error;
    EXPECT_FALSE(IsLoaded(copy.string())) << c.Name;
  }
  EXPECT_TRUE(LoadedPackages().empty());
}

TEST_F(PackageTest, ReadersRefuseEveryTruncationWithoutACrash) {
  const TBlockInFile b = FindBlock(PackageFile);
  const std::span<const uint8_t> block(b.File.data() + b.At, b.Size);
  const std::vector<TResourceView> views = ReadResourceBlock(block);
  // Runs from 0 to one byte less than the full size; the whole block has just been read
  // successfully above. Each shortened span must end in EPackageError, and any other exception
  // counts as a failure.
  for (size_t n = 0; n < b.Size; ++n) {
    EXPECT_THROW(ReadResourceBlock(block.first(n)), EPackageError) << n;
  }
  for (const TResourceView& v : views) {
    for (size_t n = 0; n < v.Data.size(); ++n) {
      const auto part = v.Data.first(n);
      if (v.Type == rtBitmap) {
        EXPECT_THROW(ReadBitmap(part), EPackageError) << v.Name << " " << n;
      } else if (v.Type == rtVersion) {
        EXPECT_THROW(ReadVersionInfo(part), EPackageError) << v.Name << " " << n;
      } else {
        EXPECT_THROW(ReadPackageInfo(part), EPackageError) << v.Name << " " << n;
      }
    }
  }
}

#if defined(KORVANE_TEST_NM) && defined(KORVANE_TEST_OLDER_BUILD)
// --- The exports of the two builds --------------------------------------------------------------

// The symbols of the units that a library defines itself (functions and
// data, not the inline and template code every user may carry), demangled.
std::set<std::string> UnitSymbols(const std::string& Library, std::set<std::string>* CSymbols = nullptr) {
  // The options make nm list the dynamic symbols, demangle them and leave out those the library
  // only imports. The quotes keep a path with spaces in one piece.
  const std::string command = std::string(KORVANE_TEST_NM) + " -DC --defined-only '" + Library + "'";
  // The pipe is closed by pclose on every way out of the function. A unique_ptr doesn't call its
  // deleter for a null pointer, so a popen that failed needs no special handling.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  if (!pipe) return symbols;
  char line[4096];
  // The demangler writes std::string in this long form. It is shortened below so that the lists of
  // expected names can use the short one.
  const std::string longString = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    // "<address> <type> <name>"
    const size_t space = s.find(' ');
    // In "0000000000001139 T korvane::X" the space is at 16, the type letter at 17 and the name
    // starts at 19, which is space + 3. Shorter lines are skipped, so neither the index nor substr
    // runs past the end.
    if (space == std::string::npos || space + 3 > s.size()) continue;
    const char type = s[space + 1];
    std::string name = s.substr(space + 3);
    // Names are collected here before the namespace filter, as the entry points have no korvane::
    // prefix. This set therefore also contains C++ names.
    if (CSymbols != nullptr && (type == 'T' || type == 'R' || type == 'D')) CSymbols->insert(name);
    // Inline functions and template instances appear as weak symbols with other letters, so this
    // test drops them.
    if (type != 'T' && type != 'D' && type != 'R' && type != 'B') continue;
    if (!name.starts_with("korvane::")) continue;
    // Replaces every occurrence in the name. The short form doesn't contain the long one, so the
    // loop comes to an end.
    for (size_t p; (p = name.find(longString)) != std::string::npos;) name.replace(p, longString.size(), "std::string");
    symbols.insert(name);
  }
  return symbols;
}

// The names in A that B lacks. std::set_difference needs both inputs sorted, which sets are, and
// its result is sorted as well.
std::vector<std::string> Minus(const std::set<std::string>& A, const std::set<std::string>& B) {
  std::vector<std::string> d;
  std::set_difference(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(d));
  return d;
}

TEST(PackageExports, WhatTheOlderBuildLacksOrRenames) {
  std::set<std::string> currentC, olderC;
  const std::set<std::string> current = UnitSymbols(KORVANE_TEST_CURRENT_BUILD, &currentC);
  const std::set<std::string> older = UnitSymbols(KORVANE_TEST_OLDER_BUILD, &olderC);
  // Stops here if nm yielded little or nothing, as the long differences reported below would then
  // say nothing about the builds.
  ASSERT_GT(current.size(), 100u);

  const std::string F = "korvane::TNumStringFormat::";
  std::vector<std::string> missing = {
      // the number search and text-file reading (with its private helper)
      F + "FindNumberStr(std::string const&, long double&, int, bool) const",
      F + "FindIntegerStr(std::string const&, int&, int) const",
      F + "FindNumber(std::string const&, int) const",
      F + "FindInteger(std::string const&, int) const",
      F + "ExtractNumber(std::string&, int) const",
      F + "ExtractInteger(std::string&, int) const",
      F + "FReadValue(korvane::TTextFile&, std::string&, int) const",
      F + "FReadInteger(korvane::TTextFile&, std::string&, int) const",
      F + "SearchLimit(int) const",
      "korvane::CSqrt(korvane::TComplexRec const&)",
      "korvane::CDiff(long double, korvane::TComplexRec const&)",
      "korvane::CSum(korvane::TComplexRec const&, korvane::TComplexRec const&)",
      "korvane::CSum(korvane::TComplexRec const&, long double)",
      "korvane::CProd(korvane::TComplexRec const&, korvane::TComplexRec const&)",
      "korvane::PolarProd(korvane::TPolComplRec const&, korvane::TPolComplRec const&)",
      "korvane::CDexp(korvane::TComplexRec const&)",
      "korvane::CDln(korvane::TComplexRec const&)",
      // renamed
      "korvane::CScal(korvane::TComplexRec const&, long double)",
      "korvane::CSqr(korvane::TComplexRec const&)",
      "korvane::PolarScal(korvane::TPolComplRec const&, long double)",
  };
  // A renamed function shows up in both directions: its current name is in missing and its older
  // name is here. CScal, for example, is paired with CScaleTo.
  std::vector<std::string> added = {
      "korvane::CScaleTo(korvane::TComplexRec const&, long double)",
      "korvane::CSquare(korvane::TComplexRec const&)",
      "korvane::PolarScaleTo(korvane::TPolComplRec const&, long double)",
  };
  // The lists above are grouped by subject, while Minus returns its names in sorted order, so both
  // must be sorted before the comparison.
  std::sort(missing.begin(), missing.end());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(Minus(current, older), missing);
  EXPECT_EQ(Minus(older, current), added);
  // The sequence forms stay.
  EXPECT_EQ(older.count("korvane::CSum(std::span<korvane::TComplexRec const, 18446744073709551615ul>)"), 1u);

  // Both builds must export these names exactly as written, without C++ mangling, so that they can
  // be looked up by plain name in either library.
  for (const auto* c : {&currentC, &olderC}) {
    for (const char* entry : {"Initialize", "Finalize", "GetPackageInfoTable", "Korvane_NumStrCt_Register",
                              "Korvane_RealEdit_Register", "Korvane_Complex_Register", "KorvaneResources"}) {
      EXPECT_EQ(c->count(entry), 1u) << entry;
    }
  }
}
#endif

}  // namespace
}  // namespace korvane
