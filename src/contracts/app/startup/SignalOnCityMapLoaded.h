#pragma once

#include <memory>

#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"

namespace fd {

class IPlayerProfile;
class IUserCity;
class ICityMap;

// Dispatched by the game manager once it has taken over the loaded start city map: the player's
// profile id, the player's city and the map (may be null).
class SignalOnCityMapLoaded
    : public signals::Signal<Id<IPlayerProfile>, std::shared_ptr<IUserCity>, std::shared_ptr<ICityMap>> {};

}  // namespace fd
