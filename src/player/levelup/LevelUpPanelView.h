#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

class IAwardAction;
class LevelUpRewardItem;

// The full-screen panel of a level-up: the congratulations text, the big reward box button, the
// list of what the level unlocks and the container of the award items. A queueable panel: its
// show waits while another queueable panel is open.
//
// Its parts, found by name: the label kCongratulationsText, the button kRewardBoxButton (raises
// RewardClaimed, then ClaimClicked, while the panel is enabled), the groups kUnlockedItems and
// kRewardItems, and an Animator on the panel's object with the states kAppearState,
// kIdleState, kToRewardState and kHideState. Clicks are locked from Initialize until the show
// effect has ended; Hide is refused while they are. Initialize empties both item groups; the
// end of the hide effect empties the unlocked list. Main thread only.
class LevelUpPanelView final : public engine::CloneableComponent<LevelUpPanelView, UIPanelView>,
                               public IEnqueueablePanelView {
public:
    static constexpr std::string_view kCongratulationsText = "CongratulationsText";
    static constexpr std::string_view kRewardBoxButton = "RewardBoxButton";
    static constexpr std::string_view kUnlockedItems = "UnlockedItems";
    static constexpr std::string_view kRewardItems = "RewardItems";
    static constexpr std::string_view kUnlockedItemText = "Name";
    static constexpr std::string_view kAppearState = "UI_Menu_LevelUp_01_Appear";
    static constexpr std::string_view kIdleState = "UI_Menu_LevelUp_02_Idle";
    static constexpr std::string_view kToRewardState = "UI_Menu_LevelUp_03_ToReward";
    static constexpr std::string_view kHideState = "UI_Menu_LevelUp_05_Hide";

    LevelUpPanelView() = default;
    LevelUpPanelView(const LevelUpPanelView& other);

    // Editor-set timings, in seconds of game time.
    float TimeItemsDelay = 0.5f;
    float TimeItemsDelta = 2.0f;
    float TimeWaitToClaim = 4.0f;
    float TimeDelayBeforeHidingItems = 1.0f;
    float TimeWaitAfterClaim = 2.0f;

    signals::Signal<>& ClaimClicked() { return m_claimClicked; }
    signals::Signal<>& RewardClaimed() { return m_rewardClaimed; }
    bool ClickLocked() const { return m_clickLocked; }

    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;

    // The player's level as shown (the level index + 1).
    void SetLevelText(int shownLevel);
    std::string LevelText() const;
    void PlayState(std::string_view state);
    std::string CurrentState() const;
    bool IsWaitingForTap() const;
    bool IsPlayingIntro() const;

    // An entry of the unlocked list showing `name`; `productId` or `buildingType` tells what it is.
    void AddUnlockedItem(const std::string& name, int productId, int buildingType);
    std::size_t UnlockedItemCount() const;
    // A new hidden award item in the award group.
    LevelUpRewardItem* AddRewardItem(std::shared_ptr<IAwardAction> award, const engine::GameObject* icon);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ShowEffectEnded(ISpecialEffect* effect) override;
    void HideEffectEnded(ISpecialEffect* effect) override;

private:
    engine::GameObject* Part(std::string_view name) const;
    static void Empty(engine::GameObject* group);

    signals::Signal<> m_claimClicked;
    signals::Signal<> m_rewardClaimed;
    signals::ScopedConnection m_rewardBox;
    bool m_clickLocked = true;
};

// The unlocked entry's record, on the entry's object: a product (TargetProduct above 0) or a
// building type (MapObjectType above 0).
class LevelUpUnlokedItem final : public engine::CloneableComponent<LevelUpUnlokedItem> {
public:
    LevelUpUnlokedItem() = default;
    LevelUpUnlokedItem(const LevelUpUnlokedItem& other) = default;
    int TargetProduct = 0;
    int MapObjectType = 0;
};

}  // namespace fd
