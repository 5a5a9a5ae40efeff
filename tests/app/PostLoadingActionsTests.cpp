/*
 * Runs the chain of post-loading commands in a context made by the start-up binding group, with
 * doubles for the services around it. The doubles and the fixture's listeners write to one shared
 * journal, so a single comparison checks the order of effects across services, while the captured
 * log tells which commands ran. Run dispatches the start signal; the chain then goes to its end or
 * stops at a step that waits for the achievements, a panel or the maintenance popup. Tests of such
 * waits check that the state is still PostLoadingActions, raise the awaited event by hand and
 * expect GameReady.
 */
#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/startup/GameLoadingModel.h"
#include "app/startup/IMaintenanceModel.h"
#include "app/startup/PostLoadingActions.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "app/startup/StartApplicationSequenceBindings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "quests/IUserAchievementsData.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/popups/FxPopUpPanelView.h"
#include "ui/popups/MaintenancePopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace post_loading_actions_tests {

using Journal = std::vector<std::string>;

// This type and the next are empty because their type ids are all that is used: they stand in the
// filter's start-up list and come back through ShowWindowSignal.
class HudStandIn {};
class BalanceStandIn {};

class RecordingPopups final : public IPopupManager {
public:
    explicit RecordingPopups(Journal& journal) : m_journal(journal) {}
    // Answers from the set a test fills, not from what Show was given, so a shown popup doesn't
    // become active by itself.
    bool IsPopupActive(std::string_view kind) const override { return active.contains(std::string(kind)); }
    bool HasNoActivePopup() const override { return active.empty(); }
    // Drops the result callback. A popup's end reaches the chain through the settings' own
    // callback or PopupClosedSignal, both set off by the test.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        m_journal.push_back("show " + std::string(settings->PopupKind()));
        shown.push_back(std::move(settings));
    }
    std::set<std::string, std::less<>> active;
    std::vector<std::shared_ptr<PopupSettings>> shown;

private:
    Journal& m_journal;
};

class Achievements final : public IUserAchievementsData {
public:
    explicit Achievements(Journal& journal) : m_journal(journal) {}
    // With raiseAtOnce the signal fires while Init is still running, so a step that began to
    // listen after calling Init would miss it.
    void Init() override {
        m_journal.push_back("achievements init");
        if (raiseAtOnce) {
            m_initialized.Dispatch();
        }
    }
    signals::Signal<>& OnAchievementsInitialize() override { return m_initialized; }
    const Groups& UserAchievements() const override { return m_groups; }
    int EarnedAchievementsNumber() const override { return 0; }
    const EntryList& EarnedAchievements() const override { return m_earned; }
    void LoadData(std::function<void()> loaded) override { loaded(); }
    // Read inside Init, so it must be set before the chain runs. When false, the test dispatches
    // the signal itself.
    bool raiseAtOnce = true;

private:
    Journal& m_journal;
    signals::Signal<> m_initialized;
    Groups m_groups;
    EntryList m_earned;
};

class Tutorial final : public IGeneralTutorial {
public:
    explicit Tutorial(Journal& journal) : m_journal(journal) {}
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool) override {}
    void StartTutorial() override { m_journal.push_back("tutorial started"); }
    // Never runs the callback it is given. The chain still reaches GameReady with the tutorial
    // disabled, so that step doesn't wait for it.
    void SkipTutorial(std::function<void()>) override { m_journal.push_back("tutorial skipped"); }

private:
    Journal& m_journal;
};

class Maintenance final : public IMaintenanceModel {
public:
    const std::string& DataHash() const override { return m_hash; }
    void DataHash(std::string value) override { m_hash = std::move(value); }
    // Loads nothing and leaves the callback uncalled; tests fill the data field directly.
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}
    const std::optional<fd::MaintenanceData>& MaintenanceData() const override { return data; }
    // Empty means there is no maintenance to reward. A value, even a default one, is enough for
    // the popup to be shown.
    std::optional<fd::MaintenanceData> data;

private:
    std::string m_hash;
};

class JournalMemory final : public IMemoryObserver {
public:
    explicit JournalMemory(Journal& journal) : m_journal(journal) {}
    void LogMemoryEvent(const analytics::ParameterMap& parameters) override {
        const analytics::Value* stage = parameters.Find("stage");
        // A missing stage is journalled as "?", so an event without one shows up as a mismatch
        // instead of passing unnoticed.
        m_journal.push_back("memory " + (stage != nullptr ? analytics::ValueText(*stage) : "?"));
    }

private:
    Journal& m_journal;
};

// Puts its name in the journal when its timers start; with one building per map, the line tells
// which sector was reached.
class TimedBuilding final : public StubMapBuilding {
public:
    TimedBuilding(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void InitializeBuildingTimers() override { m_journal.push_back("timers " + m_name); }

private:
    Journal& m_journal;
    std::string m_name;
};

class Maps final : public fd::testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // A sector that no test added gives null, which is the case behind the invalid-map
        // warning. The pointer is borrowed from the maps member.
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second.get() : nullptr;
    }
    std::map<BusinessSectorsTypes, std::shared_ptr<StubCityMap>> maps;
};

// The start-up binding group in a context whose services are doubles writing to one journal, with
// the HUD and the balance panel as the UI filter's start-up panels.
class PostLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Executed and Logged read the captured log, so the channels must be on before any command
        // runs. The setting is static, and TearDown turns it off again for the tests that follow.
        Logging::ActiveChannels(LoggingChannel::Commands | LoggingChannel::Debug);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        ioc::CommandBinder& commands = context.GetCommandBinder();
        // The order in this list is the order in which the chain asks for the windows: HUD first,
        // then balance.
        filter->StartupShow = {typeid(HudStandIn), typeid(BalanceStandIn)};
        binder.Bind<UIFilter>().ToValue(filter);
        binder.Bind<IPopupManager>().ToValue(std::static_pointer_cast<IPopupManager>(popups));
        binder.Bind<IBuildSettings>().ToValue(std::static_pointer_cast<IBuildSettings>(settings));
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(maps));
        binder.Bind<IMemoryObserver>().ToValue(std::static_pointer_cast<IMemoryObserver>(memory));
        // These signals come from outside the start-up group, so they are bound by hand. Tests
        // dispatch the two panel signals themselves to play the user interface.
        commands.BindSignal<ShowWindowSignal>();
        commands.BindSignal<SignalOnShownPanel>();
        commands.BindSignal<SignalOnHidePanel>();
        // A plain instance, as the popups' group is not bound here. (Binding it through the
        // command binder in this file makes g++ 12 under the sanitizers emit the popup view's type
        // record into a group the linker may discard.)
        binder.Bind<PopupClosedSignal>().ToValue(std::make_shared<PopupClosedSignal>());
        StartApplicationSequenceBinds(context);
        // The tutorial step needs the general tutorial, as every game has it.
        BindTutorial();
        // Has to come after the start-up group is bound: it gets signals and the loading model
        // that SetUp doesn't bind itself.
        Connect();
    }
    void TearDown() override {
        // Ends the loading-state subscription, whose lambda writes to the fixture's journal.
        state.Dispose();
        Logging::ActiveChannels(LoggingChannel::None);
    }

    template <typename T>
    T& Get() {
        return context.GetInjectionBinder().Get<T>();
    }
    // Not called by SetUp, so a test without it covers the step that finds no achievements, logs a
    // line and goes on.
    void BindAchievements() {
        context.GetInjectionBinder().Bind<IUserAchievementsData>().ToValue(
            std::static_pointer_cast<IUserAchievementsData>(achievements));
    }
    // Called by SetUp and again by some tests, each time with the same object, so the repeated
    // call leaves the outcome as it was.
    void BindTutorial() {
        context.GetInjectionBinder().Bind<IGeneralTutorial>().ToValue(
            std::static_pointer_cast<IGeneralTutorial>(tutorial));
    }
    void BindMaintenance() {
        // Default data is enough, as the reward step reacts to there being a value. Binding it
        // makes the chain stop at the popup until the reward is claimed.
        maintenance->data = fd::MaintenanceData{};
        context.GetInjectionBinder().Bind<IMaintenanceModel>().ToValue(
            std::static_pointer_cast<IMaintenanceModel>(maintenance));
    }
    // Gives the sector a map with a single building. A second call for the same sector would
    // replace the first map.
    void AddMap(BusinessSectorsTypes sector, const std::string& name) {
        auto map = std::make_shared<StubCityMap>();
        map->objects.push_back(std::make_shared<TimedBuilding>(journal, name));
        maps->maps[sector] = map;
    }
    void Connect() {
        connections.emplace_back(
            Get<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any&) {
                // Every type but the HUD is written as "show balance", so an unexpected third
                // window would appear as one more such line.
                journal.push_back(type == typeid(HudStandIn) ? "show HUD" : "show balance");
            }));
        connections.emplace_back(
            Get<InitFlyingPanelSignal>().AddListener([this] { journal.push_back("flying panel"); }));
        // Reads the state while the signal is being dispatched, which shows whether GameReady was
        // set before the listeners were told.
        connections.emplace_back(Get<PostLoadingActionsCompleteSignal>().AddListener([this] {
            journal.push_back(std::string("complete, ready ") +
                              (State() == GameLoadingState::GameReady ? "yes" : "no"));
        }));
        // Writes the state as its number. In the journals compared here, 1 is PostLoadingActions
        // and 2 is GameReady.
        state =
            Get<GameLoadingModel>().LoadingState().AsObservable().Subscribe([this](GameLoadingState value) {
                journal.push_back("state " + std::to_string(static_cast<int>(value)));
            });
    }
    GameLoadingState State() { return Get<GameLoadingModel>().LoadingState().Value(); }
    // The dispatch runs the chain before it returns, so right afterwards a test finds it either
    // finished or held at a waiting step.
    void Run() { Get<SignalPostLoadingAction>().Dispatch(); }
    // Recovers the names of the commands run, in order, from the log. A command's line has its
    // name between bold markers, followed by "execute."; other messages are passed over.
    std::vector<std::string> Executed() const {
        std::vector<std::string> lines;
        for (const std::string& message : capture.Messages()) {
            const auto end = message.find("</b> execute.");
            if (end != std::string::npos) {
                // Searches backwards from the closing marker for the nearest opening one and skips
                // its three characters. With the opening marker at 10 and the closing one at 18,
                // the name is the five characters from 13 on.
                const auto begin = message.rfind("<b>", end) + 3;
                lines.push_back(message.substr(begin, end - begin));
            }
        }
        return lines;
    }
    // Counts messages that contain the text, not occurrences: a message with it twice adds one.
    std::size_t Logged(std::string_view text) const {
        std::size_t count = 0;
        for (const std::string& message : capture.Messages()) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // A panel of `T` on its own object, for the panel signals.
    template <typename T>
    T& Panel() {
        // Each call makes a new object, so two panels of the same class are still different panels
        // to the signals.
        return engine.CreateGameObject("panel").AddComponent<T>();
    }

    // The first member, so it captures messages from the construction of the others onwards, and
    // it is never cleared within a test.
    engine::ScopedLogCapture capture;
    // Declared before the doubles below, which keep references to it.
    Journal journal;
    engine::Engine engine;
    std::shared_ptr<UIFilter> filter = std::make_shared<UIFilter>();
    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>(journal);
    std::shared_ptr<BuildSettings> settings = std::make_shared<BuildSettings>();
    std::shared_ptr<Maps> maps = std::make_shared<Maps>();
    std::shared_ptr<JournalMemory> memory = std::make_shared<JournalMemory>(journal);
    std::shared_ptr<Achievements> achievements = std::make_shared<Achievements>(journal);
    std::shared_ptr<Tutorial> tutorial = std::make_shared<Tutorial>(journal);
    std::shared_ptr<Maintenance> maintenance = std::make_shared<Maintenance>();
    ioc::Context context;
    // Declared after the context, so the connections are destroyed before the signals they belong
    // to.
    std::vector<signals::ScopedConnection> connections;
    rx::Disposable state;
};

TEST_F(PostLoadingTest, RunsTheEightStepsInOrderOnceAndEndsReady) {
    BindAchievements();
    BindTutorial();
    AddMap(BusinessSectorsTypes::Town, "Town");
    AddMap(BusinessSectorsTypes::HeavyIndustry, "HeavyIndustry");
    AddMap(BusinessSectorsTypes::Farm, "Farm");
    // Removes what the fixture's own setup wrote, so the comparison starts with the chain's first
    // effect.
    journal.clear();
    Run();
    EXPECT_EQ(Executed(),
              (std::vector<std::string>{"PostLoadingActionsBegin", "PostLoadingActionAchievement",
                                        "PostLoadingActionShowHUD", "PostLoadingActionDisablePrefabs",
                                        "PostLoadingActionDaily", "PostLoadingActionRewardMaintenance",
                                        "PostLoadingActionBeginTutorial", "PostLoadingActionsComplete"}));
    // Steps such as the daily one leave no line here, which is why the executed names are checked
    // separately. At the end come the memory event, the timers and state 2, and the completion
    // signal last, so its listeners already see GameReady.
    EXPECT_EQ(journal, (Journal{"state 1", "achievements init", "show HUD", "show balance", "flying panel",
                                "tutorial started", "memory PostLoadingActionsComplete", "timers Town",
                                "timers HeavyIndustry", "timers Farm", "state 2", "complete, ready yes"}));
    EXPECT_EQ(Logged("Can not start building timers"), 0u);

    journal.clear();
    Run();
    EXPECT_TRUE(journal.empty()) << "the chain runs once";
    // The log still holds the first run, so eight in total means that the second dispatch added
    // none.
    EXPECT_EQ(Executed().size(), 8u);
}

TEST_F(PostLoadingTest, WithoutTheLaterServicesEachStepSaysSoAndTheChainGoesOn) {
    // The fixture always binds a tutorial, so it is switched off here; achievements, maintenance
    // and maps are simply left unbound or empty.
    settings->DisableGeneralTutorial(true);
    Run();
    EXPECT_EQ(Logged(PostLoadingActionAchievement::kNoAchievementsLine), 1u);
    EXPECT_EQ(State(), GameLoadingState::GameReady);
    EXPECT_TRUE(popups->shown.empty()) << "no maintenance reward, nothing shown";
}

TEST_F(PostLoadingTest, ADisabledTutorialIsSkipped) {
    BindTutorial();
    settings->DisableGeneralTutorial(true);
    Run();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "tutorial skipped"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "tutorial started"), journal.end());
}

TEST_F(PostLoadingTest, AMissingMapIsWarnedAndTheOthersStillStartTheirTimers) {
    // HeavyIndustry is left out on purpose. It lies between the two others in timer order, so the
    // Farm line proves that the loop went on past the gap.
    AddMap(BusinessSectorsTypes::Town, "Town");
    AddMap(BusinessSectorsTypes::Farm, "Farm");
    Run();
    EXPECT_EQ(Logged("Can not start building timers: Invalid Map at HeavyIndustry"), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "timers Farm"), journal.end());
    EXPECT_EQ(State(), GameLoadingState::GameReady);
}

TEST_F(PostLoadingTest, AMaintenanceRewardHoldsTheChainUntilItIsClaimed) {
    BindMaintenance();
    BindTutorial();
    Run();
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown.front()->PopupKind(), MaintenancePanelSettings::kPopupKind);
    EXPECT_EQ(State(), GameLoadingState::PostLoadingActions);
    // The tutorial step comes after the reward step, so its missing line shows where the chain is
    // held.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "tutorial started"), journal.end());

    // The kind was checked above, so the static cast names the real type of the settings.
    auto& shown = static_cast<MaintenancePanelSettings&>(*popups->shown.front());
    // Stands for the player claiming the reward; the rest of the chain runs inside this call.
    shown.OnRewardMaintenancePopupHide();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "tutorial started"), journal.end());
    EXPECT_EQ(State(), GameLoadingState::GameReady);
    // The callback stays callable after the claim. A second run of the remaining steps would push
    // the total above eight.
    shown.OnRewardMaintenancePopupHide();
    EXPECT_EQ(Executed().size(), 8u) << "a second claim runs nothing";
}

TEST_F(PostLoadingTest, AMaintenancePopupAlreadyShownIsWaitedForThenTheRewardIsShown) {
    BindMaintenance();
    // Makes the manager report the popup as open before the chain asks, which leads to waiting
    // instead of showing a second one.
    popups->active.insert(std::string(MaintenancePanelSettings::kPopupKind));
    Run();
    EXPECT_TRUE(popups->shown.empty()) << "one maintenance popup at a time";

    auto& other = Panel<MaintenancePopup>();
    // The same class as the awaited popup but another kind, so the match has to be made on the
    // kind.
    other.SetKind("RewardBoxPopup");
    Get<PopupClosedSignal>().Dispatch(&other);
    EXPECT_TRUE(popups->shown.empty()) << "another popup's closing is not the one waited for";

    auto& earlier = Panel<MaintenancePopup>();
    earlier.SetKind(std::string(MaintenancePanelSettings::kPopupKind));
    // Taken off the active list before its closing is announced, so IsPopupActive already answers
    // false when the step reacts.
    popups->active.clear();
    Get<PopupClosedSignal>().Dispatch(&earlier);
    ASSERT_EQ(popups->shown.size(), 1u);
    // The closing ends the first wait and begins a second: the reward popup is now open, and the
    // chain goes on once it is claimed.
    EXPECT_EQ(State(), GameLoadingState::PostLoadingActions);
    static_cast<MaintenancePanelSettings&>(*popups->shown.front()).OnRewardMaintenancePopupHide();
    EXPECT_EQ(State(), GameLoadingState::GameReady);
}

// The achievements that finish later, with the panels shown meanwhile: which one ends the wait.
struct AchievementWaitCase {
    const char* name;
    bool fxShown;
    // Has no effect when fxShown is false, as a plain panel is used then; the OtherPanel row
    // carries Quest merely to fill the field.
    fd::FxType fxType;
    bool initialisationEnds;  // whether the initialisation alone ends the step
};

class AchievementWaitTest : public PostLoadingTest,
                            public ::testing::WithParamInterface<AchievementWaitCase> {};

TEST_P(AchievementWaitTest, EndsOnTheRightEvent) {
    const AchievementWaitCase& c = GetParam();
    // Must precede Run, because Init reads it. The step then stays open until the signal is
    // dispatched below.
    achievements->raiseAtOnce = false;
    BindAchievements();
    Run();
    EXPECT_EQ(State(), GameLoadingState::PostLoadingActions);
    UIPanelView* panel = nullptr;
    if (c.fxShown) {
        auto& fx = Panel<FxPopUpPanelView>();
        fx.FxType = c.fxType;
        panel = &fx;
    } else {
        panel = &Panel<UIPanelView>();
    }
    // The panel is announced before the initialisation ends, so the step already knows whether an
    // FX popup is up when the signal comes.
    Get<SignalOnShownPanel>().Dispatch(panel);
    achievements->OnAchievementsInitialize().Dispatch();
    // With a plain panel the step ends here; with an FX popup of either type the chain is held
    // until that popup hides.
    EXPECT_EQ(State() == GameLoadingState::GameReady, c.initialisationEnds);
    if (!c.initialisationEnds) {
        auto& other = Panel<UIPanelView>();
        // A plain panel that was never announced as shown; its hiding must leave the wait as it
        // is.
        Get<SignalOnHidePanel>().Dispatch(&other);
        EXPECT_EQ(State(), GameLoadingState::PostLoadingActions) << "only an FX popup's hiding counts";
        Get<SignalOnHidePanel>().Dispatch(panel);
        EXPECT_EQ(State(), GameLoadingState::GameReady);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, AchievementWaitTest,
    ::testing::Values(AchievementWaitCase{"OtherPanel", false, fd::FxType::Quest, true},
                      AchievementWaitCase{"QuestFx", true, fd::FxType::Quest, false},
                      AchievementWaitCase{"AchievementFx", true, fd::FxType::Achievement, false}),
    [](const ::testing::TestParamInfo<AchievementWaitCase>& param) { return std::string(param.param.name); });

}  // namespace post_loading_actions_tests
}  // namespace fd::test
