#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// The repair bubble of a repairable building (the castle, the seaport): opens for the view.
class ShowRepairSeaportPanelSignal : public signals::Signal<MapObjectView*> {};

}  // namespace fd
