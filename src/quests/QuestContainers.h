#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/AsyncSubject.h"
#include "platform/rx/Disposable.h"
#include "quests/ChainRewardsState.h"
#include "quests/IDailyQuestsData.h"
#include "quests/ILevelQuestsData.h"
#include "quests/IQuestBalanceData.h"
#include "quests/IUserQuestData.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestsData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IQuestEndpoints;

// What the daily and the weekly containers share: the period's balance record, its quests by id,
// the player's chain state and the loading of both. A reload replaces all three as a whole. The
// answers are read on a worker and stored on the main thread.
class PeriodQuestsDataBase {
public:
    PeriodQuestsDataBase();
    PeriodQuestsDataBase(const PeriodQuestsDataBase&) = delete;
    PeriodQuestsDataBase& operator=(const PeriodQuestsDataBase&) = delete;
    virtual ~PeriodQuestsDataBase();

    void Inject(ioc::Injector& in);

    IQuestEndpoints* jQuestEndpoints = nullptr;

protected:
    using QuestsLoader = void (IQuestEndpoints::*)(std::function<void(QuestsData)>);
    using ChainLoader = void (IQuestEndpoints::*)(std::function<void(ChainRewardsState)>);

    rx::Observable<rx::Unit> Load(QuestsLoader quests, ChainLoader chain);
    void LoadAndCall(IGameBalanceData& self, IGameBalanceData::LoadedCallback callback, QuestsLoader quests,
                     ChainLoader chain);
    void Store(QuestsData data);

    QuestsData m_data;
    fd::ChainRewardsState m_chain;
    std::map<int, std::shared_ptr<IQuest>> m_quests;
    std::string m_dataHash;

private:
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    rx::CompositeDisposable m_loads;
};

// The day's quests and the player's daily chain. Bound once (a single instance).
class DailyQuestsData final : public IDailyQuestsData, public PeriodQuestsDataBase {
public:
    void Inject(ioc::Injector& in);
    const QuestsData& Data() const override { return m_data; }
    fd::ChainRewardsState& ChainRewardsState() override { return m_chain; }
    const std::map<int, std::shared_ptr<IQuest>>& Quests() const override { return m_quests; }
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    rx::Observable<rx::Unit> LoadData() override;
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
};

// The week's quests and the player's weekly chain. Bound once (a single instance).
class WeeklyQuestsData final : public IWeeklyQuestsData, public PeriodQuestsDataBase {
public:
    void Inject(ioc::Injector& in);
    const QuestsData& Data() const override { return m_data; }
    fd::ChainRewardsState& ChainRewardsState() override { return m_chain; }
    const std::map<int, std::shared_ptr<IQuest>>& Quests() const override { return m_quests; }
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    rx::Observable<rx::Unit> LoadData() override;
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
};

// The level quests. Bound once (a single instance).
class LevelQuestsData final : public ILevelQuestsData {
public:
    const LevelsData& Data() const override { return m_data; }
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    // Sends the level request through `serverCommunicator`; the answer becomes Data.
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    LevelsData m_data;
    std::string m_dataHash;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// The story quests. Bound once (a single instance).
class QuestBalanceData final : public IQuestBalanceData {
public:
    const std::vector<std::shared_ptr<IQuest>>& StoryQuests() const override { return m_storyQuests; }
    const std::vector<QuestLevelDataContainer>& QuestLevelsData() const override { return m_questLevelsData; }
    std::shared_ptr<IQuest> GetQuest(int questId) const override;
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    // Sends the story request through `serverCommunicator`; the answer's quests replace
    // StoryQuests and QuestLevelsData is emptied.
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    std::vector<std::shared_ptr<IQuest>> m_storyQuests;
    std::vector<QuestLevelDataContainer> m_questLevelsData;
    std::string m_dataHash;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// The player's quest records. Bound once (a single instance).
class UserQuestData final : public IUserQuestData {
public:
    void Inject(ioc::Injector& in);
    void LoadData(std::function<void()> loaded) override;
    void SetRecords(UserQuestRecords records) override { m_records = std::move(records); }
    void Init() override;
    const QuestsById& AvailableQuestsData() const override { return m_available; }
    const QuestsById& PartAvailableQuestsData() const override { return m_partAvailable; }
    const std::vector<std::shared_ptr<IQuest>>& AvailableQuestsInOrder() const override {
        return m_records.Available;
    }

private:
    UserQuestRecords m_records;
    QuestsById m_available;
    QuestsById m_partAvailable;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);

public:
    IQuestEndpoints* jQuestEndpoints = nullptr;
};

}  // namespace fd
