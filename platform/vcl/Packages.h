// Component packages: shared libraries that carry units, a unit table, a
// package information resource and the palette bitmaps of their
// components, loaded by a designer (which then lets the units register
// their components) or by a running program.
//
// The package side. A package library exports
//   extern "C" void Initialize();     // PackageLoad(its unit table, its module)
//   extern "C" void Finalize();       // PackageUnload(the same)
//   extern "C" const TPackageUnitTable* GetPackageInfoTable();
//   extern "C" void <RegisterProcName(Unit)>();  // per unit with components
// and holds its resource block (PackageFormat.h) with the resource
// "PACKAGEINFO". Its entry point (a constructor of the library) registers a
// TLibModule with RegisterModule.
//
// The host side. LoadPackage reads the package information from the file
// first and refuses a library that is no package, lacks an entry point,
// carries damaged package data or requires a package that is not there; a
// refused library is never loaded. A library that was accepted is loaded,
// its units are initialised in table order, and it is kept mapped for the
// rest of the process: the units leave their classes and published
// properties in the run-time layer's registries, which must not point into
// unmapped code after UnloadPackage. Loading it again runs Initialize again.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pkgformat/PackageFormat.h"

namespace korvane {

// --- The unit table ------------------------------------------------------------

using TUnitProc = void (*)();

// One unit in initialisation order. A routine may be nullptr (a unit that is
// initialised by the package that really holds it).
struct TUnitEntry {
  const char* Name;
  TUnitProc Initialize;
  TUnitProc Finalize;
};

inline constexpr uint32_t UnitTableMagic = 0x544E554Bu;  // "KUNT"
inline constexpr uint16_t UnitTableVersion = 1;

struct TPackageUnitTable {
  uint32_t Magic;
  uint16_t Version;
  uint16_t EntrySize;  // sizeof(TUnitEntry)
  uint32_t UnitCount;
  const TUnitEntry* Units;
};

// The names of a package's exports.
inline constexpr const char* InitializeProcName = "Initialize";
inline constexpr const char* FinalizeProcName = "Finalize";
inline constexpr const char* UnitTableProcName = "GetPackageInfoTable";
// "Korvane_<Unit>_Register": the design-time registration of one unit.
std::string RegisterProcName(std::string_view Unit);

// --- Modules and the run time's unit initialisation -----------------------------

// A library known to the run time, registered by its entry point.
struct TLibModule {
  const void* Instance = nullptr;  // the address the library is loaded at
  std::string FileName;
  bool IsLibrary = true;
};

// Adds or removes a module (the library's entry point, on load and unload).
void RegisterModule(TLibModule* Module);
void UnregisterModule(TLibModule* Module);
std::vector<const TLibModule*> LibModules();
// The module loaded at Instance, or nullptr.
const TLibModule* FindLibModule(const void* Instance);

// Runs the units' initialisation routines in table order. When one raises,
// the units initialised before it are finalised in reverse order and the
// exception goes on to the caller. A table that fails its check raises
// EPackageError.
void PackageLoad(const TPackageUnitTable* Table, const TLibModule* Module);
// Finalises, in reverse order, the units that PackageLoad initialised for
// this module (nothing when it did not run).
void PackageUnload(const TPackageUnitTable* Table, const TLibModule* Module);

// The initialisation count a unit routine keeps, and when (as a serial
// number of the run time's initialisation events) the unit was last
// initialised and finalised.
struct TUnitInitState {
  int Count = 0;
  uint64_t InitializedAt = 0;
  uint64_t FinalizedAt = 0;
};
void UnitInitialized(std::string_view Unit);
void UnitFinalized(std::string_view Unit);
TUnitInitState UnitInitState(std::string_view Unit);

// --- Loading packages ------------------------------------------------------------

class TPackage {
 public:
  TPackage(const TPackage&) = delete;
  TPackage& operator=(const TPackage&) = delete;

  const std::string& FileName() const { return FFileName; }
  const TPackageInfo& Info() const { return FInfo; }
  const std::string& Name() const { return FInfo.Name; }
  // The address the library is loaded at.
  const void* Instance() const { return FInstance; }
  const TPackageUnitTable& UnitTable() const { return *FUnitTable; }
  // Whether the design-time registration ran.
  bool Registered() const { return FRegistered; }

  // A resource of the package (names without regard to case), or nullptr.
  const TResourceView* FindResource(uint16_t Type, std::string_view Name) const;
  const std::vector<TResourceView>& Resources() const { return FResources; }

 private:
  friend TPackage* LoadPackage(const std::string& FileName);
  friend void RegisterPackage(TPackage* Package);
  friend void UnloadPackage(TPackage* Package);
  TPackage() = default;

  std::string FFileName;
  void* FHandle = nullptr;
  const void* FInstance = nullptr;
  std::vector<uint8_t> FResourceBlock;
  std::vector<TResourceView> FResources;
  TPackageInfo FInfo;
  const TPackageUnitTable* FUnitTable = nullptr;
  TUnitProc FInitialize = nullptr;
  TUnitProc FFinalize = nullptr;
  bool FRegistered = false;
};

// The packages of the platform this host runs on, which a package may
// require without loading them ("rtl70" and "vcl70", or "vcl50" for the
// older host library).
const std::vector<std::string>& PlatformPackages();

// Reads a library file's package information without loading it. Raises
// EPackageError for a file that is no package.
TPackageInfo GetPackageInfo(const std::string& FileName);

// Checks the file, loads the library and initialises its units (Initialize).
// EPackageError when the file is no package, lacks an entry point, carries
// damaged package data, requires a package that is neither the platform's
// nor loaded, or holds a package or unit already loaded; the library is
// then not loaded. An exception of a unit's initialisation reaches the
// caller after the library was let go again.
TPackage* LoadPackage(const std::string& FileName);
// The designer's step: calls the Register procedure of every unit of the
// package that has one, in unit table order. Runs once per load.
void RegisterPackage(TPackage* Package);
// Finalises the units (Finalize), removes the package's components from the
// palette (through the unload hook) and lets go of the library. Package is
// invalid afterwards.
void UnloadPackage(TPackage* Package);
// Called by UnloadPackage with the package's instance before its units are
// finalised, so that what holds classes of the package lets go of them. The
// palette (vcl/Palette.h), which stands above the packages, sets it when the
// library is loaded. Returns the hook it replaces (nullptr: none).
using TPackageUnloadHook = void (*)(const void* Instance);
TPackageUnloadHook SetPackageUnloadHook(TPackageUnloadHook Hook);
std::vector<TPackage*> LoadedPackages();
// The loaded package whose library holds Address, or nullptr.
TPackage* FindPackageAt(const void* Address);

}  // namespace korvane
