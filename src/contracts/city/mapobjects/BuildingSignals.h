#pragma once

#include <cstdint>
#include <memory>

#include "platform/signals/Signal.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/PriceType.h"

namespace fd {

class IMapBuilding;
class IMapObject;
class MapObjectView;

// The signals of buildings.

// A building type was unlocked.
class SignalOnBuildingUnlocked : public signals::Signal<Id_IMapObjectType> {};
// A building received a ship award.
class SignalOnBuildingShipAward : public signals::Signal<Id_IMapObjectType, int> {};
// A building was repaired: its type and instance.
class SignalOnBuildingRepaired : public signals::Signal<Id_IMapObjectType, Id_IMapObject> {};
// A construction started: the object, the currency and the price.
class SignalAnalyticBuildStared : public signals::Signal<std::shared_ptr<IMapObject>, PriceType, int> {};
// Show or hide the construct confirm panel.
class SignalSetActiveConstructConfirmUI : public signals::Signal<bool> {};
// When a seed capacity will be full, and for which object.
class SignalReceiveFullSeedCapacityTime : public signals::Signal<std::int64_t, int> {};
// A generator became ready (or not) to collect.
class SignalGeneratorReadyToCollect : public signals::Signal<bool, int> {};
// A generator's cost changed.
class SignalGeneratorUpdateCost : public signals::Signal<int> {};
// A dwelling view was initialised.
class SignalInitializeDwellingView : public signals::Signal<> {};
// A requirement was added to a platform.
class SignalAddRequirementToPlatform : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Deselect every ruin requirement behaviour.
class SignalDeselectRuinBehaviour : public signals::Signal<> {};
// A ruin's requirements were filled.
class SignalOnFillRuinRequirements : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The seaport was repaired.
class SignalSeaportRepaired : public signals::Signal<> {};
// A ruin was repaired into the next level of its type, a ruin again: the view that shows it.
class SignalRuinLevelUp : public signals::Signal<MapObjectView*> {};
// An upgrade started, with the catalogue entry of the level being built.
class SignalOnMapBuildingsUpgradeStarted : public signals::Signal<std::shared_ptr<IMapBuilding>> {};
// The server confirmed a building's upgrade.
class SignalOnMapBuildingUpgradeVerificated : public signals::Signal<std::shared_ptr<IMapBuilding>> {};
// A building was dropped onto the map (from a gift bubble, a special-items tooltip or a debug
// command).
class MapBuildingDroppedSignal : public signals::Signal<std::shared_ptr<IMapBuilding>> {};

}  // namespace fd
