// Unit ImageFrameUnit: the plot axis and the plot frame that uses it.
#pragma once

#include "graph/frame/GraphAxis.h"
#include "graph/frame/ImageFrame.h"
