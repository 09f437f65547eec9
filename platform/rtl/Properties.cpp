/*
 * Keeps the process-wide tables of property lists, enumeration value names and colour names.
 * DeclarePropertyList creates the list of a class below that of its base, and AddProperty and
 * AddMethod then fill it. A new list copies the property pointers of its parent, so classes must
 * be registered from the base downwards, each complete before its first descendant.
 * GetPropertyList leads from an object to the list of its dynamic class or nearest registered
 * base, and remembers what it had to search for.
 */
#include "rtl/Properties.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "rtl/IntText.h"
#include "rtl/TextCase.h"

namespace korvane {

// A line of 0 or less leaves out the "Line n: " prefix; Line still holds the number passed.
EReadError::EReadError(int ALine, const std::string& What)
    : EFilerError(ALine > 0 ? "Line " + IntToStr(ALine) + ": " + What : What), Line(ALine) {}

namespace {

bool IsAPersistent(const TPersistent&) { return true; }
bool IsAComponent(const TPersistent& Instance) {
  return dynamic_cast<const TComponent*>(&Instance) != nullptr;
}

// Every property list and enumeration name table of the process. Built on
// first use, so that registrations from static initialisers of any library
// find it ready.
struct TRegistry {
  // A list keeps its heap address while the registry lives: child lists, Resolved and callers hold
  // plain pointers or references to it.
  std::map<std::type_index, std::unique_ptr<TPropertyList>> Lists;
  // Dynamic classes without a list of their own, resolved to the nearest
  // registered base class.
  std::unordered_map<std::type_index, const TPropertyList*> Resolved;
  std::map<std::type_index, std::vector<std::string>> EnumNames;
  // Searched from the front, so a colour with several names is written with the one registered
  // first, while reading accepts each of them.
  std::vector<std::pair<TColor, std::string>> ColorIdents;
  const TPropertyList* PersistentList = nullptr;

  // The two root classes are entered by hand because DeclarePropertyList insists on a base that is
  // already registered, and TPersistent has none.
  TRegistry() {
    auto persistent = std::make_unique<TPropertyList>("TPersistent", typeid(TPersistent), nullptr,
                                                      &IsAPersistent);
    PersistentList = persistent.get();
    auto component = std::make_unique<TPropertyList>("TComponent", typeid(TComponent),
                                                     PersistentList, &IsAComponent);
    persistent->NoteDescendant();
    Lists.emplace(typeid(TPersistent), std::move(persistent));
    Lists.emplace(typeid(TComponent), std::move(component));
    EnumNames[typeid(TFloatFormat)] = {"ffGeneral", "ffExponent", "ffFixed", "ffNumber",
                                       "ffCurrency"};
  }
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

}  // namespace

// ---------------------------------------------------------------------------

void RegisterEnumNames(std::type_index Type, std::vector<std::string> Names) {
  auto& table = Registry().EnumNames;
  auto it = table.find(Type);
  if (it != table.end()) {
    // Registering the same names again is accepted; the comparison includes their order and letter
    // case.
    if (it->second != Names) {
      throw std::logic_error("Different value names registered twice for one enumeration");
    }
    return;
  }
  table.emplace(Type, std::move(Names));
}

const std::vector<std::string>* FindEnumNames(std::type_index Type) {
  auto& table = Registry().EnumNames;
  auto it = table.find(Type);
  return it != table.end() ? &it->second : nullptr;
}

// ---------------------------------------------------------------------------

void RegisterColorIdents(std::initializer_list<TColorIdent> Idents) {
  auto& table = Registry().ColorIdents;
  for (const TColorIdent& ident : Idents) {
    // The table grows inside the loop, so a name repeated within Idents is found too. When a clash
    // throws, the entries before it stay registered.
    const auto known = IdentToColor(ident.Name);
    if (known.has_value()) {
      if (*known != ident.Color) {
        throw std::logic_error(std::string("Colour name ") + ident.Name + " registered twice");
      }
      continue;
    }
    table.emplace_back(ident.Color, ident.Name);
  }
}

std::string ColorToIdent(TColor Color) {
  for (const auto& [color, name] : Registry().ColorIdents) {
    if (color == Color) return name;
  }
  return {};
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
  for (const auto& [color, name] : Registry().ColorIdents) {
    if (SameText(name, Ident)) return color;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------

void TPropInfo::WrongKind(const char* What) const {
  throw std::logic_error("Property " + FName + " does not hold " + What);
}

// Defaults for the accessors: a property overrides those of its own kind, and a call to one of the
// others ends in a logic_error. WrongKind must not return, since nothing after it supplies a
// value.
int64_t TPropInfo::GetOrd(TPersistent&) const { WrongKind("an ordinal value"); }
void TPropInfo::SetOrd(TPersistent&, int64_t) const { WrongKind("an ordinal value"); }
Extended TPropInfo::GetFloat(TPersistent&) const { WrongKind("a real value"); }
void TPropInfo::SetFloat(TPersistent&, Extended) const { WrongKind("a real value"); }
std::string TPropInfo::GetString(TPersistent&) const { WrongKind("a text"); }
void TPropInfo::SetString(TPersistent&, const std::string&) const { WrongKind("a text"); }
TComponent* TPropInfo::GetComponent(TPersistent&) const { WrongKind("a component reference"); }
void TPropInfo::SetComponent(TPersistent&, TComponent*) const {
  WrongKind("a component reference");
}
// Answers instead of throwing, so that a property of another kind can be asked as well.
bool TPropInfo::AcceptsComponent(const TComponent*) const { return false; }
TPersistent* TPropInfo::GetObject(TPersistent&) const { WrongKind("a nested object"); }
bool TPropInfo::EventAssigned(TPersistent&) const { WrongKind("an event"); }
std::string TPropInfo::EventMethodName(TPersistent&, const TObject*) const {
  WrongKind("an event");
}
void TPropInfo::SetEvent(TPersistent&, const std::any&) const { WrongKind("an event"); }

// ---------------------------------------------------------------------------

TPropertyList::TPropertyList(std::string AClassName, std::type_index AType,
                             const TPropertyList* AParent, bool (*AIsA)(const TPersistent&))
    : FClassName(std::move(AClassName)),
      FType(AType),
      FParent(AParent),
      FIsA(AIsA),
      FDepth(AParent != nullptr ? AParent->Depth() + 1 : 0) {
  // Inherited properties come first, in the parent's order, and AddProperty appends behind them.
  if (AParent != nullptr) {
    const auto inherited = AParent->Properties();
    FAll.assign(inherited.begin(), inherited.end());
  }
}

const TPropInfo* TPropertyList::Find(std::string_view Name) const {
  for (const TPropInfo* p : FAll) {
    if (SameText(p->Name(), Name)) return p;
  }
  return nullptr;
}

const TMethodInfo* TPropertyList::FindMethod(std::string_view Name) const {
  // Methods are not copied from the parent, so the search climbs the chain. It starts at the most
  // derived class, whose method hides an inherited one of the same name.
  for (const TPropertyList* list = this; list != nullptr; list = list->FParent) {
    for (const auto& m : list->FMethods) {
      if (SameText(m->Name(), Name)) return m.get();
    }
  }
  return nullptr;
}

bool TPropertyList::OwnedComponentsStored() const {
  for (const TPropertyList* list = this; list != nullptr; list = list->FParent) {
    // An empty FOwnedStored means that this class leaves the choice to its ancestors; the nearest
    // one with a value decides.
    if (list->FOwnedStored.has_value()) return *list->FOwnedStored;
  }
  return true;
}

TPropInfo& TPropertyList::AddProperty(std::unique_ptr<TPropInfo> Prop) {
  // Descendants copied FAll when they were created and would miss a property added now.
  if (FHasDescendants) {
    throw std::logic_error("Properties of " + FClassName +
                           " must be registered before those of its descendants");
  }
  // Find also sees inherited properties, so a subclass cannot publish a name again. AddMethod is
  // looser and compares only with the methods of its own list.
  if (Find(Prop->Name()) != nullptr) {
    throw std::logic_error("Property " + Prop->Name() + " of " + FClassName +
                           " is published twice");
  }
  // The plain pointer has to be taken before the move empties Prop; FOwn owns the property, FAll
  // only refers to it.
  FAll.push_back(Prop.get());
  FOwn.push_back(std::move(Prop));
  return *FOwn.back();
}

void TPropertyList::AddMethod(std::unique_ptr<TMethodInfo> Method) {
  for (const auto& m : FMethods) {
    if (SameText(m->Name(), Method->Name())) {
      throw std::logic_error("Method " + Method->Name() + " of " + FClassName +
                             " is published twice");
    }
  }
  FMethods.push_back(std::move(Method));
}

// ---------------------------------------------------------------------------

const TPropertyList* FindPropertyList(std::type_index Type) {
  auto& lists = Registry().Lists;
  auto it = lists.find(Type);
  return it != lists.end() ? it->second.get() : nullptr;
}

const TPropertyList& GetPropertyList(const TPersistent& Instance) {
  TRegistry& reg = Registry();
  // For a polymorphic object typeid gives the dynamic class, not the declared TPersistent.
  const std::type_index type = typeid(Instance);
  if (auto it = reg.Lists.find(type); it != reg.Lists.end()) return *it->second;
  if (auto it = reg.Resolved.find(type); it != reg.Resolved.end()) return *it->second;
  // A class without a list of its own: the deepest registered base class.
  const TPropertyList* best = reg.PersistentList;
  for (const auto& [t, list] : reg.Lists) {
    // Greater depth means nearer to the object's class. For an unlisted descendant of TComponent,
    // best starts at TPersistent with depth 0; TComponent has depth 1 and passes IsA, so it
    // replaces it unless a deeper match turns up.
    if (list->Depth() > best->Depth() && list->IsA(Instance)) best = list.get();
  }
  reg.Resolved.emplace(type, best);
  return *best;
}

const TPropInfo* FindProperty(const TPersistent& Instance, std::string_view Name) {
  return GetPropertyList(Instance).Find(Name);
}

namespace detail {

TPropertyList& DeclarePropertyList(std::string ClassName, std::type_index Type,
                                   std::type_index BaseType, bool (*IsA)(const TPersistent&)) {
  TRegistry& reg = Registry();
  auto base = reg.Lists.find(BaseType);
  if (base == reg.Lists.end()) {
    throw std::logic_error("The properties of the base class of " + ClassName +
                           " must be registered first");
  }
  // Declaring a class again with the same base returns its existing list, to which more can be
  // added.
  if (auto it = reg.Lists.find(Type); it != reg.Lists.end()) {
    if (it->second->Parent() != base->second.get()) {
      throw std::logic_error("Properties of " + ClassName + " registered with two base classes");
    }
    return *it->second;
  }
  // Class names must differ by more than letter case. A class that merely inherits its base's name
  // is caught here too.
  for (const auto& [t, list] : reg.Lists) {
    if (SameText(list->ClassName(), ClassName)) {
      throw std::logic_error("Two classes are named " + ClassName +
                             " (a class without its own KORVANE_CLASS?)");
    }
  }
  // Done after the checks, so that a rejected declaration does not close the base's list to
  // further properties.
  base->second->NoteDescendant();
  auto list = std::make_unique<TPropertyList>(std::move(ClassName), Type, base->second.get(), IsA);
  // The reference is taken before the move empties the pointer; the list itself does not move.
  TPropertyList& ref = *list;
  reg.Lists.emplace(Type, std::move(list));
  // A new list may be nearer to classes resolved before.
  reg.Resolved.clear();
  return ref;
}

std::string ClassNameOfReference(const std::type_info& Type) {
  int status = 0;
  // Given no buffer, the call allocates one with malloc, hence the free below once name holds a
  // copy. On failure the raw type name is used.
  char* demangled = abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : Type.name();
  std::free(demangled);
  // Keeps what follows the last "::", so "korvane::TComponent" becomes "TComponent".
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

void RaiseOutOfRange(const std::string& Prop, int64_t Value) {
  throw EConvertError("Value " + IntToStr(Value) + " is out of range for property " + Prop);
}

void RaiseWrongReference(const std::string& Prop, const TComponent* Value,
                         const std::string& Class) {
  // An unnamed component is reported by its class. Value must not be null here.
  const std::string what = Value->Name().empty() ? Value->ClassName() : Value->Name();
  throw EConvertError(
      FormatMsg("%s cannot be assigned to %s: it is not a %s", {what, Prop, Class}));
}

void RaiseBuilderMisuse(const std::string& Prop, const char* What) {
  throw std::logic_error("Property " + Prop + ": " + What);
}

}  // namespace detail

}  // namespace korvane
