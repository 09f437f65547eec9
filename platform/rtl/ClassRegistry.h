// The classes a description reader can create, by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/Component.h"

namespace korvane {

// Creates a component of one class owned by Owner (which may be nullptr).
using TComponentFactory = TComponent* (*)(TComponent* Owner);

// Registers a class by name (names compare without regard to case).
// Registering the same factory again is harmless; another factory under a
// name already taken raises EFilerError.
void RegisterClass(const std::string& ClassName, TComponentFactory Factory);

template <class T>
TComponentFactory ComponentFactory() {
  return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
}

// Registers T under T::StaticClassName() (KORVANE_CLASS).
template <class T>
void RegisterClass() {
  RegisterClass(T::StaticClassName(), ComponentFactory<T>());
}

void UnRegisterClass(std::string_view ClassName);

// The factory of a registered class, or nullptr.
TComponentFactory FindClassFactory(std::string_view ClassName);

// The names of all registered classes, in the order of registration.
std::vector<std::string> RegisteredClassNames();

}  // namespace korvane
