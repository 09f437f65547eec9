/*
 * Loads shared libraries as packages, runs their units' start-up and shut-down code, and keeps the
 * process-wide lists of modules, units and packages. LoadPackage first reads the library as a
 * plain ELF file and checks its package information, entry points, requirements and unit names;
 * only an accepted file reaches dlopen and has its initialise procedure called. PackageLoad and
 * PackageUnload walk a module's unit table forwards and backwards, and the count stored by the
 * first tells the second what to undo. RegisterPackage is a separate step on a loaded package, and
 * UnloadPackage ends the life of the TPackage object. The lists have no lock here.
 */
#include "vcl/Packages.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "rtl/TextCase.h"

namespace korvane {

// The unit name goes in with its spelling unchanged, since dlsym matches exactly: "Grids" gives
// "Korvane_Grids_Register".
std::string RegisterProcName(std::string_view Unit) {
  return "Korvane_" + std::string(Unit) + "_Register";
}

namespace {

// The run time's lists live as long as the process: library destructors
// that unregister a module may run after the static objects of this
// library are gone.
struct TRunTime {
  std::vector<TLibModule*> Modules;
  // An entry exists only once all units of a module have initialised, and holds their number;
  // PackageUnload removes it.
  std::map<const TLibModule*, uint32_t> InitializedUnits;  // per module
  std::map<std::string, TUnitInitState, std::less<>> Units;
  // One counter stamps both starts and ends, so the stamps order events across units: A and B
  // starting, then B and A ending, get 1, 2, 3 and 4.
  uint64_t Serial = 0;
  // The list owns its packages: UnloadPackage, or a failed start in LoadPackage, takes one out and
  // deletes it.
  std::vector<TPackage*> Packages;
};

TRunTime& RunTime() {
  // Allocated on first use and never deleted, so no static destructor can end it.
  static TRunTime* runTime = new TRunTime;
  return *runTime;
}

// Constant-initialised, so that the palette can set it at any point of the
// library's start-up.
constinit TPackageUnloadHook GUnloadHook = nullptr;

void CheckUnitTable(const TPackageUnitTable* Table) {
  if (Table == nullptr || Table->Magic != UnitTableMagic) {
    throw EPackageError("The package's unit table is missing or damaged");
  }
  // The entry size must match before Units is indexed: with another size, Units[1] would be read
  // from the wrong address.
  if (Table->Version != UnitTableVersion || Table->EntrySize != sizeof(TUnitEntry)) {
    throw EPackageError("The package's unit table has an unknown format");
  }
  // An empty table may leave Units null; a table with entries may not.
  if (Table->UnitCount > 65535 || (Table->UnitCount > 0 && Table->Units == nullptr)) {
    throw EPackageError("The package's unit table is damaged");
  }
  for (uint32_t k = 0; k < Table->UnitCount; ++k) {
    if (Table->Units[k].Name == nullptr || Table->Units[k].Name[0] == '\0') {
      throw EPackageError("The package's unit table holds a unit without a name");
    }
  }
}

}  // namespace

// --- Modules --------------------------------------------------------------------

void RegisterModule(TLibModule* Module) {
  auto& modules = RunTime().Modules;
  // Null and a module already listed are ignored, so registering twice still needs only one
  // UnregisterModule.
  if (Module != nullptr && std::find(modules.begin(), modules.end(), Module) == modules.end()) {
    modules.push_back(Module);
  }
}

void UnregisterModule(TLibModule* Module) { std::erase(RunTime().Modules, Module); }

std::vector<const TLibModule*> LibModules() {
  // The list is copied, so later registrations do not disturb a caller's loop; the modules
  // themselves are not copied.
  return {RunTime().Modules.begin(), RunTime().Modules.end()};
}

const TLibModule* FindLibModule(const void* Instance) {
  for (const TLibModule* m : RunTime().Modules) {
    // Only the exact Instance value matches, not an address somewhere inside the module.
    if (m->Instance == Instance) return m;
  }
  return nullptr;
}

// --- Unit initialisation ------------------------------------------------------------

void UnitInitialized(std::string_view Unit) {
  TRunTime& rt = RunTime();
  auto it = rt.Units.find(Unit);
  if (it == rt.Units.end()) it = rt.Units.emplace(std::string(Unit), TUnitInitState{}).first;
  ++it->second.Count;
  // A repeated start overwrites the stamp, so it tells of the latest one, while Count tells how
  // many are still open.
  it->second.InitializedAt = ++rt.Serial;
}

void UnitFinalized(std::string_view Unit) {
  TRunTime& rt = RunTime();
  auto it = rt.Units.find(Unit);
  if (it == rt.Units.end() || it->second.Count == 0) return;  // never initialised
  --it->second.Count;
  it->second.FinalizedAt = ++rt.Serial;
}

TUnitInitState UnitInitState(std::string_view Unit) {
  const auto& units = RunTime().Units;
  auto it = units.find(Unit);
  return it != units.end() ? it->second : TUnitInitState{};
}

// Initialises the units in table order, all or nothing. When Units[2] raises, k is 2, so Units[1]
// and then Units[0] are finalised, but not Units[2] itself, and the error goes on to the caller.
void PackageLoad(const TPackageUnitTable* Table, const TLibModule* Module) {
  CheckUnitTable(Table);
  auto& done = RunTime().InitializedUnits;
  if (done.count(Module) != 0) return;  // already initialised
  uint32_t k = 0;
  try {
    for (; k < Table->UnitCount; ++k) {
      if (Table->Units[k].Initialize != nullptr) Table->Units[k].Initialize();
    }
  } catch (...) {
    // Undo what was done, the last unit first; an error while undoing must
    // not hide the first one.
    while (k > 0) {
      --k;
      try {
        if (Table->Units[k].Finalize != nullptr) Table->Units[k].Finalize();
      } catch (...) {
      }
    }
    throw;
  }
  // Recorded only after the last unit succeeded, so a failed load leaves no entry and can be tried
  // again.
  done[Module] = Table->UnitCount;
}

void PackageUnload(const TPackageUnitTable* Table, const TLibModule* Module) {
  CheckUnitTable(Table);
  auto& done = RunTime().InitializedUnits;
  auto it = done.find(Module);
  if (it == done.end()) return;
  // The count is read before the entry is erased, and is limited to the table passed in now so
  // that no index leaves it. With the entry gone before any finaliser runs, a second call does
  // nothing, even after an error.
  uint32_t k = std::min(it->second, Table->UnitCount);
  done.erase(it);
  // Every unit is finalised even when one raises; the first error is kept.
  std::exception_ptr first;
  while (k > 0) {
    // Stepping down before the try block lets the loop move on to the next unit when a finaliser
    // raises.
    --k;
    try {
      if (Table->Units[k].Finalize != nullptr) Table->Units[k].Finalize();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// --- Reading a library file ---------------------------------------------------------

namespace {

// What the host needs from a library file before it loads it.
struct TLibraryFile {
  bool HasResources = false;
  std::vector<uint8_t> ResourceBlock;
  std::set<std::string, std::less<>> Exports;  // defined dynamic symbols
};

// Reads byte ranges of a library file with bounds checks, and words the errors with the short name
// in FShown.
class TFileReader {
 public:
  TFileReader(const std::string& FileName, const std::string& Shown) : FShown(Shown) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileName, ec)) {
      throw EPackageError("Cannot load package '" + Shown + "': the file cannot be read");
    }
    FIn.open(FileName, std::ios::binary);
    if (!FIn) throw EPackageError("Cannot load package '" + Shown + "': the file cannot be read");
    FIn.seekg(0, std::ios::end);
    FSize = static_cast<uint64_t>(FIn.tellg());
  }
  [[noreturn]] void NotALibrary() const {
    throw EPackageError("'" + FShown + "' is not a package: it is no shared library");
  }
  [[noreturn]] void Damaged() const {
    throw EPackageError("Cannot load package '" + FShown + "': the library file is damaged");
  }
  std::vector<uint8_t> Read(uint64_t At, uint64_t Count) {
    // The order matters: once At is known to be within the file, FSize - At cannot wrap, whereas
    // At + Count could. With 100 bytes, At 90 and Count 20, 20 exceeds the 10 left. A single read
    // is also limited to 1 GiB.
    if (At > FSize || Count > FSize - At || Count > (uint64_t{1} << 30)) Damaged();
    std::vector<uint8_t> b(static_cast<size_t>(Count));
    FIn.seekg(static_cast<std::streamoff>(At));
    FIn.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(Count));
    if (!FIn) Damaged();
    return b;
  }
  uint64_t Size() const { return FSize; }

 private:
  std::ifstream FIn;
  std::string FShown;
  uint64_t FSize = 0;
};

// Copies the value out because bytes at an arbitrary offset need not be aligned for T. The caller
// must make sure that At + sizeof(T) stays within B.
template <class T>
T Get(const std::vector<uint8_t>& B, size_t At) {
  T v;
  std::memcpy(&v, B.data() + At, sizeof(T));
  return v;
}

// The name at Offset of a string table, or "" when it leaves the table.
std::string_view StringAt(const std::vector<uint8_t>& Table, uint64_t Offset) {
  // The result points into Table and is valid only as long as Table is. A name with no terminating
  // zero before the table's end also counts as empty.
  if (Offset >= Table.size()) return {};
  const char* s = reinterpret_cast<const char*>(Table.data() + Offset);
  const void* end = std::memchr(s, 0, Table.size() - Offset);
  if (end == nullptr) return {};
  return std::string_view(s, static_cast<const char*>(end) - s);
}

// Works on the file's bytes alone, so none of the library's code runs while it is examined.
TLibraryFile ReadLibraryFile(const std::string& FileName, const std::string& Shown) {
  TFileReader f(FileName, Shown);
  if (f.Size() < sizeof(Elf64_Ehdr)) f.NotALibrary();
  const std::vector<uint8_t> h = f.Read(0, sizeof(Elf64_Ehdr));
  if (std::memcmp(h.data(), ELFMAG, SELFMAG) != 0 || h[EI_CLASS] != ELFCLASS64 ||
      h[EI_DATA] != ELFDATA2LSB) {
    f.NotALibrary();
  }
  const auto eh = Get<Elf64_Ehdr>(h, 0);
  if (eh.e_type != ET_DYN) f.NotALibrary();
  // The name table's index is checked here because section() does no check of its own.
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum) {
    f.Damaged();
  }
  const std::vector<uint8_t> sh = f.Read(eh.e_shoff, uint64_t{eh.e_shnum} * sizeof(Elf64_Shdr));
  auto section = [&](size_t K) { return Get<Elf64_Shdr>(sh, K * sizeof(Elf64_Shdr)); };
  auto contents = [&](const Elf64_Shdr& S) {
    // Such a section takes no space in the file; its size describes memory, so reading that many
    // bytes would fetch unrelated data or fail.
    if (S.sh_type == SHT_NOBITS) return std::vector<uint8_t>{};
    return f.Read(S.sh_offset, S.sh_size);
  };
  const std::vector<uint8_t> names = contents(section(eh.e_shstrndx));

  TLibraryFile lib;
  for (size_t k = 0; k < eh.e_shnum; ++k) {
    const Elf64_Shdr s = section(k);
    if (StringAt(names, s.sh_name) == ResourceSectionName) {
      lib.HasResources = true;
      lib.ResourceBlock = contents(s);
    }
    if (s.sh_type == SHT_DYNSYM) {
      // For a symbol table, sh_link is the index of the section holding its names, so it must be
      // in range before section() uses it.
      if (s.sh_entsize != sizeof(Elf64_Sym) || s.sh_link >= eh.e_shnum) f.Damaged();
      const std::vector<uint8_t> symbols = contents(s);
      const std::vector<uint8_t> strings = contents(section(s.sh_link));
      // An incomplete entry at the end is left out: 50 bytes of 24-byte symbols give two.
      for (size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.size(); at += sizeof(Elf64_Sym)) {
        const auto sym = Get<Elf64_Sym>(symbols, at);
        const unsigned bind = ELF64_ST_BIND(sym.st_info);
        // Undefined symbols are what the library imports, and local ones cannot be found by dlsym;
        // neither is an entry point it offers.
        if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
        const std::string_view name = StringAt(strings, sym.st_name);
        if (!name.empty()) lib.Exports.emplace(name);
      }
    }
  }
  return lib;
}

std::string Shown(const std::string& FileName) {
  return std::filesystem::path(FileName).filename().string();
}

struct TCheckedFile {
  std::vector<uint8_t> ResourceBlock;
  TPackageInfo Info;
  std::set<std::string, std::less<>> Exports;
};

TCheckedFile CheckPackageFile(const std::string& FileName) {
  const std::string shown = Shown(FileName);
  TLibraryFile lib = ReadLibraryFile(FileName, shown);
  const std::string notAPackage = "'" + shown + "' is not a package: ";
  if (!lib.HasResources) throw EPackageError(notAPackage + "it carries no package information");
  TCheckedFile file;
  file.ResourceBlock = std::move(lib.ResourceBlock);
  file.Exports = std::move(lib.Exports);
  try {
    const std::vector<TResourceView> resources = ReadResourceBlock(file.ResourceBlock);
    const TResourceView* info = FindResource(resources, rtRCData, PackageInfoResourceName);
    if (info == nullptr) throw EPackageError(notAPackage + "it carries no package information");
    file.Info = ReadPackageInfo(info->Data);
  } catch (const EPackageError& E) {
    // Messages that already begin with the full wording pass unchanged; those from the resource
    // and information readers get the file's name put in front.
    if (std::string_view(E.what()).starts_with(notAPackage)) throw;
    throw EPackageError("Cannot load package '" + shown + "': " + E.what());
  }
  if ((file.Info.Flags & pfPackageModule) == 0) {
    throw EPackageError(notAPackage + "its information does not mark a package module");
  }
  return file;
}

}  // namespace

// --- Packages ---------------------------------------------------------------------------

const std::vector<std::string>& PlatformPackages() {
#if defined(KORVANE_OLDER_BUILD)
  // The older host library is one combined package.
  static const std::vector<std::string> packages = {"vcl50"};
#else
  // A requirement naming one of these is met without a matching entry in the list of loaded
  // packages.
  static const std::vector<std::string> packages = {"rtl70", "vcl70"};
#endif
  return packages;
}

const TResourceView* TPackage::FindResource(uint16_t Type, std::string_view Name) const {
  // The qualification is needed: inside the class the plain name finds this member and hides the
  // free function.
  return korvane::FindResource(FResources, Type, Name);
}

TPackageInfo GetPackageInfo(const std::string& FileName) { return CheckPackageFile(FileName).Info; }

TPackage* LoadPackage(const std::string& FileName) {
  std::error_code ec;
  // An absolute path contains a slash, which makes dlopen open this very file instead of searching
  // its library directories.
  const std::string path = std::filesystem::absolute(FileName, ec).lexically_normal().string();
  const std::string shown = Shown(FileName);
  TCheckedFile file = CheckPackageFile(path);
  const std::string prefix = "Cannot load package '" + shown + "': ";

  // Checked in the symbol table first, so that a library without these procedures is refused
  // before it is mapped.
  for (const char* proc : {InitializeProcName, FinalizeProcName, UnitTableProcName}) {
    if (file.Exports.count(proc) == 0) throw EPackageError(prefix + "it lacks the entry point " + proc);
  }
  TRunTime& rt = RunTime();
  // Requirements are not loaded on demand: the caller must load the required packages first.
  for (const std::string& r : file.Info.Requires) {
    const auto& platform = PlatformPackages();
    const bool onPlatform = std::any_of(platform.begin(), platform.end(),
                                        [&](const std::string& p) { return SameText(p, r); });
    const bool loaded = std::any_of(rt.Packages.begin(), rt.Packages.end(),
                                    [&](const TPackage* p) { return SameText(p->Name(), r); });
    if (!onPlatform && !loaded) {
      throw EPackageError(prefix + "it requires the package " + r + ", which is not loaded");
    }
  }
  for (const TPackage* p : rt.Packages) {
    if (SameText(p->Name(), file.Info.Name)) {
      throw EPackageError(prefix + "the package " + p->Name() + " is already loaded");
    }
    // A unit may belong to one loaded package only, so each unit of the new package is compared
    // with those of every loaded one.
    for (const TContainedUnit& u : file.Info.Contains) {
      for (const TContainedUnit& v : p->Info().Contains) {
        if (SameText(u.Name, v.Name)) {
          throw EPackageError(prefix + "it contains the unit " + u.Name +
                              ", which is also contained in the package " + p->Name());
        }
      }
    }
  }

  // Accepted: the library is mapped for good (see Packages.h).
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    throw EPackageError(prefix + (why != nullptr ? why : "the library cannot be loaded"));
  }
  auto package = std::unique_ptr<TPackage>(new TPackage);
  package->FFileName = path;
  package->FHandle = handle;
  package->FInfo = std::move(file.Info);
  package->FResourceBlock = std::move(file.ResourceBlock);
  package->FResources = ReadResourceBlock(package->FResourceBlock);
  try {
    // The entry points must come from the library itself, not from one it
    // depends on.
    const void* base = nullptr;
    // dlsym on a handle also searches the library's dependencies. The first entry point found sets
    // base, and the later ones must lie in the same loaded object; base then becomes the package's
    // FInstance.
    auto entry = [&](const char* Name) {
      void* sym = dlsym(handle, Name);
      Dl_info where{};
      if (sym == nullptr || dladdr(sym, &where) == 0 || (base != nullptr && where.dli_fbase != base)) {
        throw EPackageError(prefix + "it lacks the entry point " + Name);
      }
      base = where.dli_fbase;
      return reinterpret_cast<TUnitProc>(sym);
    };
    package->FInitialize = entry(InitializeProcName);
    package->FFinalize = entry(FinalizeProcName);
    // entry() hands out every address as a TUnitProc, so this one is cast back to its real
    // signature before the call.
    auto table = reinterpret_cast<const TPackageUnitTable* (*)()>(entry(UnitTableProcName));
    package->FInstance = base;
    package->FUnitTable = table();
    CheckUnitTable(package->FUnitTable);
  } catch (const EPackageError& E) {
    dlclose(handle);
    if (std::string_view(E.what()).starts_with(prefix)) throw;
    throw EPackageError(prefix + E.what());
  }

  TPackage* p = package.release();
  // Listed before its units start, so that FindPackageAt and LoadedPackages already know the
  // package while they run; the handler below takes it out again if that fails.
  rt.Packages.push_back(p);
  try {
    p->FInitialize();
  } catch (...) {
    std::erase(rt.Packages, p);
    dlclose(p->FHandle);
    delete p;
    throw;
  }
  return p;
}

void RegisterPackage(TPackage* Package) {
  if (Package == nullptr || Package->FRegistered) return;
  const TPackageUnitTable& table = *Package->FUnitTable;
  for (uint32_t k = 0; k < table.UnitCount; ++k) {
    const char* unit = table.Units[k].Name;
    const auto& contains = Package->FInfo.Contains;
    // The table may also list units that the package's information does not claim; those are
    // passed over.
    if (std::none_of(contains.begin(), contains.end(),
                     [&](const TContainedUnit& u) { return SameText(u.Name, unit); })) {
      continue;  // a unit of another package
    }
    void* sym = dlsym(Package->FHandle, RegisterProcName(unit).c_str());
    Dl_info where{};
    // A unit need not have a registration procedure. One found in a dependency has a different
    // base address and is not called on this package's behalf.
    if (sym == nullptr || dladdr(sym, &where) == 0 || where.dli_fbase != Package->FInstance) continue;
    reinterpret_cast<TUnitProc>(sym)();
  }
  // Set only after the loop, so when a procedure raises, the package stays unregistered and a
  // later call starts again from the first unit.
  Package->FRegistered = true;
}

void UnloadPackage(TPackage* Package) {
  TRunTime& rt = RunTime();
  // The pointer is only compared with the list, not followed, so one no longer listed is ignored.
  if (Package == nullptr || std::find(rt.Packages.begin(), rt.Packages.end(), Package) == rt.Packages.end()) {
    return;
  }
  // The hook runs before the finalisers, while the package is still listed and its units are still
  // up.
  if (GUnloadHook != nullptr) GUnloadHook(Package->FInstance);
  std::exception_ptr error;
  try {
    Package->FFinalize();
  } catch (...) {
    // Held back so that the package is still unlisted, closed and deleted. The library was opened
    // with RTLD_NODELETE, so code and type data the exception may need stay mapped after dlclose.
    error = std::current_exception();
  }
  std::erase(rt.Packages, Package);
  dlclose(Package->FHandle);
  delete Package;
  if (error) std::rethrow_exception(error);
}

TPackageUnloadHook SetPackageUnloadHook(TPackageUnloadHook Hook) {
  // The previous hook is returned so that the caller can put it back or call it in turn; null
  // switches the hook off.
  return std::exchange(GUnloadHook, Hook);
}

std::vector<TPackage*> LoadedPackages() { return RunTime().Packages; }

TPackage* FindPackageAt(const void* Address) {
  Dl_info where{};
  if (Address == nullptr || dladdr(Address, &where) == 0) return nullptr;
  for (TPackage* p : RunTime().Packages) {
    // dladdr turns any address within a loaded library into that library's base, so a pointer to a
    // function or static object of a package is enough to find it.
    if (p->Instance() == where.dli_fbase) return p;
  }
  return nullptr;
}

}  // namespace korvane
