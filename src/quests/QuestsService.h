#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/quests/QuestTypes.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "quests/IQuestsService.h"
#include "quests/QuestsData.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IConditionsGroup;
class IDailyQuestsData;
class ILevelQuestsData;
class IPeriodQuestsData;
class IQuestBalanceData;
class ITriggersService;
class IUserQuestData;
class IWeeklyQuestsData;
class PostLoadingActionsCompleteSignal;
class ScheduleAfterFlyingObjectSignal;
class SignalOnDailyQuestInit;
class SignalOnQuestAchive;
class SignalOnQuestsLoaded;

// The player's quests while the game runs (a game service): Init joins the player's records with
// the balance quests of each kind; once the post-loading actions are over every quest is
// initialised (one that fails is logged "Error while initialize Quest [<id>]" and the others go
// on), SignalOnQuestsLoaded is dispatched, and achieved story quests are completed through the
// flying-object scheduler. ReInitDaily and ReInitWeekly reload the kind's balance and the player's
// records, dispose the kind's old quests and build and initialise the new ones; one failing quest
// is logged and the rest go on. Main thread only.
class QuestsService final : public IQuestsService, public IGameService {
public:
    QuestsService();
    ~QuestsService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    const std::vector<std::shared_ptr<IQuest>>& DailyQuests() const override { return m_dailyQuests; }
    const std::vector<std::shared_ptr<IQuest>>& WeeklyQuests() const override { return m_weeklyQuests; }
    const std::vector<std::shared_ptr<IQuest>>& StoryQuests() const override { return m_storyQuests; }
    const std::vector<fd::LevelQuests>& LevelQuests() const { return m_levelQuests; }
    // The level tab marks a claimed chest here.
    std::vector<fd::LevelQuests>& LevelQuests() { return m_levelQuests; }
    const std::map<int, std::shared_ptr<IQuest>>& AllQuests() const override { return m_allQuests; }
    std::shared_ptr<IQuest> GetQuest(int id) const { return GetQuestById(id); }
    std::shared_ptr<IQuest> GetQuestById(int id) const override;
    void AddQuest(std::shared_ptr<IQuest> quest) override;
    rx::Observable<rx::Unit> ReInitDaily() override;
    rx::Observable<rx::Unit> ReInitWeekly() override;

    // The unlock groups of the daily, weekly and level tabs; null without a triggers service.
    const std::shared_ptr<IConditionsGroup>& DailyConditionsGroup() const { return m_dailyGroup; }
    const std::shared_ptr<IConditionsGroup>& WeeklyConditionsGroup() const { return m_weeklyGroup; }
    const std::shared_ptr<IConditionsGroup>& LevelConditionsGroup() const { return m_levelGroup; }

    IDailyQuestsData* jDailyQuestsData = nullptr;
    IWeeklyQuestsData* jWeeklyQuestsData = nullptr;
    ILevelQuestsData* jLevelQuestsData = nullptr;
    IUserQuestData* jUserQuestData = nullptr;
    IQuestBalanceData* jQuestBalanceData = nullptr;
    ITriggersService* jTriggersService = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;
    PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
    ScheduleAfterFlyingObjectSignal* jScheduleAfterFlyingObjectSignal = nullptr;
    SignalOnQuestsLoaded* jSignalOnQuestsLoaded = nullptr;
    SignalOnDailyQuestInit* jSignalOnDailyQuestInit = nullptr;

private:
    void BuildPeriod(IPeriodQuestsData& data, QuestType type, std::vector<std::shared_ptr<IQuest>>& quests);
    void BuildLevels();
    void BuildStory();
    void OnPostActionsCompleted();
    void OnQuestAchieved(const std::shared_ptr<IQuest>& quest) const;
    // InitServerData and InitUserQuest; a failure is logged and the quest left as it is.
    void InitQuest(const std::shared_ptr<IQuest>& quest);
    rx::Observable<rx::Unit> ReInit(IPeriodQuestsData& data, QuestType type,
                                    std::vector<std::shared_ptr<IQuest>>& quests, bool announce);
    std::shared_ptr<IConditionsGroup> MakeGroup(int source, const std::vector<ConditionData>& unlock) const;

    std::vector<std::shared_ptr<IQuest>> m_dailyQuests;
    std::vector<std::shared_ptr<IQuest>> m_weeklyQuests;
    std::vector<fd::LevelQuests> m_levelQuests;
    std::vector<std::shared_ptr<IQuest>> m_storyQuests;
    std::map<int, std::shared_ptr<IQuest>> m_allQuests;
    std::shared_ptr<IConditionsGroup> m_dailyGroup;
    std::shared_ptr<IConditionsGroup> m_weeklyGroup;
    std::shared_ptr<IConditionsGroup> m_levelGroup;
    signals::ScopedConnection m_postActions;
    signals::ScopedConnection m_achieved;
    rx::CompositeDisposable m_reInits;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
