/*
 * Drives the widgets of the upgrade panel by looking them up by name under the panel's object on
 * each call, so no widget pointer is kept between calls. Show() connects the drop area to
 * ObjectReceived(), which passes upgrade cards on through ItemReceived, and Hide() cuts that
 * connection. The setters write straight into labels, images and objects, and the read-back
 * methods take their answer from the same widgets, not from a stored copy. A part that is not
 * found makes a setter do nothing and a getter return null, empty or false.
 */
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableItem.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"

namespace fd {

// Old connections are dropped before new ones are made, so calling Show() twice without Hide()
// still raises ItemReceived once per drop. A panel without a drop area still shows, but receives
// no cards.
void UpgradeWithProductsPanelView::Show() {
    BuildingPanelView<>::Show();
    m_receiver.DisconnectAll();
    if (DragReceiver* receiver = GetDragReceiver()) {
        m_receiver += receiver->jSignalOnDragObjectPutted.AddListener(
            [this](IDraggableItem* item, DragReceiver* /*sender*/) { ObjectReceived(item); });
        // Entering and leaving the area change nothing here.
        m_receiver += receiver->jSignalOnDragObjectEnter.AddListener([](IDraggableItem*, DragReceiver*) {});
        m_receiver += receiver->jSignalOnDragObjectExit.AddListener([](IDraggableItem*, DragReceiver*) {});
    }
}

void UpgradeWithProductsPanelView::Hide() {
    BuildingPanelView<>::Hide();
    m_receiver.DisconnectAll();
}

// The cast filters what may be dropped: another kind of draggable, or a null item, gives null and
// is ignored without a signal.
void UpgradeWithProductsPanelView::ObjectReceived(IDraggableItem* item) {
    if (auto* card = dynamic_cast<DraggableUpgradeItem*>(item)) {
        ItemReceived.Dispatch(card);
    }
}

// Walks two levels, the slots and then the direct children of each, so the cards come in slot
// order. Empty slots add nothing: slots holding 1, 0 and 2 cards give three entries, and an index
// in the result is therefore not a slot number. The pointers are borrowed from the scene and
// should not be kept once the cards may be destroyed.
std::vector<DraggableUpgradeItem*> UpgradeWithProductsPanelView::UpgradeItems() const {
    std::vector<DraggableUpgradeItem*> cards;
    engine::GameObject* slots = ui::FindDescendant(GetGameObject(), kSlots);
    if (slots == nullptr) {
        return cards;
    }
    for (std::size_t slot = 0; slot < slots->ChildCount(); ++slot) {
        const engine::GameObject& holder = slots->GetChild(slot);
        for (std::size_t child = 0; child < holder.ChildCount(); ++child) {
            if (auto* card = holder.GetChild(child).GetComponent<DraggableUpgradeItem>()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

DragReceiver* UpgradeWithProductsPanelView::GetDragReceiver() const {
    engine::GameObject* area = ui::FindDescendant(GetGameObject(), kDropArea);
    return area != nullptr ? area->GetComponent<DragReceiver>() : nullptr;
}

ui::Image* UpgradeWithProductsPanelView::DragReceiverImage() const {
    engine::GameObject* area = ui::FindDescendant(GetGameObject(), kDropArea);
    return area != nullptr ? area->GetComponent<ui::Image>() : nullptr;
}

SpecialItemsTooltip* UpgradeWithProductsPanelView::ProductGoToTooltip() const {
    engine::GameObject* tooltip = ui::FindDescendant(GetGameObject(), kTooltip);
    return tooltip != nullptr ? tooltip->GetComponent<SpecialItemsTooltip>() : nullptr;
}

engine::GameObject* UpgradeWithProductsPanelView::SupplyInfoPanel() const {
    return ui::FindDescendant(GetGameObject(), kSupplyInfo);
}

ui::Button* UpgradeWithProductsPanelView::CloseButton() const {
    engine::GameObject* button = ui::FindDescendant(GetGameObject(), kCloseButton);
    return button != nullptr ? button->GetComponent<ui::Button>() : nullptr;
}

void UpgradeWithProductsPanelView::SetText(std::string_view path, const std::string& text) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

// Showing the line again looks it up while it is inactive, so the lookup has to reach inactive
// objects as well.
void UpgradeWithProductsPanelView::NeedToShowRewards(bool shown) {
    if (engine::GameObject* rewards = ui::FindDescendant(GetGameObject(), kRewards)) {
        rewards->SetActive(shown);
    }
}

void UpgradeWithProductsPanelView::PanelTitle(const std::string& title) {
    SetText(kBuildingName, title);
}

// The text goes to the label unchanged, so a leading plus sign has to come from the caller.
void UpgradeWithProductsPanelView::NewPopulationCount(const std::string& text) {
    SetText(kRewardAmount, text);
}

void UpgradeWithProductsPanelView::EnableLanternsCounter(bool enable) {
    if (engine::GameObject* lantern = ui::FindDescendant(GetGameObject(), kLantern)) {
        lantern->SetActive(enable);
    }
}

// Writes the number whether or not the counter is active, so it can be set before
// EnableLanternsCounter(true).
void UpgradeWithProductsPanelView::SetBrickAmount(int amount) {
    SetText(kLanternAmount, std::to_string(amount));
}

// The icon is matched on the exact type: a class derived from a listed one gets the default icon
// unless it has its own entry.
void UpgradeWithProductsPanelView::SetIcon(std::type_index type) {
    if (engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kRewardIcon)) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            image->SetSprite(_upgradeRewardIcons.GetIcon(type));
        }
    }
}

// The bar and the label are updated independently, so one works without the other. The share is
// not clamped here: the caller keeps it within 0..1, as 1.2 would read "120%".
void UpgradeWithProductsPanelView::SetProgressBarValue(float share) {
    if (engine::GameObject* bar = ui::FindDescendant(GetGameObject(), kProgressBar)) {
        if (auto* slider = bar->GetComponent<ui::Slider>()) {
            slider->SetValue(share);
        }
    }
    // Halves go to the even neighbour (0.125 reads 12%, 0.375 38%).
    const long percent = std::lrint(static_cast<double>(share) * 100.0);
    SetText(kProgressText, std::to_string(percent) + "%");
}

std::string UpgradeWithProductsPanelView::ProgressText() const {
    engine::GameObject* text = ui::FindDescendant(GetGameObject(), kProgressText);
    return text != nullptr ? ui::ShownText(*text) : std::string();
}

std::string UpgradeWithProductsPanelView::RewardText() const {
    engine::GameObject* text = ui::FindDescendant(GetGameObject(), kRewardAmount);
    return text != nullptr ? ui::ShownText(*text) : std::string();
}

// Tests the object's own active flag, so it can be true while a parent is inactive.
bool UpgradeWithProductsPanelView::RewardsShown() const {
    engine::GameObject* rewards = ui::FindDescendant(GetGameObject(), kRewards);
    return rewards != nullptr && rewards->ActiveSelf();
}

}  // namespace fd
