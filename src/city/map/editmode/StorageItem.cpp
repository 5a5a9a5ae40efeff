/*
 * Lets a building leave the storage list by a button press or an upward drag. UpdateItem binds a
 * pooled item to a building and its list; the drag handlers pass their events on to that list, and
 * OnDrag also tests for the upward gesture; both ways end in Buy. OnPush releases the binding and
 * the listeners, so a reused item needs UpdateItem and a new listener.
 */
#include "city/map/editmode/StorageItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"

namespace fd {
namespace {

template <typename T>
T* ItemPart(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// A tuning field added to the class has to be copied here too, or copies of the template fall back
// to its default.
StorageItem::StorageItem(const StorageItem& other)
    : CloneableComponent(other),
      ui::IBeginDragHandler(other),
      ui::IDragHandler(other),
      ui::IEndDragHandler(other),
      _minDragLengthForBuying(other._minDragLengthForBuying),
      _dragAngleForBuying(other._dragAngleForBuying) {}

void StorageItem::UpdateItem(const IIconProvider* iconProvider, ui::ScrollRect* scroll,
                             std::shared_ptr<IMapObject> currentMapObject) {
    m_scroll = engine::ObjectRef<ui::ScrollRect>(scroll);
    m_mapObject = std::move(currentMapObject);
    if (m_mapObject == nullptr) {
        return;
    }
    if (auto* icon = ItemPart<ui::Image>(GetGameObject(), kIcon)) {
        const ui::Sprite* sprite =
            iconProvider != nullptr ? iconProvider->GetBuildingSprite(m_mapObject->Id()) : nullptr;
        if (sprite != nullptr) {
            icon->SetSprite(*sprite);
        }
    }
    if (auto* title = ItemPart<ui::Label>(GetGameObject(), kTitle)) {
        title->SetText(m_mapObject->BalanceName());
    }
}

void StorageItem::OnBeginDrag(const ui::PointerEventData& data) {
    IsDragNow = true;
    m_lastPointer = data.position;
    if (ui::ScrollRect* scroll = Scroll()) {
        scroll->OnBeginDrag(data);
    }
}

void StorageItem::OnDrag(const ui::PointerEventData& data) {
    m_lastPointer = data.position;
    if (ui::ScrollRect* scroll = Scroll()) {
        scroll->OnDrag(data);
    }
    const engine::Vector2 drag = data.position - data.pressPosition;
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // Short drags leave here, which also keeps a zero length out of the division below as long as
    // the threshold is not negative.
    if (length <= _minDragLengthForBuying) {
        return;
    }
    // The angle between the drag and straight up (0, 1).
    const float degrees =
        std::acos(std::clamp(drag.y / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // A drag of (30, 40) is 50 long and acos(40 / 50) is about 37 degrees, so with the default
    // limits it buys; (50, 10) is about 79 degrees off and just scrolls. The clamp keeps rounding
    // from pushing the ratio past 1, where acos gives NaN.
    if (degrees < _dragAngleForBuying) {
        Buy();
    }
}

void StorageItem::OnEndDrag(const ui::PointerEventData& data) {
    if (ui::ScrollRect* scroll = Scroll()) {
        scroll->OnEndDrag(data);
    }
}

void StorageItem::OnPop() {
    GameObjectPullable::OnPop();
    IsDragNow = false;
}

void StorageItem::OnPush() {
    m_onBuy.RemoveAllListeners();
    m_mapObject.reset();
    m_scroll = engine::ObjectRef<ui::ScrollRect>();
    // UpdateItem leaves the icon alone when it finds no sprite, so the old one has to go here.
    if (auto* icon = ItemPart<ui::Image>(GetGameObject(), kIcon)) {
        icon->SetSprite(std::nullopt);
    }
    GameObjectPullable::OnPush();
}

void StorageItem::OnEnable() {
    m_click.Disconnect();
    if (auto* button = ItemPart<ui::Button>(GetGameObject(), kBuyButton)) {
        m_click = button->OnClick().AddListener([this]() { Buy(); });
    }
}

void StorageItem::OnDisable() {
    m_click.Disconnect();
}

void StorageItem::Buy() {
    // Listeners run first, while the item is not yet hidden and a drag still reads as IsDragNow.
    m_onBuy.Dispatch(*this);
    IsDragNow = false;
    GetGameObject().SetActive(false);
}

}  // namespace fd
