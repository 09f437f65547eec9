/*
 * Keeps the palette's pages in one static list that registration, lookup and removal share.
 * Registration first checks the whole batch, then adds entries, using the address of each class's
 * factory to find the loaded package it belongs to. Removal follows the same route from factory to
 * package, so it must run while FindPackageAt still knows that package. For this reason removal is
 * installed at load time as the hook that UnloadPackage calls before it finalises the units.
 */
#include "vcl/Palette.h"

#include <algorithm>

#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "rtl/TextCase.h"
#include "vcl/Packages.h"

namespace korvane {

namespace {

// Built on the first call, so registrations made during static initialisation find the list ready.
std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> pages;
  return pages;
}

TPaletteEntry* FindEntry(std::string_view ClassName) {
  for (TPalettePage& page : Pages()) {
    for (TPaletteEntry& e : page.Components) {
      if (SameText(e.ClassName, ClassName)) return &e;
    }
  }
  return nullptr;
}

const void* CodeAddress(TComponentFactory F) { return reinterpret_cast<const void*>(F); }

}  // namespace

std::string PaletteBitmapName(std::string_view ClassName) {
  return UpperCase(ClassName);
}

void RegisterComponents(const std::string& Page, std::span<const TComponentClass> Classes) {
  if (Page.empty()) throw EFilerError("Components are registered on a page without a name");
  // Everything is checked before anything changes.
  for (const TComponentClass& c : Classes) {
    if (c.ClassName.empty() || c.Factory == nullptr) {
      throw EFilerError("A component class is registered without a name or a factory");
    }
    // The same name with the same factory passes, so a class may be registered repeatedly; only a
    // different factory is a conflict.
    const TComponentFactory known = FindClassFactory(c.ClassName);
    if (known != nullptr && known != c.Factory) {
      throw EFilerError("A class named " + c.ClassName + " is already registered");
    }
    if (const TPaletteEntry* e = FindEntry(c.ClassName); e != nullptr && e->Factory != c.Factory) {
      throw EFilerError("A class named " + c.ClassName + " is already on the palette");
    }
  }
  auto& pages = Pages();
  auto page = std::find_if(pages.begin(), pages.end(),
                           [&](const TPalettePage& p) { return p.Name == Page; });
  if (page == pages.end()) {
    pages.push_back({Page, {}});
    // push_back may move the pages and invalidate the iterator, so it is taken afresh.
    page = pages.end() - 1;
  }
  for (const TComponentClass& c : Classes) {
    RegisterClass(c.ClassName, c.Factory);
    // A class that already has an entry keeps its page, even when Page names another one.
    if (FindEntry(c.ClassName) != nullptr) continue;
    TPaletteEntry e;
    e.ClassName = c.ClassName;
    e.Factory = c.Factory;
    // A factory outside the loaded packages leaves Package and Bitmap empty.
    if (const TPackage* package = FindPackageAt(CodeAddress(c.Factory))) {
      e.Package = package->Name();
      if (const TResourceView* r = package->FindResource(rtBitmap, PaletteBitmapName(c.ClassName))) {
        e.Bitmap.assign(r->Data.begin(), r->Data.end());
      }
    }
    page->Components.push_back(std::move(e));
  }
}

void RegisterComponents(const std::string& Page, std::initializer_list<TComponentClass> Classes) {
  RegisterComponents(Page, std::span<const TComponentClass>(Classes.begin(), Classes.size()));
}

// Returns a copy, which later palette changes do not touch.
std::vector<TPalettePage> PalettePages() { return Pages(); }

const TPalettePage* FindPalettePage(std::string_view Name) {
  for (const TPalettePage& p : Pages()) {
    // Page names match exactly, unlike class names: "Standard" and "standard" are two pages.
    if (p.Name == Name) return &p;
  }
  return nullptr;
}

const TPaletteEntry* FindPaletteEntry(std::string_view ClassName) { return FindEntry(ClassName); }

void RemovePackageComponents(const void* Instance) {
  auto& pages = Pages();
  for (TPalettePage& page : pages) {
    std::erase_if(page.Components, [&](const TPaletteEntry& e) {
      const TPackage* package = FindPackageAt(CodeAddress(e.Factory));
      return package != nullptr && package->Instance() == Instance;
    });
  }
  std::erase_if(pages, [](const TPalettePage& p) { return p.Components.empty(); });
}

namespace {
// A package's components leave the palette when the package is unloaded.
const TRunAtLoad kUnloadHooked([] { SetPackageUnloadHook(RemovePackageComponents); });
}  // namespace

}  // namespace korvane
