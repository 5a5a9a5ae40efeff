#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/Id.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class Product;
class IHappinessData;

// The signals of the player's wallet and warehouse: amounts after a change, and what changed.

// The new soft currency amount.
class SignalOnSoftCurrencyStateChanged : public signals::Signal<int> {};
// The new hard currency amount.
class SignalOnHardCurrencyStateChanged : public signals::Signal<int> {};
// The new gold amount.
class SignalOnGoldCurrencyStateChanged : public signals::Signal<int> {};
// The new bricks amount.
class SignalOnBricksCurrencyStateChanged : public signals::Signal<int> {};
// The new energy amount.
class SignalOnEnergyCurrencyStateChanged : public signals::Signal<int> {};
// The new number of available workers.
class SignalOnAvailableWorkersCurrencyStateChanged : public signals::Signal<int> {};
// The new maximum number of workers.
class SignalOnMaxWorkersCurrencyStateChanged : public signals::Signal<int> {};
// The new gems amount.
class SignalOnQueltGemsStateChanged : public signals::Signal<int> {};
// The hard currency just spent.
class SignalOnHardCurrencyConsumed : public signals::Signal<int> {};
// The signed change of a currency (negative when spent) and the currency.
class SignalOnCurrencyStateChanged : public signals::Signal<int, PriceType> {};
// The whole warehouse stock after a change: product id -> amount, in the wallet's order.
class SignalOnProductsStateChanged : public signals::Signal<std::vector<std::pair<int, int>>> {};
// The warehouse contents changed.
class SignalWarehouseProductsAmountChanged : public signals::Signal<> {};
// The locked sectors should refresh their highlight.
class SignalUpdateLockedSectorHighlight : public signals::Signal<> {};
// The locked sectors should highlight the debris they need.
class SignalHighlightDebrisNeededForLockedSector : public signals::Signal<> {};
// Gems were dropped to the player.
class SignalOnQueltGemsDropped : public signals::Signal<int> {};
// Spent products fly from this world position.
class StartSpentProductsAnimationSignal
    : public signals::Signal<Vector3F, std::unordered_map<Id<Product>, int>> {};
// The HUD counters refresh from the wallet (no arguments: they read the balance).
class SignalSoftCurrencyUpdate : public signals::Signal<> {};
class SignalHardCurrencyUpdate : public signals::Signal<> {};
class SignalGoldCurrencyUpdate : public signals::Signal<> {};
class SignalBrickCurrencyUpdate : public signals::Signal<> {};
// The energy amount changed; the energy service restarts or stops its regeneration on it.
class SignalEnergyCurrencyUpdate : public signals::Signal<> {};
class SignalWorksUpdate : public signals::Signal<> {};
// The energy capacity changed.
class SignalEnergyCapacityUpdate : public signals::Signal<> {};
// The population counters should refresh.
class SignalPopulationUpdate : public signals::Signal<> {};
// The player reached a new level (after the server confirmed it).
class UserLevelUpSignal : public signals::Signal<> {};
// The population satisfaction changed.
class UpdatePopulationSatisfactionSignal : public signals::Signal<std::shared_ptr<IHappinessData>> {};

}  // namespace fd
