#include <memory>
#include <string>

#include "city/map/TimerSignals.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/quests/QuestTypes.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/SignalOnCharacterSwitchState.h"
#include "contracts/ui/framework/IPanelViewKinds.h"
#include "contracts/ui/framework/UISignals.h"
#include "data/tutorial/TutorialData.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "quests/IUserQuestData.h"
#include "quests/QuestSignals.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/TriggerKinds.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/IPromptService.h"
#include "triggers/prompts/PromptData.h"

namespace fd {
namespace {

// The quest of that id among the quests of every type; null when no quest has it.
std::shared_ptr<IQuest> QuestOfId(const IQuestsService& quests, int id) {
    return quests.GetQuestById(id);
}

// A quest id kind's test at activation: a quest no quest list has counts as done (an id of 0 as
// well); a known quest of any type (story, daily, weekly, level) is judged by `done`.
template <typename Done>
bool QuestIdDoneAtActivation(const IQuestsService& quests, int id, Done&& done) {
    const std::shared_ptr<IQuest> quest = QuestOfId(quests, id);
    return quest == nullptr || done(*quest);
}

// --- Quests by type and in number ---

// Counts the achieved quests of type "value_1" from those achieved when the record is set; fires
// once the count reaches "value_2" and stops listening until its next activation.
class CompleteQuestByTypeConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jUserQuestData)(jSignalOnQuestAchive);
    }

    fd::QuestType QuestType = fd::QuestType::None;
    int Amount = 0;

    bool IsCompleted() override { return m_currentCount >= Amount; }

protected:
    void InitServerData() override {
        QuestType = static_cast<fd::QuestType>(IntParam("value_1"));
        Amount = IntParam("value_2");
        m_currentCount = 0;
        for (const auto& [id, quest] : jUserQuestData->AvailableQuestsData()) {
            if (quest != nullptr && quest->QuestType() == QuestType &&
                quest->QuestState() == UserQuestStates::Achived) {
                ++m_currentCount;
            }
        }
    }
    void OnActivate() override {
        Listen(jSignalOnQuestAchive->AddListener([this](const std::shared_ptr<IQuest>& quest) {
            if (quest == nullptr || quest->QuestType() != QuestType ||
                quest->QuestState() != UserQuestStates::Achived) {
                return;
            }
            m_currentCount = AddClamped(m_currentCount, 1);
            if (m_currentCount >= Amount) {
                m_currentCount = Amount;
                StopListening();
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    IUserQuestData* jUserQuestData = nullptr;
    SignalOnQuestAchive* jSignalOnQuestAchive = nullptr;
    int m_currentCount = 0;
};

// Fires while the completed story quests number at least "value_1", recounted at activation and at
// each completion.
class QuestsCountCompletedConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jQuestsService)(jSignalOnQuestCompleted);
    }

protected:
    void InitServerData() override { m_countOfCompletedQuests = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnQuestCompleted->AddListener(
            [this](const std::shared_ptr<IQuest>&) { IsCompleteOnActivate(); }));
    }
    void IsCompleteOnActivate() override {
        m_currentCount = 0;
        for (const auto& quest : jQuestsService->StoryQuests()) {
            if (quest != nullptr && quest->QuestState() == UserQuestStates::Completed) {
                ++m_currentCount;
            }
        }
        if (m_currentCount >= m_countOfCompletedQuests) {
            m_currentCount = m_countOfCompletedQuests;
            PushHintTriggeredEvent();
        }
    }

private:
    IQuestsService* jQuestsService = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;
    int m_countOfCompletedQuests = 0;
    int m_currentCount = 0;
};

// --- One quest by id ---

// The quest-id kinds that fire on their quest's signal: `TSignal` reports the quest; `Done` judges
// a known quest at activation.
template <typename TSignal, bool (*Done)(const IQuest&)>
class QuestIdConditionTrigger : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jQuestsService)(jSignal);
    }

    int QuestId = 0;

protected:
    void InitServerData() override { QuestId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignal->AddListener([this](const std::shared_ptr<IQuest>& quest) {
            if (quest != nullptr && quest->QuestId() == QuestId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (QuestIdDoneAtActivation(*jQuestsService, QuestId, Done)) {
            PushHintTriggeredEvent();
        }
    }

private:
    IQuestsService* jQuestsService = nullptr;
    TSignal* jSignal = nullptr;
};

bool QuestIsAchieved(const IQuest& quest) {
    return quest.QuestState() == UserQuestStates::Achived;
}
bool QuestIsCompleted(const IQuest& quest) {
    return quest.QuestState() == UserQuestStates::Completed;
}
bool QuestHasStarted(const IQuest& quest) {
    return quest.QuestState() > UserQuestStates::Avaliable;
}

// The quest "value_1" was achieved (a quest already completed does not count at activation).
class CertainQuestAchievedByIdTrigger final
    : public QuestIdConditionTrigger<SignalOnQuestAchive, &QuestIsAchieved> {};
// The quest "value_1" was completed.
class QuestCompletedByIdTrigger final
    : public QuestIdConditionTrigger<SignalOnQuestCompleted, &QuestIsCompleted> {};
// The start animation of the quest "value_1" ended (at activation: the quest is past Avaliable).
class FinishStartQuestAnimationConditionTrigger final
    : public QuestIdConditionTrigger<SignalOnQuestStartAnimationEndeed, &QuestHasStarted> {};

// Waits for the completion of the quest "value_1" and then for the quest-completed panel to finish
// hiding; at activation a quest already completed fires at once, a missing one does not.
class QuestCompletedConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jQuestsService)(jSignalOnQuestCompleted)(jSignalOnHidePanel)(jPanelViewKinds);
    }

    bool IsCompleted() override {
        const std::shared_ptr<IQuest> quest = QuestOfId(*jQuestsService, m_questId);
        return quest != nullptr && QuestIsCompleted(*quest);
    }

protected:
    void InitServerData() override { m_questId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnQuestCompleted->AddListener([this](const std::shared_ptr<IQuest>& quest) {
            if (quest != nullptr && quest->QuestId() == m_questId && !m_panelWait.IsConnected()) {
                m_panelWait =
                    jSignalOnHidePanel->AddListener([this](UIPanelView* panel) { OnPanelHidden(panel); });
            }
        }));
    }
    void OnDeactivate() override {
        ConditionTrigger::OnDeactivate();
        m_panelWait.Disconnect();
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    void OnPanelHidden(UIPanelView* panel) {
        if (!jPanelViewKinds->IsQuestCompletedPanel(panel)) {
            return;
        }
        m_panelWait.Disconnect();
        PushHintTriggeredEvent();
    }

    IQuestsService* jQuestsService = nullptr;
    SignalOnQuestCompleted* jSignalOnQuestCompleted = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    IPanelViewKinds* jPanelViewKinds = nullptr;
    int m_questId = 0;
    signals::ScopedConnection m_panelWait;
};

// --- The quest of a map character ---

// Waits for progress on whatever quest the map character "value_1" offers: fires when that quest is
// achieved, or at the first change of one of its achieve conditions. A character without a quest,
// or whose quest is completed, is watched until it is given its next one. The character is looked
// up at every activation; the quest it was watching and whether it reported survive deactivation.
class AnyQuestAchievedTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in.IfBound(jMapCharacterService);
    }

    int TargetCharacterId = 0;
    std::shared_ptr<IQuest> TargetQuest;

    bool IsCompleted() override {
        return TargetQuest != nullptr &&
               (TargetQuest->QuestState() == UserQuestStates::Achived || m_targetQuestIsAchieved);
    }

protected:
    void InitServerData() override { TargetCharacterId = IntParam("value_1"); }
    void OnActivate() override {
        IMapCharacterView* const view = jMapCharacterService != nullptr
                                            ? jMapCharacterService->GetObjectView(TargetCharacterId)
                                            : nullptr;
        m_targetCharacter = view != nullptr ? view->CharacterBuilding() : nullptr;
        if (m_targetCharacter == nullptr) {
            engine::Log::Error("Can not find target for trigger");
            return;
        }
        const std::shared_ptr<IQuest> quest = m_targetCharacter->QuestData();
        if (quest == nullptr || quest->QuestState() == UserQuestStates::Completed) {
            m_questUpdate = m_targetCharacter->QuestUpdate().AddListener([this] { OnQuestUpdate(); });
            return;
        }
        WatchQuest(quest);
    }
    void IsCompleteOnActivate() override {
        if (TargetQuest != nullptr && TargetQuest->QuestState() == UserQuestStates::Achived) {
            PushHintTriggeredEvent();
        }
    }
    void OnDeactivate() override {
        m_questUpdate.Disconnect();
        m_questAchieved.Disconnect();
        m_targetCharacter = nullptr;
        ConditionTrigger::OnDeactivate();
    }

private:
    // Keeps the quest; an achieved one fires (at activation, through IsCompleteOnActivate), any
    // other is listened to.
    void WatchQuest(const std::shared_ptr<IQuest>& quest) {
        TargetQuest = quest;
        if (quest->QuestState() != UserQuestStates::Achived) {
            m_questAchieved = quest->QuestAchieved().AddListener(
                [this](const std::shared_ptr<IQuest>&) { OnQuestAchieved(); });
        }
    }
    void OnQuestUpdate() {
        const std::shared_ptr<IQuest> quest = m_targetCharacter->QuestData();
        // Still no quest, or the same completed one: keep waiting for the next.
        if (quest == nullptr || quest->QuestState() == UserQuestStates::Completed) {
            return;
        }
        m_questUpdate.Disconnect();
        WatchQuest(quest);
        if (quest->QuestState() == UserQuestStates::Achived) {
            PushHintTriggeredEvent();
        }
    }
    void OnQuestAchieved() {
        m_questAchieved.Disconnect();
        m_questUpdate.Disconnect();
        m_targetQuestIsAchieved = true;
        PushHintTriggeredEvent();
    }

    IMapCharacterService* jMapCharacterService = nullptr;
    std::shared_ptr<IMapBuilding> m_targetCharacter;
    bool m_targetQuestIsAchieved = false;
    signals::ScopedConnection m_questUpdate;
    signals::ScopedConnection m_questAchieved;
};

// --- Orders ---

// Fires at a completed order of slot "value_1" (any slot for 0) once the desk counts at least
// "value_2" completed orders there (over every slot for 0); the seaport's reports count too.
class CompleteOrderDeskOrdersConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jOrderDeskService)(jSignalOrderCompleted);
    }

    bool IsCompleted() override {
        return jOrderDeskService->GetAmountCompletedOrders(m_orderId) >= m_triggerAmount;
    }

protected:
    void InitServerData() override {
        m_orderId = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalOrderCompleted->AddListener([this](const std::shared_ptr<OrderDeskSlotData>& slot) {
            if (slot != nullptr && (m_orderId == 0 || slot->Id == m_orderId) && IsCompleted()) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    IOrderDeskService* jOrderDeskService = nullptr;
    SignalOrderCompleted* jSignalOrderCompleted = nullptr;
    int m_orderId = 0;
    int m_triggerAmount = 0;
};

// Counts the character orders sent while active (never reset) and fires once they reach
// "value_1"; at activation only an amount below 1 fires.
class CompleteOrdersConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalCharacterOrderComplete);
    }

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalCharacterOrderComplete->AddListener([this] {
            m_currentNumber = AddClamped(m_currentNumber, 1);
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalCharacterOrderComplete* jSignalCharacterOrderComplete = nullptr;
    int m_triggerAmount = 0;
    int m_currentNumber = 0;
};

// --- Prompts, tutorial steps, animation states, timers ---

// The prompt "value_1" ended for good: fires at its end, and at activation when the prompt service
// does not hold it or holds it inactive.
class CompletePromptConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPromptService)(jCompletePromptSignal);
    }

    bool IsCompleted() override {
        const std::shared_ptr<PromptData> prompt = jPromptService->GetPromptData(m_promptId);
        return prompt == nullptr || !prompt->IsActive;
    }

protected:
    void InitServerData() override { m_promptId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jCompletePromptSignal->AddListener([this](const std::shared_ptr<PromptData>& prompt) {
            if (prompt != nullptr && prompt->PromptId == m_promptId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    IPromptService* jPromptService = nullptr;
    CompletePromptSignal* jCompletePromptSignal = nullptr;
    int m_promptId = 0;
};

// The general tutorial's step "value_1" finished: fires at its end, and at activation only when the
// tutorial has no such step (a game without the tutorial has none).
class FinishTutorialStepConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jCurrentTutorialStepFinishSignal);
    }

    int TriggerTutorialId = 0;

    bool IsCompleted() override {
        const std::shared_ptr<StepData> step = Step();
        return step == nullptr || step->IsCompleted;
    }

protected:
    void InitServerData() override { TriggerTutorialId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jCurrentTutorialStepFinishSignal->AddListener([this](int stepId) {
            if (stepId == TriggerTutorialId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (Step() == nullptr) {
            PushHintTriggeredEvent();
        }
    }

private:
    std::shared_ptr<StepData> Step() const {
        return jTutorial != nullptr ? jTutorial->GetStep(TriggerTutorialId) : nullptr;
    }

    CurrentTutorialStepFinishSignal* jCurrentTutorialStepFinishSignal = nullptr;
};

// The animation state of the entity "value_1" is "value_2" (above 0: on): fires at each switch of
// that entity to that state, and at activation when the tutorial data's first animation-state entry
// of the entity (type 3) holds it; without such an entry, or without tutorial data, the state
// counts as off.
class AnimationStateConditionTrigger final : public ConditionTrigger {
public:
    static constexpr int kAnimationStateType = 3;

    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnCharacterSwitchState);
    }

protected:
    void InitServerData() override {
        m_animationStateId = IntParam("value_1");
        m_value = IntParam("value_2") > 0;
    }
    void OnActivate() override {
        Listen(jSignalOnCharacterSwitchState->AddListener([this](int entityId, bool state) {
            if (entityId == m_animationStateId && state == m_value) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (CurrentState() == m_value) {
            PushHintTriggeredEvent();
        }
    }

private:
    bool CurrentState() const {
        const GeneralTutorialData* data = jTutorial != nullptr ? jTutorial->TutorialData() : nullptr;
        if (data == nullptr) {
            return false;
        }
        for (const SwitchStateData& entry : data->SwitchStateData) {
            if (entry.Type == kAnimationStateType && entry.EntityId == m_animationStateId) {
                return entry.State;
            }
        }
        return false;
    }

    SignalOnCharacterSwitchState* jSignalOnCharacterSwitchState = nullptr;
    int m_animationStateId = 0;
    bool m_value = false;
};

// The action timer of server id "value_1" was removed, skipped or confirmed while active; a timer
// gone before the activation never fires it.
class CompleteTimerByIdTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnTimerRemoved);
    }

protected:
    void InitServerData() override { m_serverTimerId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnTimerRemoved->AddListener([this](int timerId) {
            if (timerId == m_serverTimerId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {}

private:
    SignalOnTimerRemoved* jSignalOnTimerRemoved = nullptr;
    int m_serverTimerId = 0;
};

constexpr TriggerKind kQuestOrderTriggerKinds[] = {
    TriggerKind{ConditionTypes{8}, "QuestsCountCompletedConditionTrigger",
                &MakeTrigger<QuestsCountCompletedConditionTrigger>},
    TriggerKind{ConditionTypes{37}, "QuestCompletedConditionTrigger",
                &MakeTrigger<QuestCompletedConditionTrigger>},
    TriggerKind{ConditionTypes{63}, "FinishTutorialStepConditionTrigger",
                &MakeTrigger<FinishTutorialStepConditionTrigger>},
    TriggerKind{ConditionTypes{72}, "AnimationStateConditionTrigger",
                &MakeTrigger<AnimationStateConditionTrigger>},
    TriggerKind{ConditionTypes{80}, "CompleteOrdersConditionTrigger",
                &MakeTrigger<CompleteOrdersConditionTrigger>},
    TriggerKind{ConditionTypes{101}, "QuestCompletedByIdTrigger", &MakeTrigger<QuestCompletedByIdTrigger>},
    TriggerKind{ConditionTypes{104}, "CertainQuestAchievedByIdTrigger",
                &MakeTrigger<CertainQuestAchievedByIdTrigger>},
    TriggerKind{ConditionTypes{105}, "AnyQuestAchievedTrigger", &MakeTrigger<AnyQuestAchievedTrigger>},
    TriggerKind{ConditionTypes{108}, "CompletePromptConditionTrigger",
                &MakeTrigger<CompletePromptConditionTrigger>},
    TriggerKind{ConditionTypes{120}, "CompleteTimerByIdTrigger", &MakeTrigger<CompleteTimerByIdTrigger>},
    TriggerKind{ConditionTypes{129}, "CompleteQuestByTypeConditionTrigger",
                &MakeTrigger<CompleteQuestByTypeConditionTrigger>},
    TriggerKind{ConditionTypes{135}, "FinishStartQuestAnimationConditionTrigger",
                &MakeTrigger<FinishStartQuestAnimationConditionTrigger>},
    TriggerKind{ConditionTypes{136}, "CompleteOrderDeskOrdersConditionTrigger",
                &MakeTrigger<CompleteOrderDeskOrdersConditionTrigger>},
};

}  // namespace

std::span<const TriggerKind> QuestOrderTriggerKinds() {
    return kQuestOrderTriggerKinds;
}

}  // namespace fd
