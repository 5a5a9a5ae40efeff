#pragma once

#include <memory>
#include <string_view>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::ui {
class ScrollRect;
}

namespace fd {

class IIconProvider;
class IMapObject;

// One stored building in the editor panel's list. Its parts, found by name: the image "Icon", the
// label "Title" and the button "BuyButton", which takes the building out of the storage (a press
// that turns into a drag is no click). Drags of the
// item scroll the list; an upward drag longer than `_minDragLengthForBuying` screen units, within
// `_dragAngleForBuying` degrees of straight up, takes the building out as well, at the finger's
// position. Taking it out raises SignalOnBuyBuilding and hides the item. Returned to its pool it
// drops its listeners, its building and its icon. Main thread only.
class StorageItem final : public engine::CloneableComponent<StorageItem, GameObjectPullable>,
                          public ui::IBeginDragHandler,
                          public ui::IDragHandler,
                          public ui::IEndDragHandler {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kBuyButton = "BuyButton";

    StorageItem() = default;
    // A copy keeps the editor-set values, not the building, the list or the listeners.
    StorageItem(const StorageItem& other);

    float _minDragLengthForBuying = 30.0f;
    float _dragAngleForBuying = 70.0f;
    bool IsDragNow = false;

    // Shows the building and remembers the list whose scrolling the item's drags drive.
    void UpdateItem(const IIconProvider* iconProvider, ui::ScrollRect* scroll,
                    std::shared_ptr<IMapObject> currentMapObject);
    const std::shared_ptr<IMapObject>& CurrentMapObject() const { return m_mapObject; }
    // Where the pointer was at the item's last drag event (screen pixels).
    engine::Vector2 LastPointerPosition() const { return m_lastPointer; }

    signals::Signal<StorageItem&>& SignalOnBuyBuilding() { return m_onBuy; }

    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

    void OnPop() override;
    void OnPush() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Buy();
    ui::ScrollRect* Scroll() const { return m_scroll.Get(); }

    std::shared_ptr<IMapObject> m_mapObject;
    engine::ObjectRef<ui::ScrollRect> m_scroll;
    engine::Vector2 m_lastPointer;
    signals::Signal<StorageItem&> m_onBuy;
    signals::ScopedConnection m_click;
};

}  // namespace fd
