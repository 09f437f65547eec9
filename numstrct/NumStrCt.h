// Unit NumStrCt: the number format object and the components built on it.
#pragma once

#include "numstrct/FormatComponent.h"
#include "numstrct/NumStringFormat.h"
