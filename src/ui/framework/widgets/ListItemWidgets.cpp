/*
 * Views for items of pooled lists, which show what their owner passes in and turn long presses and
 * pointer events into signals of their own. An update first removes what the previous use left,
 * then sets the icon and the state marks. Restore clears the icon and the outside listeners, while
 * the connection to the long-press trigger made in Awake stays, so a reused item still reports
 * presses. Parts that are not assigned are skipped throughout.
 */
#include "ui/framework/widgets/ListItemWidgets.h"

#include <stdexcept>
#include <string>

#include "city/mapobjects/Product.h"
#include "core/input/LongPressTriggerBase.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

void SetText(const engine::ObjectRef<ui::Label>& label, int value) {
    if (ui::Label* target = label.Get()) {
        target->SetText(std::to_string(value));
    }
}

// Switches the label's whole object, so anything placed under it is shown or hidden too.
void SetLabelActive(const engine::ObjectRef<ui::Label>& label, bool active) {
    if (ui::Label* target = label.Get()) {
        target->GetGameObject().SetActive(active);
    }
}

}  // namespace

// --- MergeableItem ---

MergeableItem::MergeableItem(const MergeableItem& other)
    : CloneableComponent(other),
      IPoolable(other),
      ui::IPointerDownHandler(other),
      ui::IPointerUpHandler(other),
      parts(other.parts),
      _lockedColor(other._lockedColor),
      _currentColor(other._currentColor) {}

MergeableItem::~MergeableItem() = default;

// Only the parts are remapped. The spawned icon is not taken over by the copy constructor, so a
// clone starts without one and cannot destroy the source's.
void MergeableItem::OnCloned(const engine::CloneMap& clones) {
    parts.itemIcon = clones.Remap(parts.itemIcon);
    parts.itemBackImage = clones.Remap(parts.itemBackImage);
    parts.activeFrame = clones.Remap(parts.activeFrame);
    parts.specialArrowActiveImage = clones.Remap(parts.specialArrowActiveImage);
    parts.mapCounterActive = clones.Remap(parts.mapCounterActive);
    parts.specialArrowInactiveImage = clones.Remap(parts.specialArrowInactiveImage);
    parts.mapCounterInactive = clones.Remap(parts.mapCounterInactive);
}

void MergeableItem::Awake() {
    if (auto* trigger = GetGameObject().GetComponent<LongPressTriggerBase>()) {
        // The trigger's event is passed on with this item as the argument, so one listener can
        // serve many items.
        m_longPress = trigger->onLongPress.AddListener([this] { OnLongPress.Dispatch(this); });
    }
}

void MergeableItem::OnPointerDown(const ui::PointerEventData& /*data*/) {
    SignalOnPointerDown.Dispatch();
}

void MergeableItem::OnPointerUp(const ui::PointerEventData& /*data*/) {
    SignalOnPointerUp.Dispatch();
}

// Does nothing visible when no icon was spawned, so every update and Restore can call it
// unconditionally.
void MergeableItem::DropSpawned() {
    if (engine::GameObject* spawned = m_spawned.Get()) {
        // Hidden before it is handed over for destruction, so it does not show beside its
        // replacement even if it is removed later.
        spawned->SetActive(false);
        engine::Destroy(spawned);
    }
    m_spawned.Reset();
}

void MergeableItem::UpdateProductView(std::optional<ui::Sprite> sprite, int count, bool discovered,
                                      bool current, bool arrow) {
    DropSpawned();
    if (ui::Image* icon = parts.itemIcon.Get()) {
        icon->SetSprite(std::move(sprite));
        // The template overload switches the image off, so a reused item has to switch it on again
        // to show a sprite.
        icon->SetEnabled(true);
    }
    ShowState(count, discovered, current, arrow);
}

void MergeableItem::UpdateProductView(const engine::GameObject& iconTemplate, int count, bool discovered,
                                      bool current, bool arrow) {
    DropSpawned();
    if (ui::Image* icon = parts.itemIcon.Get()) {
        // Only the image component is disabled. Its object must stay active because it becomes the
        // parent of the spawned icon, which would be hidden along with it.
        icon->SetEnabled(false);
        m_spawned = engine::Instantiate(iconTemplate, &icon->GetGameObject());
    }
    ShowState(count, discovered, current, arrow);
}

void MergeableItem::ShowState(int count, bool discovered, bool current, bool arrow) const {
    // Both counters get the number, and the branches below decide which of them is seen.
    SetText(parts.mapCounterActive, count);
    SetText(parts.mapCounterInactive, count);
    if (discovered) {
        SetLabelActive(parts.mapCounterActive, true);
        SetActive(parts.specialArrowActiveImage, arrow);
        SetLabelActive(parts.mapCounterInactive, false);
        SetActive(parts.specialArrowInactiveImage, false);
    } else {
        if (ui::Image* back = parts.itemBackImage.Get()) {
            back->SetColor(_lockedColor);
        }
        if (ui::Image* icon = parts.itemIcon.Get()) {
            icon->SetColor(_lockedColor);
        }
        SetActive(parts.activeFrame, false);
        SetActive(parts.specialArrowActiveImage, false);
        SetLabelActive(parts.mapCounterActive, false);
        SetActive(parts.specialArrowInactiveImage, arrow);
        SetLabelActive(parts.mapCounterInactive, true);
    }
    // Runs after the locked branch so that it wins over it. With discovered false, current true
    // and arrow true, the back ends in _currentColor, the icon keeps _lockedColor, the inactive
    // arrow and counter show, and the frame, switched off above, comes on again.
    if (current) {
        if (ui::Image* back = parts.itemBackImage.Get()) {
            back->SetColor(_currentColor);
        }
    }
    SetActive(parts.activeFrame, current);
}

// Listeners are dropped so that the next user of the pooled item does not trigger the previous
// user's handlers. The retained flag is left to Retain and Release.
void MergeableItem::Restore() {
    if (ui::Image* icon = parts.itemIcon.Get()) {
        icon->SetSprite(std::nullopt);
    }
    DropSpawned();
    OnLongPress.RemoveAllListeners();
    SignalOnPointerDown.RemoveAllListeners();
    SignalOnPointerUp.RemoveAllListeners();
}

// --- ProductItem ---

ProductItem::ProductItem(const ProductItem& other)
    : CloneableComponent(other),
      IPoolable(other),
      ui::IPointerDownHandler(other),
      ui::IPointerUpHandler(other),
      parts(other.parts),
      readyBack(other.readyBack),
      readyInnerBack(other.readyInnerBack),
      notReadyBack(other.notReadyBack),
      notReadyInnerBack(other.notReadyInnerBack) {}

ProductItem::~ProductItem() = default;

void ProductItem::OnCloned(const engine::CloneMap& clones) {
    parts.productIcon = clones.Remap(parts.productIcon);
    parts.checkMark = clones.Remap(parts.checkMark);
    parts.productBackImage = clones.Remap(parts.productBackImage);
    parts.productInnerBackImage = clones.Remap(parts.productInnerBackImage);
}

void ProductItem::Awake() {
    if (auto* trigger = GetGameObject().GetComponent<LongPressTriggerBase>()) {
        // Goes through LongPress and not straight to the signal, so a press from the trigger also
        // shows the check mark.
        m_longPress = trigger->onLongPress.AddListener([this] { LongPress(); });
    }
}

void ProductItem::SetProduct(const std::shared_ptr<fd::Product>& product,
                             const std::optional<ui::Sprite>& icon) {
    // Both arguments are checked before anything is stored, so a throw leaves the former product
    // and icon together.
    if (product == nullptr) {
        throw std::invalid_argument("product");
    }
    if (!icon.has_value()) {
        throw std::invalid_argument("icon");
    }
    m_product = product;
    if (ui::Image* image = parts.productIcon.Get()) {
        image->SetSprite(icon);
    }
}

// The outer and inner backs are switched as a pair from one flag. A sprite that was never set is
// passed on as an empty optional.
void ProductItem::SetProductBack(bool ready) {
    if (ui::Image* back = parts.productBackImage.Get()) {
        back->SetSprite(ready ? readyBack : notReadyBack);
    }
    if (ui::Image* inner = parts.productInnerBackImage.Get()) {
        inner->SetSprite(ready ? readyInnerBack : notReadyInnerBack);
    }
}

void ProductItem::LongPress() {
    OnLongPress.Dispatch(this);
    SetActive(parts.checkMark, true);
}

void ProductItem::OnPointerDown(const ui::PointerEventData& /*data*/) {
    SignalOnPointerDown.Dispatch();
}

void ProductItem::OnPointerUp(const ui::PointerEventData& /*data*/) {
    SignalOnPointerUp.Dispatch();
    // Hides the mark on every release, whether or not the press lasted long enough to show it.
    SetActive(parts.checkMark, false);
}

void ProductItem::Restore() {
    // The item may go back to its pool while still pressed, so the mark is hidden here without
    // waiting for a pointer up.
    SetActive(parts.checkMark, false);
    if (ui::Image* image = parts.productIcon.Get()) {
        image->SetSprite(std::nullopt);
    }
    OnLongPress.RemoveAllListeners();
    SignalOnPointerDown.RemoveAllListeners();
    SignalOnPointerUp.RemoveAllListeners();
}

}  // namespace fd
