#pragma once

#include <string>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// A speech bubble over a map object: its texts and where it stands.

// One line of a bubble, shown for `Duration` seconds.
struct BubbleText {
    std::string Text;
    float Duration = 0.0f;
    int Priority = 0;
};

// How a bubble takes its texts: one after another in their order.
enum class BubbleTextSortingMode { OneByOne = 0 };

// The map object a bubble stands over.
struct DialogLocation {
    MapObjectintTypes Type = MapObjectintTypes::None;
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Global;
    int Id = 0;
    int Instance = 0;
    int Sorting = 0;
};

struct BubbleTextData {
    std::vector<BubbleText> Texts;
    DialogLocation Location;
    BubbleTextSortingMode TextSortingMode = BubbleTextSortingMode::OneByOne;
};

struct BubbleServerData {
    // The dialog's number; the dialog service's driver of the bubble goes by it.
    int Id = 0;
    BubbleTextData Dialog;
};

// Shows a speech bubble over the located map object.
class SignalShowBubble : public signals::Signal<BubbleServerData> {};

}  // namespace fd
