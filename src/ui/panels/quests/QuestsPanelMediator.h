#pragma once

#include <memory>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/quests/QuestsPanelView.h"

namespace fd {

class IConditionsGroup;
class IDailyQuestsData;
class IGeneralTutorial;
class ITimer;
class ITimerManager;
class IWeeklyQuestsData;
class QuestsService;
class SignalOnQuestCompleted;
class SignalOnQuestsLoaded;

// The tab the quests panel opens on: the first page with something to claim (a locked one
// included), else the first unlocked page, else 0.
int ChooseQuestTab(const std::vector<const BaseQuestsTabView*>& pages);

// The quests panel's mediator. Opened, it lights each tab button's indicator and lock and selects
// the tab of ChooseQuestTab; while a general tutorial step runs it closes at once. Once the quests
// have loaded it keeps the daily and weekly reset timers for as long as the game runs: a timer
// that runs out (or the kind's unlock group triggering) closes the panel and reloads that kind's
// quests, and the timer starts again from the reloaded reset time; a reload that fails is logged
// naming the kind and the timer starts again from the reset time the data holds.
class QuestsPanelMediator final : public UIMediator<QuestsPanelView, IQuestsPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    IDailyQuestsData* jDailyQuestsData = nullptr;
    IWeeklyQuestsData* jWeeklyQuestsData = nullptr;
    QuestsService* jQuestsService = nullptr;
    ITimerManager* jTimerManager = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;
    SignalOnQuestsLoaded* jSignalOnQuestsLoaded = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // may be null: no tutorial step holds the panel back

    void OnRegister() override;
    void OnRemove() override;

    void UpdateTabButtonIndicators();
    void SelectTab();
    const std::shared_ptr<ITimer>& DailyTimer() const { return m_dailyTimer; }
    const std::shared_ptr<ITimer>& WeeklyTimer() const { return m_weeklyTimer; }

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    enum class Kind { Daily, Weekly };
    void SubscribeOnQuests();
    void StartTimer(Kind kind);
    void Reload(Kind kind);
    std::vector<const BaseQuestsTabView*> Pages() const;

    std::shared_ptr<ITimer> m_dailyTimer;
    std::shared_ptr<ITimer> m_weeklyTimer;
    signals::ScopedConnection m_loaded;
    signals::ConnectionGroup m_quests;
    signals::ScopedConnection m_dailyFinished;
    signals::ScopedConnection m_weeklyFinished;
    signals::ConnectionGroup m_shown;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
