#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class LoadCityMapCommandData;

// Runs the city map load for the record it carries: the global map, the sector maps with their
// adornments and locked sectors, the player's city, then the maps' initialisation.
class SignalLoadCityMapSequence : public signals::Signal<std::shared_ptr<LoadCityMapCommandData>> {};

}  // namespace fd
