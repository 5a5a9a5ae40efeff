#pragma once

#include <optional>

#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd {

// The elements of the HUD's balance panel.
enum class BalancePanelElement : int {
    Experience = 0,
    Warehouse = 1,
    Population = 2,
    Tent = 3,
    SoftCurrency = 4,
    HardCurrency = 5,
    KeyCurrency = 6,
    ResourcesCurrency = 7,
    AllElements = 8,
    EnergyCurrency = 9,
    Workers = 10,
    Bricks = 11,
};

// A preview counter on one balance element: the value shown beside the element (a cost is
// negative), the price it stands for (resources and bricks) and whether it is compared with what
// the player has.
struct CounterInfo {
    BalancePanelElement ElementType = BalancePanelElement::Experience;
    int Value = 0;
    fd::Price Price;
    bool Comparative = false;
};

// Sets a preview counter on the balance panel.
class SetBalanceCounterSignal : public signals::Signal<CounterInfo> {};
// Resets the preview counters (reset values, reset elements).
class ResetBalanceCountersSignal : public signals::Signal<bool, bool> {};
// Shows or hides one balance element.
class SetBalancePanelElementActiveSignal : public signals::Signal<BalancePanelElement, bool> {};
// What placing a building would change on the balance panel: population, free workers,
// experience and price; comparative previews show the change beside the present values.
struct CounterBuildingInfo {
    CounterBuildingInfo() = default;
    CounterBuildingInfo(int population, int experience, const fd::Price& price, int workers, bool comparative)
        : Population(population),
          AvaibleWorkers(workers),
          Experience(experience),
          Price(price.Clone()),
          Comparative(comparative) {}

    int Population = 0;
    int AvaibleWorkers = 0;
    int Experience = 0;
    std::optional<fd::Price> Price;
    bool Comparative = false;
};

// Shows the balance panel's preview of a building.
class SetBalanceCounterInfoSignal : public signals::Signal<CounterBuildingInfo> {};

// The build confirm panel was shown (true) or hidden (false) outside a quick build.
class OnShownBuildConfirmPanelSignal : public signals::Signal<bool> {};

}  // namespace fd
