#pragma once

#include <memory>

#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IProduceSlot;
class MapObjectView;

// The icon over a producing building for one product whose production has finished, as the
// ready-products component of the building's view places, fills and removes it: it stands for the
// ready slots of that product ("x" and their number while there are more than one), and a tap hands
// the ready slot with the least time left to its listener. Main thread only.
class IReadyProductView {
public:
    IReadyProductView() = default;
    IReadyProductView(const IReadyProductView&) = default;
    IReadyProductView& operator=(const IReadyProductView&) = delete;
    virtual ~IReadyProductView() = default;

    // Raised on a tap: the product, its slot with the least time left and the building's view.
    using SlotClickEvent = signals::Signal<int, std::shared_ptr<IProduceSlot>, MapObjectView*>;
    // Raised when the last slot went: the product.
    using EmptyEvent = signals::Signal<int>;
    virtual SlotClickEvent& OnProduceSlotClick() = 0;
    virtual EmptyEvent& OnBecameEmpty() = 0;

    // The first ready slot of the product on the building at `position`; the count stays hidden.
    virtual void AddFirstProduceSlot(MapObjectView* targetView, const std::shared_ptr<IProduceSlot>& slot,
                                     Vector3F position) = 0;
    virtual void AddProduceSlot(const std::shared_ptr<IProduceSlot>& slot) = 0;
    virtual void Remove(const std::shared_ptr<IProduceSlot>& slot) = 0;
    // Shows a copy of the product's icon template.
    virtual void SetIcon(const engine::GameObject& iconTemplate) = 0;
    virtual void SetPosition(Vector3F position) = 0;
    // The endless floating motion.
    virtual void PlayAnimation() = 0;
    virtual void SwitchVisibleState(bool visible) = 0;
    virtual void SetCount(bool needShowCount) = 0;
};

}  // namespace fd
