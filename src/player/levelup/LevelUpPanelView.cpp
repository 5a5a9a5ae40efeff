/*
 * Holds the level-up panel's visible side: its named parts, animator states, item lists and click
 * lock. Initialize clears old entries, Show starts the appear state, and the end of the show
 * effect releases the lock and moves on to idle. The reward box only raises signals; what a tap
 * means is decided by their listeners. Parts are looked up by name at each use, and a missing part
 * turns the operation into a no-op or an empty result.
 */
#include "player/levelup/LevelUpPanelView.h"

#include <utility>

#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/levelup/LevelUpRewardItem.h"

namespace fd {

// Only the timings are taken over from the source. Signals and the button connection start fresh
// and the lock starts as true, so a clone does not share listeners. A new timing field has to be
// added here too, or clones fall back to its default.
LevelUpPanelView::LevelUpPanelView(const LevelUpPanelView& other)
    : CloneableComponent(other),
      IEnqueueablePanelView(other),
      TimeItemsDelay(other.TimeItemsDelay),
      TimeItemsDelta(other.TimeItemsDelta),
      TimeWaitToClaim(other.TimeWaitToClaim),
      TimeDelayBeforeHidingItems(other.TimeDelayBeforeHidingItems),
      TimeWaitAfterClaim(other.TimeWaitAfterClaim) {}

engine::GameObject* LevelUpPanelView::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

void LevelUpPanelView::Empty(engine::GameObject* group) {
    if (group == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < group->ChildCount(); ++index) {
        engine::GameObject& child = group->GetChild(index);
        if (child.ActiveSelf()) {
            // Deactivating first takes the child out of UnlockedItemCount even if the destroyed
            // object remains in the group for a while. The ActiveSelf test also keeps a child from
            // being destroyed twice.
            child.SetActive(false);
            engine::Destroy(&child);
        }
    }
}

void LevelUpPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    m_clickLocked = true;
    Empty(Part(kUnlockedItems));
    Empty(Part(kRewardItems));
    GetGameObject().SetActive(true);
}

void LevelUpPanelView::Show() {
    // The lock is set before the base call. If the show effect ended within that call, locking
    // afterwards would leave the panel unable to hide.
    m_clickLocked = true;
    PlayState(kAppearState);
    UIPanelView::Show();
}

void LevelUpPanelView::ShowEffectEnded(ISpecialEffect* effect) {
    // Released before the base call, so code reached through it can already hide the panel.
    m_clickLocked = false;
    // Idle follows only the appear state; if another state such as kToRewardState has started
    // meanwhile, it keeps playing.
    if (IsPlayingIntro()) {
        PlayState(kIdleState);
    }
    UIPanelView::ShowEffectEnded(effect);
}

void LevelUpPanelView::Hide() {
    // A refused call is dropped, not remembered: the caller has to ask again once the show effect
    // has ended.
    if (m_clickLocked) {
        FD_LOG(LoggingChannel::Ui, "[LevelUp] The panel is still opening; it does not hide yet.");
        return;
    }
    UIPanelView::Hide();
}

void LevelUpPanelView::HideEffectEnded(ISpecialEffect* effect) {
    // Read before the base call, which may change the visibility. The reward items are left for
    // the next Initialize to clear.
    const bool wasVisible = Visible();
    UIPanelView::HideEffectEnded(effect);
    if (wasVisible) {
        Empty(Part(kUnlockedItems));
    }
}

void LevelUpPanelView::OnEnable() {
    UIPanelView::OnEnable();
    // Dropping the old connection first prevents a tap from being reported twice, and leaves no
    // stale connection if the button cannot be found.
    m_rewardBox.Disconnect();
    if (engine::GameObject* object = Part(kRewardBoxButton)) {
        if (auto* button = object->GetComponent<ui::Button>()) {
            m_rewardBox = button->OnClick().AddListener([this] {
                m_rewardClaimed.Dispatch();
                m_claimClicked.Dispatch();
            });
        }
    }
}

void LevelUpPanelView::OnDisable() {
    m_rewardBox.Disconnect();
    UIPanelView::OnDisable();
}

void LevelUpPanelView::SetLevelText(int shownLevel) {
    if (engine::GameObject* object = Part(kCongratulationsText)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(shownLevel));
        }
    }
}

std::string LevelUpPanelView::LevelText() const {
    if (engine::GameObject* object = Part(kCongratulationsText)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            return label->Text();
        }
    }
    return {};
}

void LevelUpPanelView::PlayState(std::string_view state) {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->Play(state);
    }
}

std::string LevelUpPanelView::CurrentState() const {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        return animator->CurrentStateName();
    }
    // Without an animator the state is empty, so IsWaitingForTap and IsPlayingIntro are both
    // false.
    return {};
}

bool LevelUpPanelView::IsWaitingForTap() const {
    return CurrentState() == kIdleState;
}

bool LevelUpPanelView::IsPlayingIntro() const {
    return CurrentState() == kAppearState;
}

void LevelUpPanelView::AddUnlockedItem(const std::string& name, int productId, int buildingType) {
    engine::GameObject* group = Part(kUnlockedItems);
    if (group == nullptr) {
        return;
    }
    engine::GameObject& item = group->CreateChild("LevelUpUnlokedItem");
    item.AddComponent<ui::RectTransform>().SetSizeDelta({160.0f, 160.0f});
    auto& record = item.AddComponent<LevelUpUnlokedItem>();
    // One of the two ids is above 0 and the other is 0; product 12 is stored as TargetProduct 12
    // and MapObjectType 0.
    record.TargetProduct = productId;
    record.MapObjectType = buildingType;
    engine::GameObject& text = item.CreateChild(std::string(kUnlockedItemText));
    text.AddComponent<ui::RectTransform>().SetSizeDelta({160.0f, 40.0f});
    auto& label = text.AddComponent<ui::TextLabel>();
    label.SetRaycastTarget(false);
    label.SetText(name);
}

std::size_t LevelUpPanelView::UnlockedItemCount() const {
    engine::GameObject* group = Part(kUnlockedItems);
    std::size_t count = 0;
    for (std::size_t index = 0; group != nullptr && index < group->ChildCount(); ++index) {
        // Inactive children are entries that Empty has already discarded.
        count += group->GetChild(index).ActiveSelf() ? 1 : 0;
    }
    return count;
}

LevelUpRewardItem* LevelUpPanelView::AddRewardItem(std::shared_ptr<IAwardAction> award,
                                                   const engine::GameObject* icon) {
    engine::GameObject* group = Part(kRewardItems);
    if (group == nullptr) {
        return nullptr;
    }
    LevelUpRewardItem& item = LevelUpRewardItem::Create(*group);
    item.Setup(std::move(award), icon);
    // The pointer does not own the item: it belongs to the group and dies when Empty clears it, so
    // callers must drop it before the next Initialize.
    return &item;
}

}  // namespace fd
