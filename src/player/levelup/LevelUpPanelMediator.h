#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class AddRewardItemSignal;
class IAwardAction;
class IRewardService;
class LevelUpContext;
class LevelUpPanelView;
class LevelUpRewardItem;
class OnHudBottomPanelIsVisibleSignal;
class SignalOnActionWithCurrency;

// The level-up panel's logic.
//
// On show it writes the level reached, grants the level-up's product awards (the skipped levels'
// folded in, see CombineLevelUpAwards) through the reward service, lists what the level unlocks,
// hides the HUD's bottom panel and plays the level's sound. The first tap on the reward box starts
// the reveal: after TimeItemsDelay one item per award appears every TimeItemsDelta; a tap once the
// first is shown claims (the rest appear at once), and with no tap the panel claims by itself
// TimeWaitToClaim after the last. A claim grants the other awards, plays the hide state, and after
// TimeDelayBeforeHidingItems flies each shown award to its HUD counter (AddRewardItemSignal); the
// panel closes TimeWaitAfterClaim later. A panel closed before a claim grants the other awards as
// it closes, so each award is granted exactly once per showing. Main thread only.
class LevelUpPanelMediator final : public UIMediator<LevelUpPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    LevelUpContext* jContext = nullptr;
    IRewardService* jRewardService = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalOnActionWithCurrency* jSignalOnActionWithCurrency = nullptr;

    // The awards of the showing, in the order they are shown.
    const std::vector<std::shared_ptr<IAwardAction>>& Awards() const { return m_awards; }
    std::size_t ShownItemCount() const { return m_shownRewards.size(); }
    bool DidTap() const { return m_didTap; }
    bool DidClaim() const { return m_didClaim; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void OnClaimClicked();
    void Claim(bool stopReveal);
    void GrantProductAwards();
    void GrantOtherAwards();
    void AddUnlockedItems(LevelUpPanelView& view);
    void StopRoutines();
    engine::Routine RevealRoutine();
    engine::Routine ClosingRoutine(float delay);

    std::vector<std::shared_ptr<IAwardAction>> m_awards;
    std::vector<LevelUpRewardItem*> m_shownRewards;
    std::vector<LevelUpRewardItem*> m_rewardsLeftToShow;
    bool m_didTap = false;
    bool m_didClaim = false;
    bool m_didShowFirstItem = false;
    bool m_otherAwardsGranted = true;
    engine::RoutineHandle m_animateRewardsSpawningCo;
    engine::RoutineHandle m_closingCo;
    signals::ScopedConnection m_claimClicked;
};

}  // namespace fd
