/*
 * Groups the finished produce slots of a building behind one tappable icon with a counter.
 * AddFirstProduceSlot starts a use by fixing the product id, the building and the position;
 * AddProduceSlot and Remove then change the set, and the last removal raises the became-empty
 * event. A tap does not change the set: it only reports a slot to the listeners. The floating
 * motion works from a stored rest position, which KillTween puts back whenever the motion ends.
 */
#include "ui/hud/worldspace/ReadyProductView.h"

#include <string>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

ReadyProductView::~ReadyProductView() = default;

void ReadyProductView::Inject(ioc::Injector& in) {
    AView::Inject(in);
    in(jTweener);
}

void ReadyProductView::OnDestroy() {
    // The motion moves a child's rectangle, so it is ended before the base class tears the view
    // down.
    KillTween(false);
    AView::OnDestroy();
}

MapObjectLooker* ReadyProductView::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

engine::GameObject* ReadyProductView::ProductRoot() const {
    return ui::FindDescendant(GetGameObject(), kProductRoot);
}

void ReadyProductView::AddFirstProduceSlot(MapObjectView* targetView,
                                           const std::shared_ptr<IProduceSlot>& slot, Vector3F position) {
    // A slot that is null or has no item data leaves the view untouched: no target, no id, no
    // count.
    if (slot == nullptr || slot->ItemDataIsProducing() == nullptr) {
        return;
    }
    // This is the one place the id is set; both events carry it, and slots added later do not
    // change it.
    _productOutComeId = slot->ItemDataIsProducing()->OutcomingProducts();
    _targetView = engine::ObjectRef<MapObjectView>(targetView);
    if (MapObjectLooker* looker = Looker()) {
        looker->Pivot(MapObjectLooker::PivotModes::Random);
        looker->SetTarget(targetView);
    }
    _produceSlots.insert(slot);
    // One slot needs no number, so the text "x1" is written but the label stays hidden.
    SetCount(false);
    SetPosition(position);
}

// The same point serves as the object's position and as the looker's offset, so the two have to be
// changed together.
void ReadyProductView::SetPosition(Vector3F position) {
    const engine::Vector3 point(position.X, position.Y, position.Z);
    GetTransform().SetPosition(point);
    if (MapObjectLooker* looker = Looker()) {
        looker->RandomedOffset(point);
    }
}

void ReadyProductView::AddProduceSlot(const std::shared_ptr<IProduceSlot>& slot) {
    if (slot == nullptr) {
        return;
    }
    // The set holds each slot once, so adding the same one again does not raise the count.
    _produceSlots.insert(slot);
    SetCount(true);
}

void ReadyProductView::SetCount(bool needShowCount) {
    if (engine::GameObject* count = ui::FindDescendant(GetGameObject(), kItemsCount)) {
        if (auto* label = count->GetComponent<ui::Label>()) {
            label->SetText("x" + std::to_string(_produceSlots.size()));
        }
        count->SetActive(needShowCount);
    }
}

std::string ReadyProductView::CountText() const {
    engine::GameObject* count = ui::FindDescendant(GetGameObject(), kItemsCount);
    const auto* label = count != nullptr ? count->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

bool ReadyProductView::IsCountShown() const {
    const engine::GameObject* count = ui::FindDescendant(GetGameObject(), kItemsCount);
    return count != nullptr && count->ActiveSelf();
}

// From three slots, the first removal shows "x2", the second hides the label at "x1", and the
// third dispatches the event. Slots are compared by pointer, so the caller must pass the same
// object it added.
void ReadyProductView::Remove(const std::shared_ptr<IProduceSlot>& slot) {
    _produceSlots.erase(slot);
    if (!_produceSlots.empty()) {
        SetCount(_produceSlots.size() > 1);
        return;
    }
    m_onBecameEmpty.Dispatch(_productOutComeId);
}

void ReadyProductView::OnPointerClick(const ui::PointerEventData& /*data*/) {
    std::shared_ptr<IProduceSlot> chosen;
    for (const std::shared_ptr<IProduceSlot>& slot : _produceSlots) {
        // Picks the slot with the lowest producing time: of 30, 10 and 20 it takes 10. The strict
        // comparison keeps the first one met on a tie, and the set is ordered by address, not by
        // time of adding.
        if (chosen == nullptr || slot->CurrentProducingTime() < chosen->CurrentProducingTime()) {
            chosen = slot;
        }
    }
    if (chosen != nullptr) {
        // The local shared pointer keeps the slot alive during the dispatch even if a listener
        // calls Remove for it.
        m_onProduceSlotClick.Dispatch(_productOutComeId, chosen, _targetView.Get());
    }
}

// The previous product icon is destroyed first, so one is held at a time. The new one hangs under
// ProductRoot and so floats and hides with it.
void ReadyProductView::SetIcon(const engine::GameObject& iconTemplate) {
    if (engine::GameObject* spawned = _spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    _spawnedProduct = engine::ObjectRef<engine::GameObject>(engine::Instantiate(iconTemplate, ProductRoot()));
}

void ReadyProductView::PlayAnimation() {
    engine::GameObject* root = ProductRoot();
    auto* rect = root != nullptr ? root->GetComponent<ui::RectTransform>() : nullptr;
    if (rect == nullptr || jTweener == nullptr) {
        return;
    }
    // The rest position must be back before it is read again. With rest y 0 and offset 20, a
    // restart caught at y 12 would otherwise take 12 as rest and float up to 32, creeping higher
    // with each restart.
    KillTween(false);
    m_restPosition = rect->AnchoredPosition();
    m_hasRestPosition = true;
    // The loop count of -1 with Yoyo moves up and back without end, so only KillTween finishes it.
    _moveTweener =
        tween::MoveAnchoredTo(*jTweener, *rect, {m_restPosition.x, m_restPosition.y + _itemFlyOffsetY},
                              _flyAnimationDuration)
            .SetLoops(-1, tween::LoopType::Yoyo);
}

void ReadyProductView::KillTween(bool complete) {
    _moveTweener.Kill(complete);
    // Written after the kill, so the rectangle ends at rest even when the kill completes the move.
    // The flag stops a call without a running motion from overwriting the position with an old or
    // unset value.
    if (m_hasRestPosition) {
        if (engine::GameObject* root = ProductRoot()) {
            if (auto* rect = root->GetComponent<ui::RectTransform>()) {
                rect->SetAnchoredPosition(m_restPosition);
            }
        }
        m_hasRestPosition = false;
    }
}

void ReadyProductView::SwitchVisibleState(bool visible) {
    if (engine::GameObject* root = ProductRoot()) {
        root->SetActive(visible);
    }
}

void ReadyProductView::Retain() {
    retain = true;
    GetGameObject().SetActive(true);
    Show();
}

// Lets go of the building but keeps the slots; those are dropped in Restore.
void ReadyProductView::Release() {
    retain = false;
    GetGameObject().SetActive(false);
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
    }
    _targetView = {};
    KillTween(false);
    Hide();
}

// The spawned product icon is kept here and is replaced at the next SetIcon.
void ReadyProductView::Restore() {
    _produceSlots.clear();
    KillTween(true);
}

void RegisterReadyProductViewTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(ReadyProductView::kTemplateName)) {
        return;
    }
    registry.Register(ReadyProductView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<ReadyProductView>();
        root.CreateChild(std::string(ReadyProductView::kProductRoot)).AddComponent<ui::RectTransform>();
        engine::GameObject& count = root.CreateChild(std::string(ReadyProductView::kItemsCount));
        count.AddComponent<ui::RectTransform>();
        // The label lets taps through, so they reach the root, where the click handler sits.
        count.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        count.SetActive(false);
    });
}

}  // namespace fd
