/*
 * Drives the quests panel: it picks the tab to open, keeps the tab marks current and reloads the
 * daily and weekly quests when their period ends. The loaded signal leads to SubscribeOnQuests,
 * which starts one reset timer per period; a finished timer hides the panel and calls Reload,
 * which starts the timer again. These connections last from registration to removal, whether or
 * not the panel is visible. The listeners in m_shown last just while it is shown.
 */
#include "ui/panels/quests/QuestsPanelMediator.h"

#include <string>

#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "quests/IDailyQuestsData.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsData.h"
#include "quests/QuestsService.h"

namespace fd {

// Looks first for a page with something to claim, then for one that is not locked, and falls back
// to 0, also for an empty list. Null entries are skipped but still counted, so the result is a tab
// index: with a null page, a locked one and an open one, none having anything to claim, it returns
// 2.
int ChooseQuestTab(const std::vector<const BaseQuestsTabView*>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] != nullptr && (pages[i]->HasUnclaimedChainReward() || pages[i]->HasUnclaimedQuests())) {
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] != nullptr && !pages[i]->Locked()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void QuestsPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jDailyQuestsData)(jWeeklyQuestsData)(jQuestsService)(jTimerManager)(jSignalOnQuestCompleted)(jSignalOnQuestsLoaded);
    // The tutorial may be unbound, in which case the pointer stays null and OnShown skips its
    // check.
    in.IfBound(jGeneralTutorial);
}

void QuestsPanelMediator::OnRegister() {
    UIMediator::OnRegister();
    // The condition groups and reset times are read in SubscribeOnQuests, so that step waits for
    // the loaded signal instead of running here.
    m_loaded = jSignalOnQuestsLoaded->AddListener([this] { SubscribeOnQuests(); });
}

void QuestsPanelMediator::OnRemove() {
    m_loaded.Disconnect();
    m_quests.DisconnectAll();
    m_dailyFinished.Disconnect();
    m_weeklyFinished.Disconnect();
    m_shown.DisconnectAll();
    UIMediator::OnRemove();
}

void QuestsPanelMediator::SubscribeOnQuests() {
    // The setup runs for the first loaded signal after registration; later ones no longer reach
    // it.
    m_loaded.Disconnect();
    m_quests.DisconnectAll();
    const auto listen = [this](const std::shared_ptr<IConditionsGroup>& group, Kind kind) {
        // A period without a conditions group gets no listener, but its reset timer is still
        // started below.
        if (group != nullptr) {
            m_quests += group->OnTriggered().AddListener([this, kind](IConditionsGroup*) {
                m_quests.DisconnectAll();
                Reload(kind);
            });
        }
    };
    listen(jQuestsService->DailyConditionsGroup(), Kind::Daily);
    listen(jQuestsService->WeeklyConditionsGroup(), Kind::Weekly);
    StartTimer(Kind::Daily);
    StartTimer(Kind::Weekly);
}

void QuestsPanelMediator::StartTimer(Kind kind) {
    const IPeriodQuestsData& data = kind == Kind::Daily
                                        ? static_cast<const IPeriodQuestsData&>(*jDailyQuestsData)
                                        : static_cast<const IPeriodQuestsData&>(*jWeeklyQuestsData);
    // The difference is taken before the cast: a float near 1,700,000,000 moves in steps of 128,
    // so casting both times first could lose a short remainder.
    const float duration = static_cast<float>(data.Data().ResetTime - jTimerManager->CurrentTime());
    std::shared_ptr<ITimer> timer = jTimerManager->StartRealTimer(duration, {}, {}, 1.0f);
    signals::ScopedConnection& finished = kind == Kind::Daily ? m_dailyFinished : m_weeklyFinished;
    // Dropping the old connection first leaves at most one finish listener per period, and none
    // when the manager returns no timer.
    finished.Disconnect();
    if (timer != nullptr) {
        finished = timer->OnFinishedAction().AddListener([this, kind] {
            (kind == Kind::Daily ? m_dailyFinished : m_weeklyFinished).Disconnect();
            // The panel closes whichever tab is open, since either period's timer runs this.
            Hide();
            Reload(kind);
        });
    }
    (kind == Kind::Daily ? m_dailyTimer : m_weeklyTimer) = std::move(timer);
}

void QuestsPanelMediator::Reload(Kind kind) {
    // The subscription below is not kept, so OnRemove cannot cancel it. The callbacks test this
    // weak pointer before they touch the captured mediator, which may be gone when the reload
    // ends.
    const std::weak_ptr<int> life = m_life;
    const char* name = kind == Kind::Daily ? "daily" : "weekly";
    const rx::Observable<rx::Unit> reload =
        kind == Kind::Daily ? jQuestsService->ReInitDaily() : jQuestsService->ReInitWeekly();
    reload
        .Subscribe(
            [this, life, kind](const rx::Unit&) {
                if (!life.expired()) {
                    StartTimer(kind);
                }
            },
            [this, life, kind, name](std::exception_ptr) {
                if (life.expired()) {
                    return;
                }
                FD_LOG_ERROR(LoggingChannel::Ui,
                             std::string("[Quests] The ") + name +
                                 " quests could not be reloaded: their reset timer starts again.");
                StartTimer(kind);
            })
        .Forget();
}

std::vector<const BaseQuestsTabView*> QuestsPanelMediator::Pages() const {
    std::vector<const BaseQuestsTabView*> pages;
    QuestsPanelView* view = ViewVisible() ? View() : nullptr;
    TabController* tabs = view != nullptr ? view->GetTabController() : nullptr;
    if (tabs == nullptr) {
        return pages;
    }
    for (const TabPair& pair : tabs->TabPairs()) {
        // A page of another type is added as null, not left out, to keep the positions equal to
        // the tab indexes.
        pages.push_back(dynamic_cast<const BaseQuestsTabView*>(pair.tabPageView.Get()));
    }
    return pages;
}

void QuestsPanelMediator::UpdateTabButtonIndicators() {
    QuestsPanelView* view = ViewVisible() ? View() : nullptr;
    TabController* tabs = view != nullptr ? view->GetTabController() : nullptr;
    if (tabs == nullptr) {
        return;
    }
    for (const TabPair& pair : tabs->TabPairs()) {
        auto* button = dynamic_cast<QuestTabButton*>(pair.tabButton.Get());
        const auto* page = dynamic_cast<const BaseQuestsTabView*>(pair.tabPageView.Get());
        if (button != nullptr && page != nullptr) {
            button->SetActiveIndicator(page->HasUnclaimedQuests());
            button->SetLocked(page->Locked());
        }
    }
    // Comes after the loop, when the buttons already have their new lock states.
    tabs->UpdateCurrentTabSelected();
}

void QuestsPanelMediator::SelectTab() {
    QuestsPanelView* view = ViewVisible() ? View() : nullptr;
    if (TabController* tabs = view != nullptr ? view->GetTabController() : nullptr) {
        tabs->SelectTab(ChooseQuestTab(Pages()));
    }
}

void QuestsPanelMediator::OnShown() {
    UIMediator::OnShown();
    // During the general tutorial the panel hides itself again before it adds a listener or
    // selects a tab.
    if (jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive()) {
        Hide();
        return;
    }
    // Clears what an earlier showing left, so a click or a completed quest is not handled twice.
    m_shown.DisconnectAll();
    m_shown += jSignalOnQuestCompleted->AddListener(
        [this](const std::shared_ptr<IQuest>&) { UpdateTabButtonIndicators(); });
    if (ui::Button* exit = View()->ExitButton()) {
        m_shown += exit->OnClick().AddListener([this] { Hide(); });
    }
    UpdateTabButtonIndicators();
    SelectTab();
}

void QuestsPanelMediator::OnHidden() {
    m_shown.DisconnectAll();
    UIMediator::OnHidden();
}

}  // namespace fd
