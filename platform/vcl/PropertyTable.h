// Tables of inherited published properties. A control class publishes the
// properties of its base classes that it wants, in its own order, by name;
// each base class that offers properties has a table, name -> registrar,
// and a name is looked up in the tables of the bases of the class being
// registered, the most derived first (so a form's Ctl3D entry is found
// before the one of every windowed control). The order of a table's entries
// does not matter; the stored order is that of the lists that name them
// (vcl/ControlProperties.h).
//
// A table is a specialisation of TPropertyTable for its class, whose
// registrars add the property under the name given, with the defaults of
// the class being registered:
//
//   template <>
//   struct TPropertyTable<TWinControl> {
//     template <class T>
//     static constexpr TPropertyEntry<T> Entries[] = {
//         {"TabStop", [](auto& A) {
//            A.template Add<bool>(&TWinControl::TabStop, &TWinControl::SetTabStop)
//                .Default(A.Defaults.TabStop);
//          }},
//         {"OnEnter", [](auto& A) { A.AddEvent(&TWinControl::OnEnter); }},
//     };
//   };
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Properties.h"
#include "vcl/Graphics.h"

namespace korvane {

// The storing defaults that differ between classes.
struct TPropertyDefaults {
  TColor Color = clWindow;         // Color is not stored while it is this
  bool ColorAlwaysStored = false;  // Color stored whenever ParentColor is off
  bool TabStop = true;
  bool ParentFont = true;
  bool Visible = true;
  // Ctl3D stored when ParentCtl3d is off; else when Ctl3D is off.
  bool Ctl3DStoredByParent = true;
};

namespace detail {

// What a registrar adds one inherited property of class T with: the list
// being built, the property's name and the class's defaults.
template <class T>
struct TPropertyAdder {
  TPublished<T>& P;
  const std::string& Name;
  const TPropertyDefaults& Defaults;

  template <class V, class G, class S>
  TPropertyBuilder<T, V> Add(G Get, S Set) const {
    return P.template Add<V>(Name, Get, Set);
  }
  template <class G, class S>
  TPropertyBuilder<T, TColor> AddColor(G Get, S Set) const {
    return P.AddColor(Name, Get, Set);
  }
  template <class G>
  TObjectPropertyBuilder<T> AddObject(G Get) const {
    return P.AddObject(Name, Get);
  }
  // An event kept in a data member of class C.
  template <class C, class E>
  void AddEvent(E C::*Field) const {
    P.template Add<E>(Name, Field, Field);
  }
};

template <class T>
struct TPropertyEntry {
  std::string_view Name;
  void (*Add)(const TPropertyAdder<T>& A);
};

// The properties class B offers its descendants; specialised per class.
template <class B>
struct TPropertyTable;

// Adds property Name from the table of the first class of Bases that T
// derives from and whose table has it; false when none has.
template <class T, class... Bases>
bool AddFromTables(TPublished<T>& P, std::string_view Name, const TPropertyDefaults& Defaults) {
  const std::string name(Name);
  const TPropertyAdder<T> adder{P, name, Defaults};
  auto from = [&](auto Table) {
    for (const TPropertyEntry<T>& entry : Table) {
      if (entry.Name == Name) {
        entry.Add(adder);
        return true;
      }
    }
    return false;
  };
  auto fromBase = [&]<class B>(std::type_identity<B>) {
    if constexpr (std::is_base_of_v<B, T>) {
      return from(std::span<const TPropertyEntry<T>>(TPropertyTable<B>::template Entries<T>));
    } else {
      return false;
    }
  };
  return (fromBase(std::type_identity<Bases>()) || ...);
}

}  // namespace detail

}  // namespace korvane
