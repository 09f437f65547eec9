// korvane-palette: loads component packages as the designer does and shows
// what they put on the palette.
//
//   korvane-palette [--info] [--run-time] [--bitmaps DIR] PACKAGE-FILE...
//
// Each package is loaded (its units initialise), its units register their
// components (not with --run-time, which loads the package as a running
// program would), and the palette pages are listed with each component's
// bitmap. --info also shows each package's information, version record and
// unit table; --bitmaps DIR writes every component's bitmap as
// DIR/<BITMAP NAME>.bmp. The packages are unloaded in reverse order at the
// end. Exit status 0, 1 when a package cannot be loaded or a file cannot be
// written, 2 for a bad command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "pkgformat/PackageFormat.h"
#include "rtl/Exceptions.h"
#include "vcl/Packages.h"
#include "vcl/Palette.h"

namespace {

using namespace korvane;

int Usage() {
  std::cerr << "usage: korvane-palette [--info] [--run-time] [--bitmaps DIR] PACKAGE-FILE...\n";
  return 2;
}

std::string FlagText(uint32_t Flags) {
  std::string s;
  auto add = [&](uint32_t F, const char* Name) {
    if (Flags & F) s += s.empty() ? Name : std::string(", ") + Name;
  };
  add(pfPackageModule, "package module");
  add(pfNeverBuild, "never rebuilt implicitly");
  add(pfDesignOnly, "design-only");
  add(pfRunOnly, "run-only");
  if (!(Flags & (pfDesignOnly | pfRunOnly)))
    s += s.empty() ? "design and run time" : ", design and run time";
  return s;
}

std::string UnitFlagText(uint8_t Flags) {
  std::string s;
  if (Flags & ufMainUnit) s += " main unit";
  if (Flags & ufPackageUnit) s += " package unit";
  return s;
}

void ShowInfo(const TPackage& P) {
  const TPackageInfo& info = P.Info();
  std::cout << "Package " << info.Name << " (" << P.FileName() << ")\n"
            << "  flags: " << FlagText(info.Flags) << "\n  requires:";
  for (const std::string& r : info.Requires) std::cout << " " << r;
  std::cout << "\n  contains:\n";
  for (const TContainedUnit& u : info.Contains)
    std::cout << "    " << u.Name << UnitFlagText(u.Flags) << "\n";
  if (const TResourceView* v = P.FindResource(rtVersion, VersionResourceName)) {
    const TVersionInfo version = ReadVersionInfo(v->Data);
    std::cout << "  file version " << VersionText(version.FileVersion) << ", product version "
              << VersionText(version.ProductVersion) << "\n";
  }
  std::cout << "  units in initialisation order:";
  const TPackageUnitTable& table = P.UnitTable();
  for (uint32_t k = 0; k < table.UnitCount; ++k) std::cout << " " << table.Units[k].Name;
  std::cout << "\n";
}

// Written next to the target and renamed over it: a failed write leaves an
// earlier file as it was.
void WriteFile(const std::filesystem::path& Path, const std::vector<uint8_t>& Data) {
  const std::filesystem::path temp = Path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data.data()),
              static_cast<std::streamsize>(Data.size()));
    out.flush();
    if (!out) {
      const int code = errno;
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw EInOutError("Cannot write " + Path.string() + ": " + std::strerror(code), code);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, Path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw EInOutError("Cannot write " + Path.string(), ec.value());
  }
}

void ShowPalette(const std::string& BitmapDir) {
  const std::vector<TPalettePage> pages = PalettePages();
  if (pages.empty()) std::cout << "The palette is empty.\n";
  for (const TPalettePage& page : pages) {
    std::cout << "Page " << page.Name << "\n";
    for (const TPaletteEntry& e : page.Components) {
      std::cout << "  " << e.ClassName;
      if (!e.Package.empty()) std::cout << " (" << e.Package << ")";
      if (e.Bitmap.empty()) {
        std::cout << ", no bitmap\n";
        continue;
      }
      const TIndexedBitmap b = ReadBitmap(e.Bitmap);
      std::cout << ", bitmap " << PaletteBitmapName(e.ClassName) << " " << b.Width << " x "
                << b.Height << ", " << b.BitCount << " bits per pixel";
      if (!BitmapDir.empty()) {
        const std::filesystem::path file =
            std::filesystem::path(BitmapDir) / (PaletteBitmapName(e.ClassName) + ".bmp");
        WriteFile(file, BitmapFile(e.Bitmap));
        std::cout << ", written to " << file.string();
      }
      std::cout << "\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool info = false, runTime = false;
  std::string bitmapDir;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--info") {
      info = true;
    } else if (arg == "--run-time") {
      runTime = true;
    } else if (arg == "--bitmaps") {
      if (++k >= argc) return Usage();
      bitmapDir = argv[k];
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();

  std::vector<TPackage*> loaded;
  int status = 0;
  try {
    if (!bitmapDir.empty()) std::filesystem::create_directories(bitmapDir);
    for (const std::string& f : files) {
      TPackage* p = LoadPackage(f);
      loaded.push_back(p);
      if (info) ShowInfo(*p);
      if (!runTime) RegisterPackage(p);
    }
    ShowPalette(bitmapDir);
  } catch (const std::exception& E) {
    std::cerr << "korvane-palette: " << E.what() << "\n";
    status = 1;
  }
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    try {
      UnloadPackage(*it);
    } catch (const std::exception& E) {
      std::cerr << "korvane-palette: " << E.what() << "\n";
      status = 1;
    }
  }
  return status;
}
