#pragma once

#include <memory>

#include "contracts/citylife/CityLifeSignals.h"
#include "platform/signals/Signal.h"
#include "vocabulary/WishesTimerData.h"

namespace fd {

class BuildingStatesAttentionView;
class IDwellingHouseMapObject;
class IMapCharacterView;
class IMapObject;
class IQuest;
class IQuestsBuilding;
class ShipOrder;

// The signals of the attention bubbles: the two that steer the attentions controller, the taps on
// a bubble, and the generator and wish signals between the models and the bubble. The character,
// upgrade and dwelling order taps and the seed collection are in citylife/CityLifeSignals.h, the
// booster state in player/BoosterSignals.h.

// Switches the citizen-gift attention layer on (true) or off (false); the building layer stays.
class SwitchBuildingAttentionsSignal : public signals::Signal<bool> {};
// Makes every held attention bubble catch taps (true) or not (false).
class InteractBuildingAttentionsSignal : public signals::Signal<bool> {};

// A tap on a bubble that no more particular tap signal answered (and after the character and
// dialog taps): the bubble.
class SignalOnBuildingAttentionTap : public signals::Signal<BuildingStatesAttentionView*> {};
// The coin over the city hall was tapped: the taxes are to be collected.
class SignalOnTaxesAttentionTap : public signals::Signal<> {};
// The coin over a food supply building was tapped: its city gifts are to be collected.
class SignalOnFoodSupplyAttentionTap : public signals::Signal<> {};
// The coin over a dwelling house was tapped: the house.
class SignalOnDwellingHouseCoinAttentionTap
    : public signals::Signal<std::shared_ptr<IDwellingHouseMapObject>> {};
// The quests attention of a quests building was tapped (nothing dispatches it so far).
class SignalOnQuestsBuildingQuestsAttentionTap : public signals::Signal<std::shared_ptr<IQuestsBuilding>> {};
// A character's available-quest attention was tapped: the character's view and the quest the
// attention carried (null when it carried none).
class SignalOnCharacterQuestAttentionTap
    : public signals::Signal<IMapCharacterView*, std::shared_ptr<IQuest>> {};
// The seaport character's ready-order attention was tapped: the character's view and the order
// that can be completed.
class SignalOnCharacterReadySeaportAttentionTap
    : public signals::Signal<IMapCharacterView*, std::shared_ptr<ShipOrder>> {};
// The speech dialog attention over a map object was tapped: its model.
class SignalOnDialogBuildingAttentionTap : public signals::Signal<std::shared_ptr<IMapObject>> {};

// A generator (house, character or flora) checked whether its wishes are ripe: its new snapshot.
class SignalOnSeedWishesTimerChange : public signals::Signal<WishesTimerData> {};
// A bubble began to show Generator or Booster over the map object of this map id: its wish count
// is to be shown again.
class SignalRefreshWishNumber : public signals::Signal<int> {};

}  // namespace fd
