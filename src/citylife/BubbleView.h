#pragma once

#include <vector>

#include "citylife/IBubbleService.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd {

// A gift bubble on the map, as far as the code built so far uses it: the buildings it holds and
// whether it is seen (its object active).
class BubbleView : public engine::CloneableComponent<BubbleView> {
public:
    BubbleView() = default;
    BubbleView(const BubbleView& other) : CloneableComponent(other), GiftBuildings(other.GiftBuildings) {}

    std::vector<BubbleBuildingData> GiftBuildings;

    void SetVisible(bool visible);
    bool IsVisible() const;
};

// A bubble view was added to the map or updated on it.
class SignalBubbleViewAdded : public signals::Signal<BubbleView*> {};

}  // namespace fd
