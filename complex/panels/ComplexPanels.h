// Unit Complex, all of it: the complex records and their arithmetic
// (Complex.h, plain C++) and the complex-number panels over the controls.
// Complex.h itself stays free of the controls, so that the arithmetic and
// the elementary functions build and run without Qt or a display.
#pragma once

#include "complex/math/Complex.h"
#include "complex/panels/ComplexKinds.h"
#include "complex/panels/ComplexPanel.h"
