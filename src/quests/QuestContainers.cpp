/*
 * Loads the quest data sets from the server endpoints and stores each answer in the container that
 * asked for it. The daily and weekly sets send two requests and report once both answers are in;
 * the level, story and player sets send one and report right after storing it. Each answer
 * callback holds a weak handle to its container's life token and checks it before touching the
 * container, so an answer that outlives the container is dropped. Period and player quests are
 * also indexed by id, and those maps are rebuilt whenever their records are loaded.
 */
#include "quests/QuestContainers.h"

#include <utility>

#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"

namespace fd {

namespace {

// One load of a period container: done once both answers are stored.
struct PeriodLoad {
    rx::AsyncSubject<rx::Unit> done;
    bool questsStored = false;
    bool chainStored = false;

    // Called after either answer, in whichever order they come. With the quests in and the chain
    // still out, nothing happens; the chain's arrival then emits one unit and completes. The
    // IsCompleted test keeps a repeated answer from emitting again.
    void StoredOne() {
        if (questsStored && chainStored && !done.IsCompleted()) {
            done.OnNext(rx::Unit{});
            done.OnCompleted();
        }
    }
};

// The quests by id; a repeated id keeps the first quest and is logged.
void Index(const std::vector<std::shared_ptr<IQuest>>& quests, std::map<int, std::shared_ptr<IQuest>>& byId,
           const char* what) {
    byId.clear();
    for (const std::shared_ptr<IQuest>& quest : quests) {
        if (quest == nullptr) {
            continue;
        }
        // emplace leaves an existing entry alone, so for two quests with id 7 the second is only
        // logged and lookups give the first. The source list is not changed and still holds both.
        if (!byId.emplace(quest->QuestId(), quest).second) {
            FD_LOG_WARNING(LoggingChannel::Core, std::string("[Quests] ") + what + " repeat quest id " +
                                                     std::to_string(quest->QuestId()) +
                                                     "; the first is kept.");
        }
    }
}

}  // namespace

PeriodQuestsDataBase::PeriodQuestsDataBase() = default;
PeriodQuestsDataBase::~PeriodQuestsDataBase() = default;

void PeriodQuestsDataBase::Store(QuestsData data) {
    m_data = std::move(data);
    // Must follow the move: the map shares its quest handles with m_data, so indexing earlier
    // would leave it on the previous load's quests.
    Index(m_data.Quests, m_quests, "The period's quests");
}

// Both requests go out at the call itself, not on subscription. Each call has its own PeriodLoad,
// so overlapping loads do not mix their flags, though they write the same container fields.
rx::Observable<rx::Unit> PeriodQuestsDataBase::Load(QuestsLoader quests, ChainLoader chain) {
    auto load = std::make_shared<PeriodLoad>();
    // The callbacks capture a raw this, which is valid only while m_life exists; the token dies
    // with the container and the weak handle then expires.
    std::weak_ptr<int> life = m_life;
    (jQuestEndpoints->*quests)([this, life, load](QuestsData data) {
        if (life.expired()) {
            return;
        }
        Store(std::move(data));
        load->questsStored = true;
        load->StoredOne();
    });
    (jQuestEndpoints->*chain)([this, life, load](fd::ChainRewardsState state) {
        if (life.expired()) {
            return;
        }
        m_chain = std::move(state);
        load->chainStored = true;
        load->StoredOne();
    });
    // The subject goes with the last answer's callback; the observable keeps it for subscribers.
    return load->done.AsObservable();
}

void PeriodQuestsDataBase::LoadAndCall(IGameBalanceData& self, IGameBalanceData::LoadedCallback callback,
                                       QuestsLoader quests, ChainLoader chain) {
    std::weak_ptr<int> life = m_life;
    // self is the calling container seen through its data interface, so the same life token covers
    // the reference. An empty callback is accepted and the data is still stored.
    m_loads += Load(quests, chain).Subscribe([&self, life, callback = std::move(callback)](const rx::Unit&) {
        if (!life.expired() && callback) {
            callback(self);
        }
    });
}

void PeriodQuestsDataBase::Inject(ioc::Injector& in) {
    in(jQuestEndpoints);
}

void DailyQuestsData::Inject(ioc::Injector& in) {
    PeriodQuestsDataBase::Inject(in);
}

rx::Observable<rx::Unit> DailyQuestsData::LoadData() {
    return Load(&IQuestEndpoints::LoadDailyQuests, &IQuestEndpoints::LoadDailyChainStatesRewards);
}

// Both service arguments are ignored: the requests go through the injected jQuestEndpoints, so
// Inject must have run first.
void DailyQuestsData::LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback callback) {
    LoadAndCall(*this, std::move(callback), &IQuestEndpoints::LoadDailyQuests,
                &IQuestEndpoints::LoadDailyChainStatesRewards);
}

void WeeklyQuestsData::Inject(ioc::Injector& in) {
    PeriodQuestsDataBase::Inject(in);
}

rx::Observable<rx::Unit> WeeklyQuestsData::LoadData() {
    return Load(&IQuestEndpoints::LoadWeeklyQuests, &IQuestEndpoints::LoadWeeklyChainStatesRewards);
}

void WeeklyQuestsData::LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback callback) {
    LoadAndCall(*this, std::move(callback), &IQuestEndpoints::LoadWeeklyQuests,
                &IQuestEndpoints::LoadWeeklyChainStatesRewards);
}

void LevelQuestsData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                               LoadedCallback callback) {
    std::weak_ptr<int> life = m_life;
    serverCommunicator.Endpoints<IQuestEndpoints>().LoadLevelQuests(
        [this, life, callback = std::move(callback)](LevelsData data) {
            if (life.expired()) {
                return;
            }
            m_data = std::move(data);
            if (callback) {
                callback(*this);
            }
        });
}

// Linear search in answer order; the first match wins, and an unknown id gives null.
std::shared_ptr<IQuest> QuestBalanceData::GetQuest(int questId) const {
    for (const std::shared_ptr<IQuest>& quest : m_storyQuests) {
        if (quest->QuestId() == questId) {
            return quest;
        }
    }
    return nullptr;
}

void QuestBalanceData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                                LoadedCallback callback) {
    std::weak_ptr<int> life = m_life;
    serverCommunicator.Endpoints<IQuestEndpoints>().LoadQuestBalanceData(
        [this, life, callback = std::move(callback)](StoryQuestsData data) {
            if (life.expired()) {
                return;
            }
            m_storyQuests.clear();
            for (std::shared_ptr<IQuest>& quest : data.StoryQuests) {
                // GetQuest dereferences every entry without a test, so null quests must be left
                // out here.
                if (quest != nullptr) {
                    m_storyQuests.push_back(std::move(quest));
                }
            }
            m_questLevelsData.clear();
            if (callback) {
                callback(*this);
            }
        });
}

void UserQuestData::Inject(ioc::Injector& in) {
    in(jQuestEndpoints);
}

void UserQuestData::LoadData(std::function<void()> loaded) {
    std::weak_ptr<int> life = m_life;
    jQuestEndpoints->LoadUserQuestsData([this, life, loaded = std::move(loaded)](UserQuestRecords records) {
        if (life.expired()) {
            return;
        }
        SetRecords(std::move(records));
        // Init has to come after SetRecords and before loaded: SetRecords replaces only the
        // records, and the two id maps keep the old quests until Init rebuilds them.
        Init();
        if (loaded) {
            loaded();
        }
    });
}

void UserQuestData::Init() {
    Index(m_records.Available, m_available, "The player's available quests");
    Index(m_records.PartAvailable, m_partAvailable, "The player's partly available quests");
}

}  // namespace fd
