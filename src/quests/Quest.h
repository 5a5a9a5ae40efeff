#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "data/serialization/IJsonReadable.h"
#include "platform/signals/Signal.h"
#include "quests/DialogsData.h"
#include "quests/IQuest.h"
#include "quests/QuestServices.h"
#include "quests/QuestSignals.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICondition;

// A quest, either a balance quest (the prototype) or a player quest restored from the player's
// record and joined with its prototype. Read from a quest record ("quest_id", "title", "art_id",
// "character_id", "bss_id", "show", "dialogs", "conditions_unlock", "conditions_achieve",
// "award_actions", "gift_box_type", "quest_icon", "status", "conditions_current_achieve",
// "created_at"), on a worker: making and filling one subscribes to nothing and reaches no service.
// From InitUserQuest on it runs on the main thread, where it finds its services through
// QuestServices.
//
// Restoring checks every saved state before listening to any: a state whose id matches no balance
// achieve condition, or one of another kind, is a configuration fault, logged "WRONG CONFIG!"
// naming the quest and the condition, and the quest stays idle. Only an achieved quest is collected
// (CollectAward, Complete); both grant the awards through the reward service.
class Quest final : public IQuest, public IJsonReadable, public std::enable_shared_from_this<Quest> {
public:
    Quest() = default;
    ~Quest() override;

    void Inject(ioc::Injector& in);

    int QuestId() const override { return m_questId; }
    fd::QuestType QuestType() const override { return m_questType; }
    QuestAvatar ArtId() const override { return m_artId; }
    BusinessSectorsTypes BusinessSector() const override { return m_businessSector; }
    bool IsDialogShow() const override { return m_isDialogShow; }
    const DialogsData& Dialogs() const override { return *m_dialogs; }
    int CharacterId() const override { return m_characterId; }
    const ConditionList& UnlockConditions() const override { return m_unlockConditions; }
    const ConditionList& AchiveConditions() const override { return m_achiveConditions; }
    const std::shared_ptr<AwardList>& AwardActions() const override { return m_awardActions; }
    int GiftBoxType() const override { return m_giftBoxType; }
    fd::QuestCustomIcon QuestCustomIcon() const override { return m_questCustomIcon; }
    std::int64_t CreatedAt() const override { return m_createdAt; }
    void CreatedAt(std::int64_t value) override { m_createdAt = value; }
    UserQuestStates QuestState() const override { return m_questState; }
    void QuestState(UserQuestStates value) override { m_questState = value; }
    const ConditionList& AchiveConditionsStates() const override { return m_achiveConditionsStates; }

    fd::SignalOnQuestUnlock& SignalOnQuestUnlock() override;
    fd::SignalOnQuestStart& SignalOnQuestStart() override;
    fd::SignalOnQuestAchive& SignalOnQuestAchive() override;
    fd::SignalOnQuestCompleted& SignalOnQuestCompleted() override;
    fd::SignalOnQuestCompletedOnServer& SignalOnQuestCompletedOnServer() override;
    fd::SignalOnQuestFailed& SignalOnQuestFailed() override;

    bool IsActive() const override;
    const std::string& Name() const override { return m_name; }
    QuestAchievedSignal& QuestAchieved() override { return m_questAchieved; }

    void InitServerData() override;
    void InitFromPrototype(const IQuest& prototype) override;
    void InitUserQuest() override;
    void CollectAward() override;
    void Complete() override;
    void SetQuestType(fd::QuestType type) override { m_questType = type; }
    void Dispose() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // "{title} (id: {id})".
    std::string ToString() const;

    QuestServices* jQuestServices = nullptr;

private:
    template <typename T>
    T& Required() const;
    template <typename T>
    T* Service() const;

    // True when every saved state has a balance condition of the same id and kind; logs the first
    // that has none.
    bool CheckSavedStates() const;
    const std::shared_ptr<ICondition>* BalanceConditionFor(const ICondition& state) const;
    void StartQuest();
    void ListenToAchieveStates();
    void OnAchieveConditionStateChanged(ICondition* condition);
    void OnUnlockConditionStateChanged(ICondition* condition);
    void VerifyQuestFinished();
    // Marks the quest Completed, sends the collect request and grants the awards; false (with a
    // warning naming `operation`) for a quest that is not achieved.
    bool Collect(const char* operation, bool withPopup);
    std::shared_ptr<Quest> Self();

    int m_questId = 0;
    fd::QuestType m_questType = fd::QuestType::None;
    std::string m_name;
    QuestAchievedSignal m_questAchieved;
    QuestAvatar m_artId = QuestAvatar::Default;
    int m_characterId = 0;
    BusinessSectorsTypes m_businessSector = BusinessSectorsTypes::Global;
    bool m_isDialogShow = false;
    std::shared_ptr<const DialogsData> m_dialogs = std::make_shared<DialogsData>();
    ConditionList m_unlockConditions;
    ConditionList m_achiveConditions;
    std::shared_ptr<AwardList> m_awardActions;
    int m_giftBoxType = 0;
    fd::QuestCustomIcon m_questCustomIcon = fd::QuestCustomIcon::None;
    UserQuestStates m_questState = UserQuestStates::None;
    ConditionList m_achiveConditionsStates;
    std::int64_t m_createdAt = 0;

    signals::ConnectionGroup m_achieveListeners;
    signals::ConnectionGroup m_unlockListeners;
};

}  // namespace fd
