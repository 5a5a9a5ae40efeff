/*
 * Joins the player's quest records with the balance quests and keeps the result in one list per
 * kind and in m_allQuests, the index by id. Init builds the lists, PostInit makes the unlock
 * groups, and the post-loading signal later initialises every indexed quest and starts the
 * handling of achieved story quests. A daily or weekly reload repeats the build for its own list
 * after two loads that follow one another. The lists and the index share the same quest objects,
 * so a state change seen through one is seen through the other.
 */
#include "quests/QuestsService.h"

#include <any>
#include <exception>
#include <string>
#include <utility>

#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/triggers/IConditionsGroup.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/AsyncSubject.h"
#include "quests/IDailyQuestsData.h"
#include "quests/ILevelQuestsData.h"
#include "quests/IQuest.h"
#include "quests/IQuestBalanceData.h"
#include "quests/IUserQuestData.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"

namespace fd {

QuestsService::QuestsService() = default;
QuestsService::~QuestsService() = default;

void QuestsService::Inject(ioc::Injector& in) {
    in(jDailyQuestsData)(jWeeklyQuestsData)(jLevelQuestsData)(jUserQuestData)(jQuestBalanceData);
    in(jSignalOnQuestAchive)(jPostLoadingActionsCompleteSignal)(jScheduleAfterFlyingObjectSignal);
    in(jSignalOnQuestsLoaded)(jSignalOnDailyQuestInit);
    in(jTriggersService);
}

void QuestsService::Init() {
    m_postActions = jPostLoadingActionsCompleteSignal->AddListener([this] { OnPostActionsCompleted(); });
    BuildPeriod(*jDailyQuestsData, QuestType::Daily, m_dailyQuests);
    BuildPeriod(*jWeeklyQuestsData, QuestType::Weekly, m_weeklyQuests);
    BuildLevels();
    BuildStory();
}

std::shared_ptr<IConditionsGroup> QuestsService::MakeGroup(int source,
                                                           const std::vector<ConditionData>& unlock) const {
    std::shared_ptr<IConditionsGroup> group =
        jTriggersService->CreateGroup(static_cast<ConditionSource>(source), -1, -1);
    // The conditions go in before the group is activated, so it starts with its full set. A null
    // group is handed back as it is, and the accessors then return null.
    if (group != nullptr) {
        group->Add(unlock);
        group->Activate();
    }
    return group;
}

void QuestsService::PostInit() {
    m_dailyGroup =
        MakeGroup(static_cast<int>(ConditionSource::DailyQuests), jDailyQuestsData->Data().UnlockConditions);
    m_weeklyGroup = MakeGroup(static_cast<int>(ConditionSource::WeeklyQuests),
                              jWeeklyQuestsData->Data().UnlockConditions);
    m_levelGroup =
        MakeGroup(static_cast<int>(ConditionSource::LevelsQuests), jLevelQuestsData->Data().UnlockConditions);
}

void QuestsService::Dispose() {
    m_achieved.Disconnect();
    m_postActions.Disconnect();
}

std::shared_ptr<IQuest> QuestsService::GetQuestById(int id) const {
    const auto found = m_allQuests.find(id);
    return found == m_allQuests.end() ? nullptr : found->second;
}

// A quest whose id is already indexed takes the place of the earlier one, and null is ignored.
// Only the index changes: the lists by kind keep what they hold.
void QuestsService::AddQuest(std::shared_ptr<IQuest> quest) {
    if (quest != nullptr) {
        const int id = quest->QuestId();
        m_allQuests[id] = std::move(quest);
    }
}

void QuestsService::BuildPeriod(IPeriodQuestsData& data, QuestType type,
                                std::vector<std::shared_ptr<IQuest>>& quests) {
    for (const std::shared_ptr<IQuest>& old : quests) {
        old->Dispose();
        const auto entry = m_allQuests.find(old->QuestId());
        // The index entry is removed only if it still points to this very quest; another quest may
        // have been indexed under the same id since, and that one has to stay.
        if (entry != m_allQuests.end() && entry->second == old) {
            m_allQuests.erase(entry);
        }
    }
    quests.clear();
    const auto& balance = data.Quests();
    const auto& byId = jUserQuestData->AvailableQuestsData();
    // In the order of the player's records; a repeated id counts once, as in the dictionary.
    for (const std::shared_ptr<IQuest>& record : jUserQuestData->AvailableQuestsInOrder()) {
        const auto kept = byId.find(record->QuestId());
        const auto prototype = balance.find(record->QuestId());
        // A record is used only if it is the one the dictionary holds for its id and the balance
        // knows that id. With records A and B both under id 5 and B in the dictionary, A is passed
        // over and B is added at B's place in the order.
        if (kept == byId.end() || kept->second != record || prototype == balance.end()) {
            continue;
        }
        record->InitFromPrototype(*prototype->second);
        record->SetQuestType(type);
        quests.push_back(record);
        m_allQuests[record->QuestId()] = record;
    }
}

void QuestsService::BuildLevels() {
    m_levelQuests.clear();
    const auto& available = jUserQuestData->AvailableQuestsData();
    // Each level is rebuilt as a copy, so a chest marked as collected through LevelQuests()
    // changes the service's copy and not the balance record. The quests inside are shared pointers
    // and are not copied.
    for (const fd::LevelQuests& level : jLevelQuestsData->Data().Levels) {
        fd::LevelQuests built;
        built.Level = level.Level;
        built.ChestRewards = level.ChestRewards;
        built.IsChestCollected = level.IsChestCollected;
        for (const std::shared_ptr<IQuest>& balance : level.Quests) {
            std::shared_ptr<IQuest> used;
            if (const auto record = available.find(balance->QuestId()); record != available.end()) {
                used = record->second;
                used->InitFromPrototype(*balance);
            } else {
                // Without a player's record the balance quest itself goes into the list, so the
                // state and type set here are set on the object that the balance data holds as
                // well.
                used = balance;
                used->QuestState(UserQuestStates::Unavailable);
            }
            used->SetQuestType(QuestType::Level);
            built.Quests.push_back(used);
            m_allQuests[balance->QuestId()] = used;
        }
        m_levelQuests.push_back(std::move(built));
    }
}

void QuestsService::BuildStory() {
    m_storyQuests.clear();
    const auto& available = jUserQuestData->AvailableQuestsData();
    const auto& partly = jUserQuestData->PartAvailableQuestsData();
    for (const std::shared_ptr<IQuest>& balance : jQuestBalanceData->StoryQuests()) {
        std::shared_ptr<IQuest> used;
        // A fully available record wins over a partly available one, and the balance quest comes
        // last. Only the first is joined with its prototype; the other two are marked unavailable.
        if (const auto record = available.find(balance->QuestId()); record != available.end()) {
            used = record->second;
            used->InitFromPrototype(*balance);
        } else if (const auto part = partly.find(balance->QuestId()); part != partly.end()) {
            used = part->second;
            used->QuestState(UserQuestStates::Unavailable);
        } else {
            used = balance;
            used->QuestState(UserQuestStates::Unavailable);
        }
        used->SetQuestType(QuestType::Story);
        m_storyQuests.push_back(used);
        m_allQuests[used->QuestId()] = used;
    }
}

void QuestsService::InitQuest(const std::shared_ptr<IQuest>& quest) {
    // If InitServerData throws, InitUserQuest is skipped for this quest. The exception ends here,
    // so the loops in OnPostActionsCompleted and ReInit reach the remaining quests.
    try {
        quest->InitServerData();
        quest->InitUserQuest();
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Core, "Error while initialize Quest [" +
                                               std::to_string(quest->QuestId()) +
                                               "]. Exception: " + error.what());
    }
}

void QuestsService::OnPostActionsCompleted() {
    // Disconnected first, so that a later dispatch of the signal does not initialise the quests a
    // second time.
    m_postActions.Disconnect();
    // A copy: a quest's signals may reach code that adds quests.
    const std::map<int, std::shared_ptr<IQuest>> all = m_allQuests;
    for (const auto& entry : all) {
        InitQuest(entry.second);
    }
    jSignalOnQuestsLoaded->Dispatch();
    // Quests that are already achieved are passed on by hand, and the listener is connected only
    // afterwards. Were it connected before the initialisation, a quest achieved during it could be
    // scheduled twice, once by the signal and once by this loop.
    for (const std::shared_ptr<IQuest>& quest : m_storyQuests) {
        if (quest->QuestState() == UserQuestStates::Achived) {
            OnQuestAchieved(quest);
        }
    }
    m_achieved = jSignalOnQuestAchive->AddListener(
        [this](const std::shared_ptr<IQuest>& quest) { OnQuestAchieved(quest); });
}

void QuestsService::OnQuestAchieved(const std::shared_ptr<IQuest>& quest) const {
    if (quest != nullptr && quest->QuestType() == QuestType::Story) {
        // The payload is stored as std::shared_ptr<IQuest>, so a receiver has to any_cast to
        // exactly that type.
        jScheduleAfterFlyingObjectSignal->Dispatch(FlyingObjectAttachmentType::QuestAchieved,
                                                   std::any(quest));
    }
}

// Loads the balance of the kind, then the player's records, and only then rebuilds, since
// BuildPeriod needs both. The lambdas hold `quests` by reference; it is one of the service's own
// lists, so the life test has to come before any use of it.
rx::Observable<rx::Unit> QuestsService::ReInit(IPeriodQuestsData& data, QuestType type,
                                               std::vector<std::shared_ptr<IQuest>>& quests, bool announce) {
    auto done = std::make_shared<rx::AsyncSubject<rx::Unit>>();
    // The weak pointer expires with the service. m_life is the last member declared and so the
    // first destroyed, and a load that answers after that returns without touching `this`.
    std::weak_ptr<int> life = m_life;
    m_reInits +=
        data.LoadData().Subscribe([this, life, done, &data, type, &quests, announce](const rx::Unit&) {
            if (life.expired()) {
                return;
            }
            jUserQuestData->LoadData([this, life, done, &data, type, &quests, announce] {
                if (life.expired()) {
                    return;
                }
                BuildPeriod(data, type, quests);
                // A copy: initialising a quest may dispatch signals whose listeners read the list.
                const std::vector<std::shared_ptr<IQuest>> built = quests;
                for (const std::shared_ptr<IQuest>& quest : built) {
                    InitQuest(quest);
                }
                if (announce) {
                    jSignalOnDailyQuestInit->Dispatch();
                }
                // An AsyncSubject hands out its last value on completion, so both calls are
                // needed, in this order. A caller that subscribes after the reload is over still
                // receives the value.
                done->OnNext(rx::Unit{});
                done->OnCompleted();
            });
        });
    return done->AsObservable();
}

rx::Observable<rx::Unit> QuestsService::ReInitDaily() {
    return ReInit(*jDailyQuestsData, QuestType::Daily, m_dailyQuests, true);
}

rx::Observable<rx::Unit> QuestsService::ReInitWeekly() {
    // Passes false for `announce`: SignalOnDailyQuestInit belongs to the daily reload alone.
    return ReInit(*jWeeklyQuestsData, QuestType::Weekly, m_weeklyQuests, false);
}

}  // namespace fd
