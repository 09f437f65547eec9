/*
 * Keeps one process-wide list of class names and factories, which registration, removal and lookup
 * all search through FindEntry, ignoring case.
 */
#include "rtl/ClassRegistry.h"

#include <algorithm>
#include <utility>

#include "rtl/Properties.h"
#include "rtl/TextCase.h"

namespace korvane {

namespace {

struct TClassEntry {
  std::string Name;
  TComponentFactory Factory;
};

// Built on the first call, so static initialisers in other source files can register classes
// whatever order they run in.
std::vector<TClassEntry>& Classes() {
  static std::vector<TClassEntry> classes{{"TComponent", ComponentFactory<TComponent>()}};
  return classes;
}

std::vector<TClassEntry>::iterator FindEntry(std::string_view Name) {
  auto& classes = Classes();
  return std::find_if(classes.begin(), classes.end(),
                      [Name](const TClassEntry& e) { return SameText(e.Name, Name); });
}

}  // namespace

void RegisterClass(const std::string& ClassName, TComponentFactory Factory) {
  if (ClassName.empty() || Factory == nullptr) {
    throw EFilerError("A class is registered without a name or a factory");
  }
  auto it = FindEntry(ClassName);
  if (it != Classes().end()) {
    // Returning here keeps names unique: after "TButton", registering "tbutton" with the same
    // factory adds nothing and the first spelling stays.
    if (it->Factory == Factory) return;
    throw EFilerError("A class named " + ClassName + " is already registered");
  }
  Classes().push_back({ClassName, Factory});
}

void UnRegisterClass(std::string_view ClassName) {
  auto it = FindEntry(ClassName);
  // An unknown name is ignored. Erasing shifts later entries down, so registration order survives.
  if (it != Classes().end()) Classes().erase(it);
}

TComponentFactory FindClassFactory(std::string_view ClassName) {
  auto it = FindEntry(ClassName);
  return it != Classes().end() ? it->Factory : nullptr;
}

std::vector<std::string> RegisteredClassNames() {
  std::vector<std::string> names;
  for (const auto& e : Classes()) names.push_back(e.Name);
  return names;
}

}  // namespace korvane
