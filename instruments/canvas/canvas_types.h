// Plain value types shared by the canvas layer and every drawing function. Colours, points and
// rectangles come from the class library's own headers.
#pragma once

#include "platform/tcolor.h"
#include "platform/tgeometry.h"
