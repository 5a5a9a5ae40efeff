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

// What the shared product tooltip shows.
enum class TooltipType { Simple = 0, ProductItems = 1 };

// A request for the shared product tooltip: the product and amount it tells about, the action of
// its go-to button, what to do when it hides, and the object it points at (which must outlive the
// tooltip's showing).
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
};

// Asks the tooltips manager to show the shared product tooltip.
class SignalOnNeedToShowTooltip : public signals::Signal<TooltipData> {};
// Asks the tooltips manager to hide the tooltip it shows.
class SignalOnNeedToHideTooltip : public signals::Signal<> {};

}  // namespace fd
