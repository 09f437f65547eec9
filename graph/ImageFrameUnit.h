// Unit ImageFrameUnit: the plot axis and the plot frame that uses it.
#pragma once

#include "graph/GraphAxis.h"
#include "graph/ImageFrame.h"
