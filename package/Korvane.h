// Unit Korvane: the package unit of the package Korvane, which holds the
// units NumStrCt, RealEdit, Complex and ComplTrig. It carries the entry
// points a host calls (see vcl/Packages.h) and the design-time registration
// of the units that provide components.
#pragma once

#include "vcl/Packages.h"

extern "C" {

// Package load: the units initialise in table order.
void Initialize();
// Package unload: the units finalise in reverse order.
void Finalize();
// The unit table, in initialisation order.
const korvane::TPackageUnitTable* GetPackageInfoTable();

// The Register procedures of the units: each puts its components on the
// palette page "Korvane".
void Korvane_NumStrCt_Register();  // TNumStrCt
void Korvane_RealEdit_Register();  // TRealEdit
void Korvane_Complex_Register();  // TDComplex, TPolarCompl, TComplex
}

namespace korvane {

// The palette page of the package's components.
inline constexpr const char* KorvanePalettePage = "Korvane";

}  // namespace korvane
