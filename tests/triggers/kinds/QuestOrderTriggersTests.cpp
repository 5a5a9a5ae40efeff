/*
 * Tests the trigger kinds that wait on quests, order desks, prompts, tutorial steps, animation
 * states, timers and map characters' quests. The fixture binds in-memory doubles over the game's
 * services, so a test sets up state by writing to a double and the triggers read it through the
 * usual interfaces. A test then builds a condition from a kind number and string values, activates
 * a trigger for it, dispatches the game's own signals and compares how often the trigger fired.
 * State has to be in the doubles before the activation or the signal that is meant to judge it,
 * because dispatching a signal does not change a double.
 */
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/TimerSignals.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/SignalOnCharacterSwitchState.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestCompletedPanelView.h"
#include "data/tutorial/TutorialData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IUserQuestData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsData.h"
#include "support/LogCounts.h"
#include "support/QuestDoubles.h"
#include "triggers/TriggerFixture.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/IPromptService.h"
#include "triggers/prompts/PromptData.h"
#include "ui/framework/UIPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quest_order_triggers_tests {

// Condition type numbers, passed as the first argument of Condition to choose the kind of trigger
// under test. The string values that follow it mean something different for each kind: a quest id,
// a slot and an amount, or an id and an expected state.
constexpr int kQuestsDoneCount = 8;
constexpr int kCertainQuestDone = 37;
constexpr int kFinishTutorialStep = 63;
constexpr int kCheckAnimationState = 72;
constexpr int kCompleteCharacterOrder = 80;
constexpr int kQuestCompletedById = 101;
constexpr int kCertainQuestAchieved = 104;
constexpr int kAnyQuestAchieved = 105;
constexpr int kCompletePrompt = 108;
constexpr int kCompleteTimerById = 120;
constexpr int kCompleteQuestByType = 129;
constexpr int kFinishStartQuestAnimation = 135;
constexpr int kCompleteOrderDeskOrders = 136;

// The player's quests as the quest data holds them: the available ones by id.
class UserQuestsDouble final : public IUserQuestData {
public:
    // Calls back before returning, so whoever loads the data goes on at once. The callback must
    // not be empty, since calling an empty std::function throws.
    void LoadData(std::function<void()> loaded) override { loaded(); }
    void SetRecords(UserQuestRecords /*records*/) override {}
    void Init() override {}
    // This accessor and the next one return the same map, so a quest registered through the
    // fixture appears in both.
    const QuestsById& AvailableQuestsData() const override { return available; }
    const QuestsById& PartAvailableQuestsData() const override { return available; }
    const std::vector<std::shared_ptr<IQuest>>& AvailableQuestsInOrder() const override { return inOrder; }

    QuestsById available;
    // Stays empty in these tests: the fixture's Quest fills the map by id and leaves this list
    // alone.
    std::vector<std::shared_ptr<IQuest>> inOrder;
};

// The order desks' completed counts as the test sets them (slot id -> count; 0 or less: the sum).
class OrderDeskCountsDouble final : public IOrderDeskService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    IOrderDesk* GetOrderDeskByType(OrderDeskType) override { return nullptr; }
    void OpenOrdersPanel(OrderDeskType) override {}
    void ShowSkipPopup(std::shared_ptr<ITimer>) override {}
    bool HasAvailableOrder(OrderDeskType) const override { return false; }
    std::shared_ptr<ITimer> FirstTimerToFinish() const override { return nullptr; }
    void SendClaim(std::shared_ptr<OrderDeskSlotData>, std::function<void(bool)>) override {}
    bool SkipNextOrderForFree() const override { return false; }
    void SkipNextOrderForFree(bool) override {}
    void SetConfig(const std::vector<OrderDeskSlotData>&) override {}
    void SetPlayerOrders(const std::vector<OrderStatusData>&) override {}
    // Reads the map at the moment of the call, so a test can raise a count between two signals.
    // With {1: 2, 2: 2}, id 2 gives 2, id 0 gives the sum 4, and id 14, which has no entry, gives
    // 0.
    int GetAmountCompletedOrders(int orderId) const override {
        if (orderId > 0) {
            const auto found = completed.find(orderId);
            return found != completed.end() ? found->second : 0;
        }
        int sum = 0;
        for (const auto& [slot, count] : completed) {
            sum += count;
        }
        return sum;
    }
    OrderDeskPanelViewBase* GetOrderDeskView(int) override { return nullptr; }

    std::map<int, int> completed;
};

// The prompts the prompt service holds, by id.
class PromptsDouble final : public IPromptService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    bool IsShowingMergePrompt() const override { return false; }
    bool IsInitialized() const override { return true; }
    // An unknown id gives null instead of an entry made on the fly; the row about a prompt the
    // service lacks depends on this.
    std::shared_ptr<PromptData> GetPromptData(int id) const override {
        const auto found = prompts.find(id);
        return found != prompts.end() ? found->second : nullptr;
    }

    std::map<int, std::shared_ptr<PromptData>> prompts;
};

// The general tutorial's steps and switch states as the test sets them; `loaded` false: no data.
class TutorialDouble final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return &data.StepsData; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    // Walks the steps in order and returns the first with the id, or null when there is none. Each
    // entry is dereferenced, so StepsData must not hold a null pointer.
    std::shared_ptr<StepData> GetStep(int stepId) const override {
        for (const auto& step : data.StepsData) {
            if (step->StepId == stepId) {
                return step;
            }
        }
        return nullptr;
    }
    // Clearing loaded affects this accessor alone; CurStepsData and GetStep go on reading data.
    const GeneralTutorialData* TutorialData() const override { return loaded ? &data : nullptr; }

    GeneralTutorialData data;
    bool loaded = true;
};

// A map character's view showing its building model.
class CharacterViewDouble final : public IMapCharacterView {
public:
    // The view shares ownership of the building, so a test can keep its own pointer and change the
    // building's quest while the view is on the map.
    CharacterViewDouble(int id, std::shared_ptr<IMapBuilding> building)
        : m_id(id), m_building(std::move(building)) {}
    void PlayFx(bool) override {}
    int CharacterId() const override { return m_id; }
    std::shared_ptr<IMapBuilding> CharacterBuilding() const override { return m_building; }

private:
    int m_id;
    std::shared_ptr<IMapBuilding> m_building;
};

// The map characters on the map, by id.
class CharactersDouble final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    // The returned pointer is borrowed from views and dangles once that entry is erased. Null
    // stands for a character that is not on the map.
    IMapCharacterView* GetObjectView(int characterId) override {
        const auto found = views.find(characterId);
        return found != views.end() ? found->second.get() : nullptr;
    }
    void UpdateCharacterAttention(int) override {}
    void UpdateCharacterData(std::function<void()>) override {}
    void InitCharacters() override {}
    bool IsVisibilityCharacter(int) const override { return false; }
    MapCharacterData::Type GetCharacterTypeById(int) const override { return MapCharacterData::Type::None; }

    std::map<int, std::unique_ptr<CharacterViewDouble>> views;
};

// A panel that is a UIPanelView and also carries IQuestCompletedPanelView. The signal for hidden
// panels hands over a panel pointer, and this extra interface is what sets the panel apart from
// OtherPanelStandIn.
class QuestCompletedPanelStandIn final
    : public engine::CloneableComponent<QuestCompletedPanelStandIn, UIPanelView>,
      public IQuestCompletedPanelView {
public:
    // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
    // default constructor.
    QuestCompletedPanelStandIn() = default;
    // Copies the component part from the other panel and starts the interface part afresh.
    QuestCompletedPanelStandIn(const QuestCompletedPanelStandIn& other)
        : CloneableComponent(other), IQuestCompletedPanelView() {}
};
// A panel without the quest-completed interface, used to show that hiding some other panel does
// not count.
class OtherPanelStandIn final : public engine::CloneableComponent<OtherPanelStandIn, UIPanelView> {};

// The whole game's context with the quests, the order desks' counts, the prompts and the tutorial
// doubled.
class QuestOrderTriggersTest : public TriggerFixture {
protected:
    // The rebind hook is stored before the base SetUp is called, so it is already there when the
    // base brings the context up. Reversing the two would leave the hook unset during that call.
    void SetUp() override {
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            // Each binding refers to a member of the fixture through its interface, so what a test
            // writes into a double after SetUp is what the triggers read later.
            binder.Bind<IQuestsService>().ToValue(static_cast<IQuestsService&>(quests));
            binder.Bind<IUserQuestData>().ToValue(static_cast<IUserQuestData&>(userQuests));
            binder.Bind<IOrderDeskService>().ToValue(static_cast<IOrderDeskService&>(desks));
            binder.Bind<IPromptService>().ToValue(static_cast<IPromptService&>(prompts));
            binder.Bind<IGeneralTutorial>().ToValue(static_cast<IGeneralTutorial&>(tutorial));
            binder.Bind<IMapCharacterService>().ToValue(static_cast<IMapCharacterService&>(characters));
        };
        TriggerFixture::SetUp();
    }

    // Puts one shared quest object into both the quest service and the user's available quests, so
    // a later state change shows through either. Using an id again replaces the available entry.
    std::shared_ptr<QuestStub> Quest(int id, QuestType type, UserQuestStates state) {
        auto quest = quests.Add(id, type, state);
        userQuests.available[id] = quest;
        return quest;
    }
    // Sets the state first and dispatches second, so a listener that reads the quest during the
    // signal already finds it achieved.
    void Achieve(const std::shared_ptr<QuestStub>& quest) {
        quest->QuestState(UserQuestStates::Achived);
        Instance<SignalOnQuestAchive>().Dispatch(quest);
    }
    // Same order as Achieve: the quest is already completed when the listeners hear of it. It
    // sends the completion signal only, with no achievement signal before it.
    void Complete(const std::shared_ptr<QuestStub>& quest) {
        quest->QuestState(UserQuestStates::Completed);
        Instance<SignalOnQuestCompleted>().Dispatch(quest);
    }

    QuestsServiceStub quests;
    UserQuestsDouble userQuests;
    OrderDeskCountsDouble desks;
    PromptsDouble prompts;
    TutorialDouble tutorial;
    CharactersDouble characters;
};

// The kinds that look a quest up by id, at activation: a quest no list has counts as done; a
// known quest of any type (a daily one as well as a story one) is judged by its state.
TEST_F(QuestOrderTriggersTest, QuestIdKindsJudgeTheQuestOfEveryTypeAtActivation) {
    // Ids 1 to 4 cover four states and three quest types. Ids 99 and 0, used in the rows below,
    // are left unregistered on purpose to stand for a missing quest.
    Quest(1, QuestType::Story, UserQuestStates::Completed);
    Quest(2, QuestType::Daily, UserQuestStates::InProgress);
    Quest(3, QuestType::Weekly, UserQuestStates::Achived);
    Quest(4, QuestType::Story, UserQuestStates::Avaliable);
    struct Row {
        const char* name;
        int type;
        int questId;
        bool fires;
    };
    // The kinds differ on the same quest. Completed quest 1 satisfies the completed-by-id and
    // certain-quest-done kinds but not the achieved kind, which asks for exactly that state.
    // Missing id 99 fires the achieved and completed-by-id kinds at once, while certain-quest-done
    // goes on waiting.
    const std::vector<Row> rows = {
        {"achieved: a completed quest does not count", kCertainQuestAchieved, 1, false},
        {"achieved: a daily quest in progress waits", kCertainQuestAchieved, 2, false},
        {"achieved: a weekly quest achieved", kCertainQuestAchieved, 3, true},
        {"achieved: no quest has the id", kCertainQuestAchieved, 99, true},
        {"completed by id: a completed quest", kQuestCompletedById, 1, true},
        {"completed by id: a daily quest in progress waits", kQuestCompletedById, 2, false},
        {"completed by id: no quest has the id", kQuestCompletedById, 99, true},
        {"start animation: a quest in progress has started", kFinishStartQuestAnimation, 2, true},
        {"start animation: an available quest waits", kFinishStartQuestAnimation, 4, false},
        {"start animation: no quest has the id", kFinishStartQuestAnimation, 0, true},
        {"certain quest done: completed", kCertainQuestDone, 1, true},
        {"certain quest done: achieved is not done", kCertainQuestDone, 3, false},
        {"certain quest done: a missing quest is not done", kCertainQuestDone, 99, false},
    };
    for (const Row& row : rows) {
        const auto trigger = Activated(Condition(row.type, {std::to_string(row.questId)}));
        // Stops the whole test on a null trigger, since the next line needs a real one. No signal
        // is sent in this loop, so a count of 1 can only come from the activation itself.
        ASSERT_NE(trigger, nullptr) << row.name;
        EXPECT_EQ(Fired(trigger), row.fires ? 1 : 0) << row.name;
    }
}

// After activation the id kinds fire on their own quest's report only.
TEST_F(QuestOrderTriggersTest, QuestIdKindsFireOnTheirQuestsReport) {
    // Quest 2 serves two triggers, one waiting for its achievement and one for its completion,
    // which shows that each hears its own signal. Quest 5 exists to send reports with the wrong
    // id.
    const auto daily = Quest(2, QuestType::Daily, UserQuestStates::InProgress);
    const auto other = Quest(5, QuestType::Story, UserQuestStates::InProgress);
    const auto story = Quest(4, QuestType::Story, UserQuestStates::Avaliable);
    const auto achieved = Activated(Condition(kCertainQuestAchieved, {"2"}));
    const auto completed = Activated(Condition(kQuestCompletedById, {"2"}));
    const auto started = Activated(Condition(kFinishStartQuestAnimation, {"4"}));
    Achieve(other);
    EXPECT_EQ(Fired(achieved), 0);
    Achieve(daily);
    EXPECT_EQ(Fired(achieved), 1);
    // The completion fires the trigger waiting for it and leaves the achieved one at 1, so the
    // later state does not count as a second achievement.
    Complete(daily);
    EXPECT_EQ(Fired(completed), 1);
    EXPECT_EQ(Fired(achieved), 1);
    Instance<SignalOnQuestStartAnimationEndeed>().Dispatch(other);
    EXPECT_EQ(Fired(started), 0);
    // Quest 4 is still in the available state here, so it is the report that fires the trigger and
    // not a change of state.
    Instance<SignalOnQuestStartAnimationEndeed>().Dispatch(story);
    EXPECT_EQ(Fired(started), 1);
}

// The certain-quest-done kind waits for the quest-completed panel to finish hiding after its quest's
// completion: not at the completion, not for another panel, not for a panel before the
// completion; after its deactivation nothing.
TEST_F(QuestOrderTriggersTest, CertainQuestDoneFiresWhenTheQuestCompletedPanelHides) {
    const auto quest = Quest(6, QuestType::Story, UserQuestStates::Achived);
    // The parent object stays in scope to the end of the test, which keeps the references to both
    // child panels usable in every dispatch below.
    engine::GameObject panels{"Panels"};
    auto& questPanel = panels.CreateChild("QuestCompleted").AddComponent<QuestCompletedPanelStandIn>();
    auto& otherPanel = panels.CreateChild("Other").AddComponent<OtherPanelStandIn>();
    auto& hidden = Instance<SignalOnHidePanel>();
    const auto trigger = Activated(Condition(kCertainQuestDone, {"6"}));
    // A hide that comes before the completion must not be remembered. If the trigger merely noted
    // that both events had happened, in either order, it would fire too early at the completion
    // below.
    hidden.Dispatch(&questPanel);
    EXPECT_EQ(Fired(trigger), 0) << "a panel before the completion";
    Complete(quest);
    EXPECT_EQ(Fired(trigger), 0) << "not at the completion";
    // Both dispatches arrive while the trigger is waiting for its panel, so they check the filter
    // on the panel itself. The null one also checks that the pointer is tested before use.
    hidden.Dispatch(&otherPanel);
    hidden.Dispatch(nullptr);
    EXPECT_EQ(Fired(trigger), 0) << "other panels and null are ignored";
    hidden.Dispatch(&questPanel);
    EXPECT_EQ(Fired(trigger), 1);
    hidden.Dispatch(&questPanel);
    EXPECT_EQ(Fired(trigger), 1) << "it stops hearing the panels";
    EXPECT_TRUE(trigger->IsCompleted());

    // Deactivated between the completion and the panel: nothing.
    const auto second = Quest(7, QuestType::Story, UserQuestStates::Achived);
    const auto waiting = Activated(Condition(kCertainQuestDone, {"7"}));
    Complete(second);
    // Quest 7 is completed by now and the next hide would fire the trigger, as it did for quest 6.
    // Deactivating has to drop that pending wait as well as the wait for the completion.
    waiting->Deactivate();
    hidden.Dispatch(&questPanel);
    EXPECT_EQ(Fired(waiting), 0);
}

// The counting kinds: quests of a type achieved from those known when the record is set, completed
// story quests, character orders.
TEST_F(QuestOrderTriggersTest, CountingKindsFireWhenTheirCountReachesTheAmount) {
    // Quests 1 and 2 are achieved before the trigger is made, so its count starts at 2. The first
    // value, 1, picks the daily type and the second, 3, is the amount.
    Quest(1, QuestType::Daily, UserQuestStates::Achived);
    Quest(2, QuestType::Daily, UserQuestStates::Achived);
    const auto third = Quest(3, QuestType::Daily, UserQuestStates::InProgress);
    const auto fourth = Quest(4, QuestType::Daily, UserQuestStates::InProgress);
    const auto weekly = Quest(5, QuestType::Weekly, UserQuestStates::InProgress);
    const auto byType = Activated(Condition(kCompleteQuestByType, {"1", "3"}));
    EXPECT_EQ(Fired(byType), 0) << "two of three";
    // The weekly quest leaves the count at 2. The third daily quest then brings it to 3, which
    // meets the amount.
    Achieve(weekly);
    EXPECT_EQ(Fired(byType), 0) << "another type";
    Achieve(third);
    EXPECT_EQ(Fired(byType), 1);
    Achieve(fourth);
    EXPECT_EQ(Fired(byType), 1) << "it stops listening once it fired";
    // Activating again does not start the count over: it still meets the amount, so the trigger
    // fires a second time without any new achievement.
    byType->Deactivate();
    byType->Activate();
    EXPECT_EQ(Fired(byType), 2) << "its count stays at the amount";

    // Completed story quests only: daily completions never count.
    const auto done = Activated(Condition(kQuestsDoneCount, {"1"}));
    Complete(third);
    EXPECT_EQ(Fired(done), 0);
    // Quest 9 is created after the trigger was activated and still counts, so this kind is not
    // bound to the quests known at activation.
    const auto story = Quest(9, QuestType::Story, UserQuestStates::Achived);
    Complete(story);
    EXPECT_EQ(Fired(done), 1);

    // Character orders sent while active; an amount of 0 fires at activation.
    const auto orders = Activated(Condition(kCompleteCharacterOrder, {"2"}));
    EXPECT_EQ(Fired(orders), 0);
    // The signal carries no order, so each dispatch adds one: the first gives 1 of 2, the second
    // reaches 2 and fires.
    Instance<SignalCharacterOrderComplete>().Dispatch();
    EXPECT_EQ(Fired(orders), 0);
    Instance<SignalCharacterOrderComplete>().Dispatch();
    EXPECT_EQ(Fired(orders), 1);
    // With no values the amount is 0, which a count of zero already meets.
    EXPECT_EQ(Fired(Activated(Condition(kCompleteCharacterOrder, {}))), 1);
}

// The order desk kind with slot 0 and amount 5 fires at the completion that makes five over all
// slots and at each later one, the seaport's reports included; a slot id watches its slot only.
TEST_F(QuestOrderTriggersTest, CompleteOrderDeskOrdersCountsOverTheSlots) {
    // The sum over the slots is 4, one short of the 5 asked for, and slot 2 stands at 2 of 3, so
    // neither trigger fires at activation.
    desks.completed = {{1, 2}, {2, 2}};
    const auto any = Activated(Condition(kCompleteOrderDeskOrders, {"0", "5"}));
    const auto slotTwo = Activated(Condition(kCompleteOrderDeskOrders, {"2", "3"}));
    EXPECT_EQ(Fired(any), 0);
    // Only reports a completion and does not raise any count. The triggers take the amount from
    // the service, so a test must update desks.completed before it calls this.
    const auto report = [this](int slotId) {
        auto slot = std::make_shared<OrderDeskSlotData>();
        slot->Id = slotId;
        Instance<SignalOrderCompleted>().Dispatch(slot);
    };
    // Slot 1 goes from 2 to 3 and the sum from 4 to 5. The trigger for slot 2 gets the same report
    // but ignores it because the slot id differs.
    desks.completed[1] = 3;
    report(1);
    EXPECT_EQ(Fired(any), 1) << "the fifth completion";
    EXPECT_EQ(Fired(slotTwo), 0) << "another slot";
    // Slot 14 has no entry in the counts, so the sum stays 5. The trigger fires again because it
    // keeps listening and the sum still meets the amount.
    report(14);
    EXPECT_EQ(Fired(any), 2) << "a seaport order's report";
    // The sum becomes 3 + 3 = 6 and slot 2 reaches its own 3, so this one report fires both
    // triggers.
    desks.completed[2] = 3;
    report(2);
    EXPECT_EQ(Fired(any), 3);
    EXPECT_EQ(Fired(slotTwo), 1);
    // A trigger made now finds the sum 6 equal to its amount and fires without waiting for a
    // report.
    EXPECT_EQ(Fired(Activated(Condition(kCompleteOrderDeskOrders, {"0", "6"}))), 1) << "judged at activation";
}

// Prompts, tutorial steps, animation states and timers, at activation and on their reports.
TEST_F(QuestOrderTriggersTest, PromptStepStateAndTimerKinds) {
    auto active = std::make_shared<PromptData>();
    active->PromptId = 3;
    active->IsActive = true;
    // IsActive is left at its default; the row for prompt 4 expects a fire at activation and so
    // relies on that default being false.
    auto inactive = std::make_shared<PromptData>();
    inactive->PromptId = 4;
    prompts.prompts = {{3, active}, {4, inactive}};
    auto done = std::make_shared<StepData>();
    done->StepId = 10;
    done->IsCompleted = true;
    auto open = std::make_shared<StepData>();
    open->StepId = 11;
    tutorial.data.StepsData = {done, open};
    // In each entry the second number is the type, the third the id the trigger asks for, and the
    // fourth the state. Id 50 is on but has type 2, so the kind does not count it and treats 50 as
    // off. Id 51 has type 3 and is on.
    tutorial.data.SwitchStateData = {{1, 2, 50, true, {}}, {2, 3, 51, true, {}}};

    struct Row {
        const char* name;
        int type;
        std::vector<std::string> values;
        bool fires;
    };
    // Prompts and steps treat what is already over differently: an inactive prompt fires at
    // activation, while a completed step does not. A missing prompt or step fires in both cases.
    // For animation states the second value is the expected state, 1 for on and 0 for off.
    const std::vector<Row> rows = {
        {"an active prompt waits", kCompletePrompt, {"3"}, false},
        {"an inactive prompt", kCompletePrompt, {"4"}, true},
        {"a prompt the service lacks", kCompletePrompt, {"8"}, true},
        {"a completed step does not fire", kFinishTutorialStep, {"10"}, false},
        {"an open step waits", kFinishTutorialStep, {"11"}, false},
        {"a step the tutorial lacks", kFinishTutorialStep, {"77"}, true},
        {"an animation state on, expected on", kCheckAnimationState, {"51", "1"}, true},
        {"an animation state on, expected off", kCheckAnimationState, {"51", "0"}, false},
        {"no type-3 entry, expected off", kCheckAnimationState, {"50", "0"}, true},
        {"no type-3 entry, expected on", kCheckAnimationState, {"50", "1"}, false},
        {"a timer kind waits", kCompleteTimerById, {"5"}, false},
    };
    for (const Row& row : rows) {
        // The parameters are added by hand from the row's vector, with names counted from 1:
        // {"51", "1"} becomes value_1 = 51 and value_2 = 1.
        ConditionData data = Condition(row.type, {});
        for (std::size_t index = 0; index < row.values.size(); ++index) {
            data.ServerParams.push_back({"value_" + std::to_string(index + 1), row.values[index]});
        }
        const auto trigger = Activated(data);
        ASSERT_NE(trigger, nullptr) << row.name;
        EXPECT_EQ(Fired(trigger), row.fires ? 1 : 0) << row.name;
    }
    // The trigger is made but not activated, so being completed is read from the step itself.
    // Together with the row for step 10, this shows that a condition can hold without its trigger
    // having fired.
    EXPECT_TRUE(Make(Condition(kFinishTutorialStep, {"10"}))->IsCompleted()) << "a completed step holds";

    // All four start out waiting. The animation trigger expects id 50 to be on and finds no type-3
    // entry for it.
    const auto prompt = Activated(Condition(kCompletePrompt, {"3"}));
    const auto step = Activated(Condition(kFinishTutorialStep, {"11"}));
    const auto state = Activated(Condition(kCheckAnimationState, {"50", "1"}));
    const auto timer = Activated(Condition(kCompleteTimerById, {"5"}));
    // Each signal is sent twice, first with a value that must be ignored and then with the
    // matching one. The counts are checked after all of them, so 1 means that exactly one of the
    // two was taken. Prompt 3 is still marked active when it is reported, so the report alone is
    // enough.
    Instance<CompletePromptSignal>().Dispatch(inactive);
    Instance<CompletePromptSignal>().Dispatch(active);
    Instance<CurrentTutorialStepFinishSignal>().Dispatch(10);
    Instance<CurrentTutorialStepFinishSignal>().Dispatch(11);
    // This pair uses the same id with a different state: off does not match the expected on, and
    // the second dispatch does.
    Instance<SignalOnCharacterSwitchState>().Dispatch(50, false);
    Instance<SignalOnCharacterSwitchState>().Dispatch(50, true);
    Instance<SignalOnTimerRemoved>().Dispatch(6);
    Instance<SignalOnTimerRemoved>().Dispatch(5);
    EXPECT_EQ(Fired(prompt), 1);
    EXPECT_EQ(Fired(step), 1);
    EXPECT_EQ(Fired(state), 1);
    EXPECT_EQ(Fired(timer), 1);

    // A timer removed before the activation never fires it.
    const auto late = Make(Condition(kCompleteTimerById, {"9"}));
    Instance<SignalOnTimerRemoved>().Dispatch(9);
    late->Activate();
    EXPECT_EQ(Fired(late), 0);
}

// Without tutorial data an animation state counts as off.
TEST_F(QuestOrderTriggersTest, AnimationStateWithoutTutorialDataFindsNoEntry) {
    // TutorialData now returns null, which the kind must accept. Being off then meets an expected
    // 0 at once, while an expected 1 keeps waiting.
    tutorial.loaded = false;
    EXPECT_EQ(Fired(Activated(Condition(kCheckAnimationState, {"51", "0"}))), 1);
    EXPECT_EQ(Fired(Activated(Condition(kCheckAnimationState, {"51", "1"}))), 0);
}

// What the character-quest kind can meet on the map and what happens next.
enum class CharacterStep {
    ConditionChanges,  // the character's current quest reports a change of an achieve condition
    NoQuestYet,        // the character's quest is refreshed to none
    SameQuestAgain,    // the character's quest is refreshed to the one it had
    NextInProgress,    // the character is given a new quest in progress
    NextAchieved,      // the character is given a new quest already achieved
};

// The character-quest kind, step by step: a character not on the map, without a quest, with a
// completed, a running or an achieved quest, and what it is given or reports afterwards.
TEST_F(QuestOrderTriggersTest, AnyQuestAchievedWaitsForTheCharactersQuest) {
    using enum CharacterStep;
    // An empty quest means that the building has no quest when the trigger is activated. The steps
    // run in order after the activation, and the last two fields are what must hold once all of
    // them are done.
    struct Row {
        const char* name;
        bool onMap;
        std::optional<UserQuestStates> quest;
        std::vector<CharacterStep> steps;
        int fired;
        bool completed;
    };
    // The state at activation decides what the trigger listens to. A running quest is watched for
    // its condition change, while a completed one or none makes it wait for the building's next
    // quest. A next quest already achieved fires at once, and one in progress is then watched in
    // turn, so {NextInProgress, ConditionChanges} fires at the second step.
    const std::vector<Row> rows = {
        {"not on the map", false, std::nullopt, {}, 0, false},
        {"a quest in progress waits", true, UserQuestStates::InProgress, {}, 0, false},
        {"a quest in progress fires at its first condition change",
         true,
         UserQuestStates::InProgress,
         {ConditionChanges},
         1,
         true},
        {"a second condition change is not heard",
         true,
         UserQuestStates::InProgress,
         {ConditionChanges, ConditionChanges},
         1,
         true},
        {"an achieved quest fires at activation", true, UserQuestStates::Achived, {}, 1, true},
        {"a completed quest is not watched", true, UserQuestStates::Completed, {ConditionChanges}, 0, false},
        {"a completed quest refreshed as it was keeps waiting",
         true,
         UserQuestStates::Completed,
         {SameQuestAgain},
         0,
         false},
        {"after a completed quest, the next one in progress waits",
         true,
         UserQuestStates::Completed,
         {NextInProgress},
         0,
         false},
        {"after a completed quest, the next one fires at its condition change",
         true,
         UserQuestStates::Completed,
         {NextInProgress, ConditionChanges},
         1,
         true},
        {"after a completed quest, the next one achieved fires at once",
         true,
         UserQuestStates::Completed,
         {NextAchieved},
         1,
         true},
        {"without a quest, a refresh to none keeps waiting", true, std::nullopt, {NoQuestYet}, 0, false},
        {"without a quest, the next one achieved fires at once",
         true,
         std::nullopt,
         {NoQuestYet, NextAchieved},
         1,
         true},
        {"an update after the next quest is not heard",
         true,
         std::nullopt,
         {NextAchieved, NextAchieved},
         1,
         true},
    };
    int characterId = 700;
    for (const Row& row : rows) {
        // Gives every row its own character, the first being 701, so triggers left over from
        // earlier rows do not react to this row's building.
        ++characterId;
        // Made even for a character that is not on the map, because the steps below work on the
        // building directly.
        auto building = std::make_shared<MapBuilding>();
        if (row.quest) {
            building->QuestData(std::make_shared<QuestStub>(characterId, QuestType::Story, *row.quest));
        }
        if (row.onMap) {
            characters.views[characterId] = std::make_unique<CharacterViewDouble>(characterId, building);
        }
        // Opened anew for each row just before the activation, so the count of messages below
        // covers this row alone.
        const engine::ScopedLogCapture log;
        const auto trigger = Activated(Condition(kAnyQuestAchieved, {std::to_string(characterId)}));
        ASSERT_NE(trigger, nullptr) << row.name;
        EXPECT_EQ(CountLogged(log, "Can not find target for trigger"), row.onMap ? 0 : 1) << row.name;
        for (const CharacterStep step : row.steps) {
            // Read again at every step, so a condition change after NextInProgress is reported by
            // the new quest and not by the one it replaced. The shared pointer also keeps the old
            // quest alive while the building is given another.
            const std::shared_ptr<IQuest> current = building->QuestData();
            switch (step) {
                // Sends the quest's own signal without touching its state. A quest in progress
                // therefore fires the trigger by the report alone. Without a quest there is
                // nothing to send it from.
                case ConditionChanges:
                    if (current != nullptr) {
                        current->QuestAchieved().Dispatch(current);
                    }
                    break;
                case NoQuestYet: building->QuestData(nullptr); break;
                // Sets the very same object again, so the building is refreshed although nothing
                // about its quest is new.
                case SameQuestAgain: building->QuestData(current); break;
                case NextInProgress:
                    building->QuestData(
                        std::make_shared<QuestStub>(1, QuestType::Story, UserQuestStates::InProgress));
                    break;
                case NextAchieved:
                    building->QuestData(
                        std::make_shared<QuestStub>(2, QuestType::Story, UserQuestStates::Achived));
                    break;
            }
        }
        EXPECT_EQ(Fired(trigger), row.fired) << row.name;
        EXPECT_EQ(trigger->IsCompleted(), row.completed) << row.name;
    }
}

// Several listeners hear one quest: two triggers on one character both fire at a condition change;
// a deactivated one hears nothing, and what it learnt survives its deactivation.
TEST_F(QuestOrderTriggersTest, AnyQuestAchievedSharesTheQuestAndLetsGoWhenDeactivated) {
    // The quest goes straight into the building and is not registered with the quest service,
    // since this kind reaches it through the character's view.
    auto building = std::make_shared<MapBuilding>();
    const auto quest = std::make_shared<QuestStub>(3, QuestType::Story, UserQuestStates::InProgress);
    building->QuestData(quest);
    characters.views[40] = std::make_unique<CharacterViewDouble>(40, building);
    int heardByOthers = 0;
    // An outside listener, to show that the triggers do not take the signal over. The counter is
    // declared before the connection, so it outlives the listener that refers to it.
    const signals::ScopedConnection other = quest->QuestAchieved().AddListener(
        [&heardByOthers](const std::shared_ptr<IQuest>&) { ++heardByOthers; });

    const auto first = Activated(Condition(kAnyQuestAchieved, {"40"}));
    const auto second = Activated(Condition(kAnyQuestAchieved, {"40"}, 2));
    const auto idle = Activated(Condition(kAnyQuestAchieved, {"40"}, 3));
    idle->Deactivate();
    // One dispatch has to reach both active triggers and the outside listener. The first trigger
    // stops listening as it fires, and that must not make the second miss the same dispatch.
    quest->QuestAchieved().Dispatch(quest);
    EXPECT_EQ(Fired(first), 1);
    EXPECT_EQ(Fired(second), 1);
    EXPECT_EQ(Fired(idle), 0);
    EXPECT_EQ(heardByOthers, 1);

    // Deactivated and activated again with the character gone: the kept quest, now achieved,
    // still fires.
    first->Deactivate();
    // Erasing the entry destroys the view, so the service can no longer lead to the quest.
    // Building and quest live on through the pointers held here.
    characters.views.erase(40);
    quest->QuestState(UserQuestStates::Achived);
    // The trigger judges the quest it kept from its first activation, finds it achieved and fires
    // at once, which takes the count from 1 to 2.
    first->Activate();
    EXPECT_EQ(Fired(first), 2);
    EXPECT_TRUE(first->IsCompleted());
}

}  // namespace quest_order_triggers_tests
}  // namespace fd::test
