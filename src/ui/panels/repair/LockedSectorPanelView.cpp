/*
 * Turns slot releases into drops on one sector, and looks up the panel's parts by name on each
 * call instead of keeping pointers to them. Show wires the cards then under the slots to
 * SlotReleased, which casts a ray from the release point and hands a matching sector to
 * DropOnSector, which raises ItemReceived. SetTargetSector has to come before a release can count,
 * since without a live sector each release is ignored. Hide drops the wiring.
 */
#include "ui/panels/repair/LockedSectorPanelView.h"

#include <span>

#include "core/input/InputTools.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

void LockedSectorPanelView::Initialize(const std::any& targetView) {
    PanelView::Initialize(targetView);
    if (engine::GameObject* title = ui::FindDescendant(GetGameObject(), kTitle)) {
        if (auto* label = title->GetComponent<ui::Label>()) {
            label->SetText("LOCKED_SECTOR");
        }
    }
}

// Old connections go first, so a second Show without a Hide does not make one release fire twice.
// The cards are read once here: one placed under the slots later is not heard until the next Show.
void LockedSectorPanelView::Show() {
    PanelView::Show();
    m_slots.DisconnectAll();
    for (DraggableUpgradeItem* slot : UpgradeItems()) {
        m_slots += slot->OnItemUpReturnsDraggableSignal.AddListener(
            [this](DraggableUpgradeItem* released) { SlotReleased(released); });
    }
}

void LockedSectorPanelView::Hide() {
    PanelView::Hide();
    m_slots.DisconnectAll();
}

void LockedSectorPanelView::SetTargetSector(LockedSectorView* sector) {
    m_sector = engine::ObjectRef<LockedSectorView>(sector);
}

void LockedSectorPanelView::SlotReleased(DraggableUpgradeItem* slot) {
    if (slot == nullptr || m_sector.Get() == nullptr) {
        return;
    }
    const int layer = input::LayerMask::NameToLayer(std::string(kLockedLayer));
    // A negative layer cannot become a mask: the shift below would be undefined.
    if (layer < 0) {
        return;
    }
    // A finger lifted off the screen has left no position behind: the slot's drag kept where it
    // was let go. A slot released without a drag (a click) is over the panel, not the map.
    if (!slot->DidStartDrag()) {
        return;
    }
    const engine::Vector2 at = slot->LastPointer();
    InputTools tools;
    std::span<const input::RaycastHit> hits;
    // The mask has a single bit, so layer 9 would give 1 << 9 = 512 and leave out colliders on
    // other layers.
    const int count = tools.RaycastScene(engine::Vector3{at.x, at.y, 0.0f}, hits, 1 << layer);
    for (int index = 0; index < count; ++index) {
        const input::Collider* collider = hits[static_cast<std::size_t>(index)].collider;
        if (collider == nullptr || !collider->HasGameObject()) {
            continue;
        }
        // The collider may sit on a child of the sector, so the search climbs the parents. A hit
        // on another sector does not end the loop, as the panel's own may come later.
        const LockedSectorView* hit = collider->GetGameObject().GetComponentInParent<LockedSectorView>(true);
        if (hit != nullptr && hit == m_sector.Get()) {
            DropOnSector(slot, hit);
            return;
        }
    }
}

void LockedSectorPanelView::DropOnSector(DraggableUpgradeItem* slot, const LockedSectorView* hit) {
    if (slot == nullptr || hit == nullptr || hit != m_sector.Get()) {
        return;
    }
    // The card goes back before the signal, so listeners do not find it at the drop point.
    slot->SetParentAndPosition();
    ItemReceived.Dispatch(slot);
}

std::vector<DraggableUpgradeItem*> LockedSectorPanelView::UpgradeItems() const {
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

ui::Image* LockedSectorPanelView::DragReceiverImage() const {
    engine::GameObject* area = ui::FindDescendant(GetGameObject(), kDropArea);
    return area != nullptr ? area->GetComponent<ui::Image>() : nullptr;
}

SpecialItemsTooltip* LockedSectorPanelView::ProductGoToTooltip() const {
    engine::GameObject* tooltip = ui::FindDescendant(GetGameObject(), kTooltip);
    return tooltip != nullptr ? tooltip->GetComponent<SpecialItemsTooltip>() : nullptr;
}

std::string LockedSectorPanelView::Title() const {
    engine::GameObject* title = ui::FindDescendant(GetGameObject(), kTitle);
    return title != nullptr ? ui::ShownText(*title) : std::string();
}

}  // namespace fd
