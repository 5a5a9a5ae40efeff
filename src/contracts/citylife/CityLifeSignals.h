#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IMapBuilding;
class IMapCharacterView;
class IOrbView;

// The signals of the city's life: orbs, map characters and the attention markers over buildings.

// An orb was caught: its rewards were claimed. Once per orb, with its view.
class OrbCollectedSignal : public signals::Signal<IOrbView*> {};
// A character passed its appearance conditions and was made visible: its id.
class SignalSwitchVisibleCharacter : public signals::Signal<int> {};
// The player tapped a character's attention bubble; the walking character's view, or null when the
// tapped object is not one.
class SignalOnCharacterAttentionTap : public signals::Signal<IMapCharacterView*> {};
// The server answered a claim at a generator, after the spawned buildings were synchronised: the
// number of spawned map objects and the generator character's id.
class SignalOnSeedCollected : public signals::Signal<int, int> {};
// The player handed in a map character's order, right after it was sent to the server.
class SignalCharacterOrderComplete : public signals::Signal<> {};
// The player tapped the upgrade attention marker over a building: the building.
class SignalOnBuildingUpgradeAttentionTap : public signals::Signal<std::shared_ptr<IMapBuilding>> {};
// The player tapped the order attention marker over a building (a dwelling's): the building.
class SignalOnDwellingHouseAttentionTap : public signals::Signal<std::shared_ptr<IMapBuilding>> {};
// The map character service started, once: character views that woke before it list themselves.
class MapCharacterConnectSignal : public signals::Signal<> {};

}  // namespace fd
