/*
 * Keeps the shown achievement rows in step with the player's data. OnShown connects the data
 * signals, fills m_displayed and gives the scroll list callbacks that read it; from then on each
 * signal runs UpdateAchievements, which rebuilds m_displayed and refills the list. A row's index
 * is a position in m_displayed, so the fill callback and the claim handler both check it against
 * the current size. OnHidden drops the listeners and callbacks again.
 */
#include "ui/panels/achievements/AchievementPanelMediator.h"

#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/quests/conditions/ICondition.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "quests/IUserAchievementsData.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementSignals.h"
#include "ui/framework/RewardClaimedSignal.h"
#include "ui/panels/achievements/AchievementPanelOrder.h"

namespace fd {

void AchievementPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(Context)(jSignalOnUserAchievementUnlocked)(jSignalOnAwardTaken)(jAchievementConditionUpdateSignal);
    in(jSignalOnRewardClaimed)(jSignalOnAchievementCompleted);
    in(jTranslationTable);
}

InfiniteScroll* AchievementPanelMediator::ShownScroll() const {
    return ViewVisible() ? View()->Scroll() : nullptr;
}

void AchievementPanelMediator::FilterAndSort() {
    m_displayed = Context->UserAchievementData != nullptr
                      ? FilterUserAchievements(Context->UserAchievementData->UserAchievements())
                      : std::vector<std::shared_ptr<IUserAchievement>>{};
    SortUserAchievement(m_displayed);
}

void AchievementPanelMediator::OnShown() {
    UIMediator::OnShown();
    // Cleared first, so that showing twice without a hide in between does not run each update
    // twice.
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnUserAchievementUnlocked->AddListener([this] { UpdateAchievements(); });
    m_listeners += jAchievementConditionUpdateSignal->AddListener([this] { UpdateAchievements(); });
    m_listeners += jSignalOnAwardTaken->AddListener(
        [this](const std::shared_ptr<IUserAchievement>&, const std::vector<std::shared_ptr<IAwardAction>>&) {
            UpdateAchievements();
        });
    FilterAndSort();
    InfiniteScroll* scroll = ShownScroll();
    if (scroll == nullptr) {
        return;
    }
    scroll->OnFill = [this](int index, InfiniteItem& row) {
        if (auto* item = dynamic_cast<AchievementItemView*>(&row);
            item != nullptr && index >= 0 && index < static_cast<int>(m_displayed.size())) {
            item->UpdateItem(m_displayed[static_cast<std::size_t>(index)], jTranslationTable);
        }
    };
    // 16 more than the 250 of the row template built in RegisterAchievementPanel; keep the two in
    // step.
    scroll->OnHeight = [](int) { return 266; };
    scroll->InitData(static_cast<int>(m_displayed.size()));
    ListenToRows();
}

// Rebuilds the claim listeners from the rows visible now, so no row is connected twice.
void AchievementPanelMediator::ListenToRows() {
    m_rowListeners.DisconnectAll();
    InfiniteScroll* scroll = ShownScroll();
    if (scroll == nullptr) {
        return;
    }
    for (InfiniteItem* row : scroll->VisibleViews()) {
        if (auto* item = dynamic_cast<AchievementItemView*>(row)) {
            m_rowListeners += item->OnClaimClick().AddListener(
                [this](int index, engine::Transform* transform) { OnClaimClickHandler(index, transform); });
        }
    }
}

void AchievementPanelMediator::OnHidden() {
    m_listeners.DisconnectAll();
    m_rowListeners.DisconnectAll();
    // The fill callback captures this mediator, so it must not stay on the list after hiding.
    if (InfiniteScroll* scroll = ShownScroll()) {
        scroll->OnFill = nullptr;
        scroll->OnHeight = nullptr;
    }
    UIMediator::OnHidden();
}

void AchievementPanelMediator::UpdateAchievements() {
    FilterAndSort();
    InfiniteScroll* scroll = ShownScroll();
    if (scroll == nullptr) {
        return;
    }
    // Listeners belong to row objects, not to entries: a refill with the same number of rows keeps
    // them, another number connects them anew.
    const std::size_t rows = scroll->VisibleViews().size();
    scroll->InitData(static_cast<int>(m_displayed.size()));
    if (scroll->VisibleViews().size() != rows) {
        ListenToRows();
    }
}

void AchievementPanelMediator::OnClaimClickHandler(int index, engine::Transform* transform) {
    if (index < 0 || index >= static_cast<int>(m_displayed.size())) {
        return;
    }
    // A copy of the pointer, not a reference: if the award-taken signal fires during TakeAward,
    // UpdateAchievements replaces m_displayed, and the entry is still needed here.
    const std::shared_ptr<IUserAchievement> entry = m_displayed[static_cast<std::size_t>(index)];
    const std::shared_ptr<Achievement> achievement = entry->GetBalanceAchievementObject();
    // Checked before TakeAward, so a reward is not taken when there is nothing to report it with.
    if (achievement == nullptr) {
        return;
    }
    // Only a claim that went out is reported, flies its rewards and recounts the badge.
    if (!entry->TakeAward()) {
        return;
    }
    jSignalOnAchievementCompleted->Dispatch(AchievementInfo(
        achievement->Title(jTranslationTable), achievement->AchievementID, achievement->AwardActions));
    jSignalOnRewardClaimed->Dispatch(achievement, transform);
}

}  // namespace fd
