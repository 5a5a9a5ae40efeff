#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/achievements/AchievementPanelView.h"

namespace fd {

class AchievementConditionUpdateSignal;
class SignalOnAchievementCompleted;
class SignalOnAwardTaken;
class SignalOnRewardClaimed;
class SignalOnUserAchievementUnlocked;

// Shows the player's achievements, redraws them while shown on every unlock, progress report and
// taken reward, and forwards a row's claim; only a claim that went out is followed by the
// completed analytics record and SignalOnRewardClaimed (the badge and the flying rewards).
class AchievementPanelMediator final : public UIMediator<AchievementPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    AchievementPanelContext* Context = nullptr;
    SignalOnUserAchievementUnlocked* jSignalOnUserAchievementUnlocked = nullptr;
    SignalOnAwardTaken* jSignalOnAwardTaken = nullptr;
    AchievementConditionUpdateSignal* jAchievementConditionUpdateSignal = nullptr;
    SignalOnRewardClaimed* jSignalOnRewardClaimed = nullptr;
    SignalOnAchievementCompleted* jSignalOnAchievementCompleted = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    const std::vector<std::shared_ptr<IUserAchievement>>& Displayed() const { return m_displayed; }
    void UpdateAchievements();
    void OnClaimClickHandler(int index, engine::Transform* transform);

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    // The shown view's scroll list; nullptr once the view is gone (a view being destroyed, as at
    // the game's end, is not made again).
    InfiniteScroll* ShownScroll() const;
    void FilterAndSort();
    void ListenToRows();

    std::vector<std::shared_ptr<IUserAchievement>> m_displayed;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_rowListeners;
};

}  // namespace fd
