#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class Product;
class SpecialItemsTooltip;

// What the shared product tooltip shows.
enum class TooltipType { Simple = 0, ProductItems = 1 };

// A request for a tooltip: the product and amount it tells about (none for a plain message), the
// actions of its buttons, what to do when it shows and hides, and the object it points at (which
// must outlive the tooltip's showing). Every action is optional.
struct TooltipData {
    TooltipType Type = TooltipType::Simple;
    std::shared_ptr<fd::Product> Product;
    int Amount = 0;
    std::function<void()> OnGoToClickAction;
    std::function<void()> OnHideAction;
    engine::GameObject* Anchor = nullptr;
    // Whether the tooltip shows its short form only.
    bool ShowOnlySimpleTool = false;
    // The text of a simple tooltip.
    std::string Message;
    // Run when the tooltip opens (the card it points at draws its selected look).
    std::function<void()> OnShowAction;
    // Asked from the warehouse panel: what refreshes the panel after the tooltip changed the stock,
    // and what closes it.
    bool IsWarehouse = false;
    std::function<void()> OnWareHouseUpdateAction;
    std::function<void()> OnHideWareHouseAction;
    // The price in bricks of the missing amount (shown, with its buy button, when above 0) and
    // what that button does.
    int BricksCost = 0;
    std::function<void()> OnBuyForLanterns;
    std::function<void()> OnBuyClickAction;
    // Handed the product tooltip with buttons once it is filled, so that the requester can adjust
    // its buttons.
    std::function<void(SpecialItemsTooltip&)> DataSpecialItemsTooltip;
};

// Asks the tooltips manager to show a tooltip.
class SignalOnNeedToShowTooltip : public signals::Signal<TooltipData> {};
// Asks the tooltips manager to hide the tooltip it shows.
class SignalOnNeedToHideTooltip : public signals::Signal<> {};
// Locks (true) or unlocks (false) the tooltips manager's tooltips; either way hides what it shows.
class SignalOnNeedToDisableTooltip : public signals::Signal<bool> {};

}  // namespace fd
