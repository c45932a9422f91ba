#pragma once
#include "engine/core/reflect.h"
#include "engine/text/text_anchor.h"

// Scene files name text anchors by these words; include this header wherever a TextAnchor field is
// described, rather than declaring the names again.
MARBO_ENUM(marbo::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
