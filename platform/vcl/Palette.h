// The component palette: pages of component classes that a designer
// offers, filled by the Register procedures of packages through
// RegisterComponents. Each class shows the bitmap resource named after it in
// capital letters, taken from the package that holds the class.
//
// GUI thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/ClassRegistry.h"

namespace korvane {

// A class reference: the class's name and how to create one.
struct TComponentClass {
  std::string ClassName;
  TComponentFactory Factory = nullptr;
};

template <class T>
TComponentClass ComponentClass() {
  return {T::StaticClassName(), ComponentFactory<T>()};
}

struct TPaletteEntry {
  std::string ClassName;
  TComponentFactory Factory = nullptr;
  // The bitmap resource (information header, palette, pixels) named after
  // the class, from the package that holds the class; empty when it has
  // none or the class is not in a loaded package.
  std::vector<uint8_t> Bitmap;
  // The package that holds the class ("" for a class of the program).
  std::string Package;
};

struct TPalettePage {
  std::string Name;
  std::vector<TPaletteEntry> Components;
};

// Puts the classes on the page Page (made at the end when new), in order,
// and registers them for description readers. A class already on the
// palette with the same factory stays where it is; a name that is taken by
// another class raises EFilerError, and then nothing is registered.
void RegisterComponents(const std::string& Page, std::span<const TComponentClass> Classes);
void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes);

// The pages in the order they were made.
std::vector<TPalettePage> PalettePages();
// The page of that name, or nullptr (valid until the palette changes).
const TPalettePage* FindPalettePage(std::string_view Name);
// The palette entry of a class (names without regard to case), or nullptr.
const TPaletteEntry* FindPaletteEntry(std::string_view ClassName);

// Removes the components of the package loaded at Instance (when it is
// unloaded); pages left empty go too.
void RemovePackageComponents(const void* Instance);

// The name a class's bitmap resource has: the class name in capital
// letters.
std::string PaletteBitmapName(std::string_view ClassName);

}  // namespace korvane
