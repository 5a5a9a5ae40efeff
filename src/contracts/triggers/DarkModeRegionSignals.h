#pragma once

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// A rectangle of the sector lit by the dark focus mode changed while the mode is on: the sector, the
// rectangle's first cell and its size. The dark mode service dispatches it for added and for removed
// rectangles alike; the lit rectangles themselves are asked of IDarkModeService::GetRegions.
class DarkModeRegionAddedSignal
    : public signals::Signal<BusinessSectorsTypes, engine::Vector2Int, engine::Vector2Int> {};

// A rectangle lit by the dark focus mode was removed (same arguments).
class DarkModeRegionRemovedSignal
    : public signals::Signal<BusinessSectorsTypes, engine::Vector2Int, engine::Vector2Int> {};

}  // namespace fd
