// Unit NumStrCt: the number format object and the components built on it.
#pragma once

#include "numstrct/NumStringFormat.h"
#include "numstrct/FormatComponent.h"
