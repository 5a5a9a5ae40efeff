#pragma once

#include <functional>
#include <memory>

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
};

// Asks the tooltips manager to show the shared product tooltip.
class SignalOnNeedToShowTooltip : public signals::Signal<TooltipData> {};

}  // namespace fd
