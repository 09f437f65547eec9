// The package frame: the library's entry point, the unit table and the
// package entry points.
#include "package/Korvane.h"

#include <dlfcn.h>

#include <cstdint>
#include <iterator>

namespace korvane {

namespace {

// The units contained in the package have no initialisation of their own:
// their routines only keep the run time's initialisation count. The
// platform's units are initialised by the platform packages themselves.
template <const char* Name>
void CountInitialization() {
  UnitInitialized(Name);
}
template <const char* Name>
void CountFinalization() {
  UnitFinalized(Name);
}
template <const char* Name>
constexpr TUnitEntry ContainedUnit() {
  return {Name, &CountInitialization<Name>, &CountFinalization<Name>};
}
constexpr TUnitEntry PlatformUnit(const char* Name) { return {Name, nullptr, nullptr}; }

constexpr char StartUp[] = "StartUp";
constexpr char NumStrCt[] = "NumStrCt";
constexpr char RealEdit[] = "RealEdit";
constexpr char Complex[] = "Complex";
constexpr char ComplTrig[] = "ComplTrig";

// Initialisation order: every unit after the units it uses.
constexpr TUnitEntry Units[] = {
    PlatformUnit("System"),   ContainedUnit<StartUp>(),   PlatformUnit("Classes"),
    PlatformUnit("Math"),     ContainedUnit<NumStrCt>(),  PlatformUnit("Graphics"),
    PlatformUnit("Controls"), PlatformUnit("StdCtrls"),   PlatformUnit("Menus"),
    PlatformUnit("Forms"),    ContainedUnit<RealEdit>(),  PlatformUnit("ExtCtrls"),
    ContainedUnit<Complex>(), ContainedUnit<ComplTrig>(),
};

constexpr TPackageUnitTable UnitTable = {
    UnitTableMagic, UnitTableVersion, sizeof(TUnitEntry), static_cast<uint32_t>(std::size(Units)),
    Units,
};

// The module record stays allocated for the life of the process: the
// detach routine may run after this library's static objects are gone.
TLibModule& Module() {
  static TLibModule* module = new TLibModule;
  return *module;
}

// The library's entry point. Attach: records where the library is loaded,
// marks it as a library and registers it with the run time's module list.
// Detach: unregisters it. This package loads no separate resource module.
__attribute__((constructor)) void Attach() {
  TLibModule& m = Module();
  Dl_info where{};
  if (dladdr(reinterpret_cast<const void*>(&Attach), &where) != 0) {
    m.Instance = where.dli_fbase;
    m.FileName = where.dli_fname != nullptr ? where.dli_fname : "";
  }
  m.IsLibrary = true;
  RegisterModule(&m);
}

__attribute__((destructor)) void Detach() { UnregisterModule(&Module()); }

}  // namespace

}  // namespace korvane

extern "C" {

void Initialize() { korvane::PackageLoad(&korvane::UnitTable, &korvane::Module()); }

void Finalize() { korvane::PackageUnload(&korvane::UnitTable, &korvane::Module()); }

const korvane::TPackageUnitTable* GetPackageInfoTable() { return &korvane::UnitTable; }
}
