#pragma once

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// A lit rectangle of the dark focus mode changed: the sector, its first cell and its size. The
// dark-mode service dispatches it while the mode is on when a rectangle is added and also when
// one is removed (then with the removed rectangle), so a listener reads GetRegions again.
class DarkModeRegionAddedSignal
    : public signals::Signal<BusinessSectorsTypes, engine::Vector2Int, engine::Vector2Int> {};

// Bound beside DarkModeRegionAddedSignal; the dark-mode service does not dispatch it.
class DarkModeRegionRemovedSignal
    : public signals::Signal<BusinessSectorsTypes, engine::Vector2Int, engine::Vector2Int> {};

}  // namespace fd
