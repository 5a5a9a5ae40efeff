/*
 * Gives a production panel's logic access to its parts and keeps the row of slot views. Parts are
 * looked up by path on each call and not cached, so a renamed or missing part shows up as null
 * from a getter and as no effect from a setter. The slot views are held as plain pointers that are
 * not owned here: a view must leave the list before it is destroyed.
 */
#include "ui/panels/ProductionPanelView.h"

#include <string>

#include "city/mapobjects/production/IProduceSlot.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableItem.h"
#include "ui/panels/ProduceSlotInterfaces.h"
#include "ui/panels/items/BuildingHeaderViews.h"

namespace fd {

engine::GameObject* ProductionPanelView::Part(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

DragReceiver* ProductionPanelView::GetDragReceiver() const {
    engine::GameObject* area = Part(kDropArea);
    return area != nullptr ? area->GetComponent<DragReceiver>() : nullptr;
}

// Switches the image's ray-cast flag, not the object, so the area stays active and its
// DragReceiver can still be found.
void ProductionPanelView::SetDragReceiverActive(bool active) {
    if (engine::GameObject* area = Part(kDropArea)) {
        if (auto* image = area->GetComponent<ui::Image>()) {
            image->SetRaycastTarget(active);
        }
    }
}

bool ProductionPanelView::IsDragReceiverActive() const {
    engine::GameObject* area = Part(kDropArea);
    const auto* image = area != nullptr ? area->GetComponent<ui::Image>() : nullptr;
    return image != nullptr && image->RaycastTarget();
}

void ProductionPanelView::ShowProductionQueueFullMessage(bool active) {
    if (engine::GameObject* message = Part(kQueueFullMessage)) {
        message->SetActive(active);
    }
}

bool ProductionPanelView::IsProductionQueueFullMessageShown() const {
    const engine::GameObject* message = Part(kQueueFullMessage);
    // Tells the message's own flag, which can be true while a parent is inactive.
    return message != nullptr && message->ActiveSelf();
}

void ProductionPanelView::SetAvailableProductsBg(int count) {
    if (engine::GameObject* arrow = Part(kRightArrow)) {
        // The arrow shows from the fourth product on: off at 3, on at 4.
        arrow->SetActive(count > 3);
    }
}

engine::GameObject* ProductionPanelView::SlotViewsParent() const {
    return Part(kSlotViews);
}

// The view joins the list even when the parent is missing; it is then only named.
void ProductionPanelView::AddProductionSlot(IProduceSlotView& slotView) {
    _produceSlotViews.push_back(&slotView);
    engine::GameObject& object = slotView.SlotObject();
    if (engine::GameObject* parent = SlotViewsParent()) {
        object.SetParent(parent, false);
    }
    // The place counts from zero and is appended to the present name: a third view called "Slot"
    // becomes "Slot2". The view is already in the list, hence the minus one.
    object.SetName(object.Name() + std::to_string(_produceSlotViews.size() - 1));
}

IProduceSlotView* ProductionPanelView::FirstSlotView() const {
    IProduceSlotView* first = nullptr;
    float least = 0.0f;
    for (IProduceSlotView* view : _produceSlotViews) {
        const std::shared_ptr<IProduceSlot>& slot = view->ProduceSlot();
        // Empty slots, slots without a recipe and finished ones are passed over; the null test
        // must come first.
        if (slot == nullptr || slot->ItemDataIsProducing() == nullptr || slot->IsFinishedProduce()) {
            continue;
        }
        // The first candidate is taken whatever its time, so the starting value of least never
        // competes. With times 30, 12 and 12 the second view wins, as an equal time doesn't
        // replace it.
        if (first == nullptr || slot->CurrentProducingTime() < least) {
            first = view;
            least = slot->CurrentProducingTime();
        }
    }
    return first;
}

ui::Button* ProductionPanelView::AddNewSlotButton() const {
    engine::GameObject* button = Part(kAddNewSlotButton);
    return button != nullptr ? button->GetComponent<ui::Button>() : nullptr;
}

ui::Button* ProductionPanelView::BuyNewSlotButton() const {
    engine::GameObject* button = Part(kBuyNewSlotButton);
    return button != nullptr ? button->GetComponent<ui::Button>() : nullptr;
}

ui::Label* ProductionPanelView::SkipSlotPrice() const {
    engine::GameObject* label = Part(kSkipSlotPrice);
    // Unlike the buttons, the label may sit on a child of the named object.
    return label != nullptr ? label->GetComponentInChildren<ui::Label>(true) : nullptr;
}

BuildingUpgradeButtonView* ProductionPanelView::UpgradeButton() const {
    engine::GameObject* object = Part(kUpgradeButton);
    return object != nullptr ? object->GetComponent<BuildingUpgradeButtonView>() : nullptr;
}

BuildingNameInfoPanelView* ProductionPanelView::HeaderPanel() const {
    engine::GameObject* object = Part(kHeaderPanel);
    return object != nullptr ? object->GetComponent<BuildingNameInfoPanelView>() : nullptr;
}

}  // namespace fd
