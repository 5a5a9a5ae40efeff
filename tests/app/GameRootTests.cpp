/*
 * Drives a game root through engine frames and checks its start, ticks, pause handling, quit,
 * reload and refusal to start. The fixture registers a scene builder that makes the root from
 * hand-filled fields, so each load of "Game" yields a new root over the same build settings. Tests
 * reach the game through the current root's injection binder, where they listen to signals or bind
 * their own objects, and then act through the engine or dispatch a signal. Frames come from engine
 * ticks, while pause lengths come from the fixture's own clock value.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/LoaderTestSupport.h"
#include "app/root/ApplicationEventsView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/root/FarrowdaleGameRoot.h"
#include "app/startup/GameServicesCommand.h"
#include "app/startup/SignalDisposeGameServices.h"
#include "app/startup/StartInitApplicationSignal.h"
#include "contracts/app/startup/UpdateTickSignal.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/logging/Logging.h"
#include "core/sound/SoundSettings.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/resources/ResourcesPolicy.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/IServerPlayerSettings.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "server/ServerCommunicatorStub.h"
#include "support/BuildingKindFakes.h"
#include "support/StubTimerManager.h"
#include "ui/framework/RewardsContainerServiceProvider.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_root_tests {

using namespace std::chrono_literals;
using Clock = FarrowdaleGameRootFields::MonotonicClock;

// A local data file that only counts its saves, into the shared journal.
class JournalLocalData final : public ILocalDataManager {
public:
    explicit JournalLocalData(std::vector<std::string>& journal) : m_journal(journal) {}
    void Init(std::string, std::string) override {}
    bool IsDataNew() const override { return false; }
    void SaveData() override { m_journal.push_back("local data saved"); }
    void LoadData() override {}
    void AddData(std::shared_ptr<ILocalDataEntry>) override {}
    bool isContains(const ILocalDataEntry&) const override { return false; }
    void Remove(const ILocalDataEntry&) override {}
    void ClearData() override {}
    const std::vector<std::shared_ptr<ILocalDataEntry>>& Entries() const override { return m_entries; }

private:
    // Held by reference, so saves land in the test's own vector, in sequence with what its
    // listeners push there.
    std::vector<std::string>& m_journal;
    // Stays empty because AddData drops its argument; it gives Entries something to return a
    // reference to.
    std::vector<std::shared_ptr<ILocalDataEntry>> m_entries;
};

class QueueCountingServer final : public test::ServerCommunicatorStub {
public:
    void StopAndClearServerQueue() override { ++cleared; }
    int cleared = 0;
};

class NamedService final : public IGameService {
public:
    NamedService(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {}
    // Init and PostInit leave no entry, so the journal shows disposals alone.
    void Init() override {}
    void PostInit() override {}
    void Dispose() override { m_journal.push_back(m_name + " disposed"); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

struct ReloadServices {
    // Declared before the services, so it is constructed before they take a reference to it and
    // destroyed after them.
    std::vector<std::string> journal;
    NamedService first{"first", journal};
    NamedService second{"second", journal};
    NamedService third{"third", journal};
};

// Keeps the base command's walk and replaces only the list it walks, which makes the order of
// disposal visible in the journal.
class ListedDisposeCommand final : public DisposeGameServicesCommand {
public:
    void Inject(ioc::Injector& in) {
        // The base's Inject does not run by itself once this class declares its own, so it is
        // called here for the base's dependencies.
        DisposeGameServicesCommand::Inject(in);
        in(jServices);
    }
    std::vector<GameServiceEntry> Services() const override {
        return {{"first", &jServices->first}, {"second", &jServices->second}, {"third", &jServices->third}};
    }
    // Null until Inject has run; Services dereferences it without a check, so injection has to
    // come first.
    ReloadServices* jServices = nullptr;
};

// The game scene with its root, driven frame by frame on a scripted monotonic clock.
class GameRootTest : public ::testing::Test {
protected:
    // Bounds the wait for a reloaded scene: the counter is raised before the check, so at most
    // nine frames run before the tenth pass fails.
    static constexpr int kFrameLimit = 10;

    void SetUp() override {
        // Preferences are reached through a static call and not through the fixture's engine, so
        // they are wiped before the scene is built.
        engine::PlayerPrefs::DeleteAll();
        // In seconds. The pause cases and the expected log text are written around this value.
        buildSettings->ApplicationPauseTimeout(300.0f);
        // Runs again on each load and reads the fixture's members at that moment, so a setting
        // changed between two loads reaches the next root.
        engine.Scenes().RegisterScene("Game", [this](engine::Scene&) {
            FarrowdaleGameRootFields fields;
            fields.buildSettings = buildSettings;
            // What the scene's objects give the root: the settings records and a UI manager.
            fields.networkSettings = std::make_shared<NetworkSettings>();
            fields.soundSettings = std::make_shared<SoundSettings>();
            fields.uiManager = &ui;
            fields.activeLogChannels = LoggingChannel::Core;
            // Reads the member on each call, so a root that is already running sees the time
            // PauseFor adds.
            fields.monotonicNow = [this] { return now; };
            engine::GameObject& root = engine.CreateGameObject("FarrowdaleGameRoot");
            root.AddComponent<FarrowdaleGameRoot>(std::move(fields));
            engine.CreateGameObject("ApplicationEvents", &root).AddComponent<ApplicationEventsView>();
        });
        engine.Scenes().LoadScene("Game");
    }
    // The channel mask is set through a static call, so it is reset here to keep it from carrying
    // over into the next test.
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Searches on each call because a reload replaces the root, and a kept reference would point
    // to the old one. It throws because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    FarrowdaleGameRoot& Root() {
        FarrowdaleGameRoot* root = engine.FindObjectOfType<FarrowdaleGameRoot>();
        if (root == nullptr) {
            throw std::logic_error("no root in the scene");
        }
        return *root;
    }
    // Follows the current root, so after a reload the same call gives the new context's binder.
    ioc::InjectionBinder& Binder() { return Root().GameContext()->GetInjectionBinder(); }
    // Advances engine frames only; the scripted clock stands still, so no number of frames adds to
    // a pause.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
    }
    // The clock moves between the two calls, so a reading at pause and one at resume differ by
    // exactly the duration. Moving it before or after both would give a pause of zero.
    void PauseFor(Clock::duration duration) {
        engine.App().SetPaused(true);
        now += duration;
        engine.App().SetPaused(false);
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    test::PanelsUiManager ui;
    std::shared_ptr<BuildSettings> buildSettings = std::make_shared<BuildSettings>();
    Clock::time_point now{};
};

TEST_F(GameRootTest, StartsTheChainAtTheEndOfTheFirstFrameAndTicksFromTheSecond) {
    ASSERT_TRUE(Root().IsContextStarted());
    int starts = 0;
    int ticks = 0;
    const signals::ScopedConnection starting =
        Binder().GetInstance<StartInitApplicationSignal>()->AddListener([&starts] { ++starts; });
    const signals::ScopedConnection ticking =
        Binder().GetInstance<UpdateTickSignal>()->AddListener([&ticks] { ++ticks; });

    // The first frame has not run yet, so the provider does not exist; the same call is checked
    // again after one frame.
    EXPECT_EQ(Root().RewardsContainerServices(), nullptr);
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ticks, 0) << "no tick in the first frame";
    ASSERT_NE(Root().RewardsContainerServices(), nullptr) << "made at the end of the first frame";
    EXPECT_EQ(Root().RewardsContainerServices()->ResourcesPolicy(),
              Binder().GetInstance<ResourcesPolicy>().get());
    // Makes four frames in all: the first starts the chain without a tick and the other three tick
    // once each, while the start count stays at one.
    Frames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(GameRootTest, TheRootsSettingsObjectIsBoundUnchanged) {
    // Compares addresses, so a copy with equal values would fail.
    EXPECT_EQ(Binder().GetInstance<IBuildSettings>().get(), buildSettings.get());
    // Two lookups must give one signal object; otherwise a listener added through one would miss a
    // dispatch through the other.
    EXPECT_EQ(Binder().GetInstance<UpdateTickSignal>(), Binder().GetInstance<UpdateTickSignal>());
}

struct PauseCase {
    // Becomes the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    Clock::duration pause;
    bool reloads;
};

class GameRootPauseTest : public GameRootTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(GameRootPauseTest, ReloadsOnlyWhenThePauseReachesTheTimeout) {
    Frames(2);
    int reloads = 0;
    const signals::ScopedConnection reloading =
        Binder().GetInstance<SignalReloadApplication>()->AddListener([&reloads] { ++reloads; });
    // Opened after the start frames, so the lines checked below come from the pause.
    engine::ScopedLogCapture capture;

    PauseFor(GetParam().pause);

    const std::vector<std::string> lines = capture.Messages();
    EXPECT_TRUE(Contains(lines, "Application pause time: ")) << "the pause is always logged";
    EXPECT_TRUE(Contains(lines, ". Pause timeout: 300"));
    // One flag decides both the restart message and the reload count, so a message without a
    // reload, or the reverse, fails.
    EXPECT_EQ(Contains(lines, "Application was in pause for over 300 seconds, restarting the game..."),
              GetParam().reloads);
    EXPECT_EQ(reloads, GetParam().reloads ? 1 : 0);
}

// The limit is inclusive: 299.9 seconds stays below 300 and does not reload, while exactly 300
// does.
INSTANTIATE_TEST_SUITE_P(Pauses, GameRootPauseTest,
                         ::testing::Values(PauseCase{"JustUnderTheTimeout", 299900ms, false},
                                           PauseCase{"ExactlyTheTimeout", 300s, true},
                                           PauseCase{"FarOverTheTimeout", 5000s, true}),
                         [](const ::testing::TestParamInfo<PauseCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(GameRootTest, PauseSignalReachesTheGameThroughTheEventsView) {
    std::vector<bool> states;
    const signals::ScopedConnection pausing = Binder().GetInstance<SignalOnApplicationPause>()->AddListener(
        [&states](bool paused) { states.push_back(paused); });
    // One second is far below the timeout, so only the two changes of state are at work: true on
    // pause, then false on resume.
    PauseFor(1s);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(GameRootTest, QuitDispatchesTheQuitSignalThenSavesTheLocalData) {
    Frames(2);
    std::vector<std::string> journal;
    auto localData = std::make_shared<JournalLocalData>(journal);
    // Bound after the start frames and still expected to receive the save at quit.
    Binder().Bind<ILocalDataManager>().ToValue(localData);
    const signals::ScopedConnection quitting = Binder().GetInstance<SignalOnApplicationQuit>()->AddListener(
        [&journal] { journal.push_back("quit signal"); });

    engine.App().Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"quit signal", "local data saved"}));
}

TEST_F(GameRootTest, AReloadDisposesClearsTheQueueAndBuildsANewContext) {
    Frames(2);
    ReloadServices services;
    QueueCountingServer server;
    Binder().Bind<ReloadServices>().ToValue(services);
    ServerFacadeKeys::Bind(Binder()).ToValue(server);
    // The sound and the clock come with the platform, which this root runs without.
    test::SoundCallRecorder sound;
    Binder().Bind<ISoundManager>().ToValue(sound);
    test::StubTimerManager timers;
    Binder().Bind<ITimerManager>().ToValue(timers);
    ioc::CommandBinder& commands = Root().GameContext()->GetCommandBinder();
    // The reload must run the listed command in place of the one bound at start, so the old
    // binding is removed first.
    commands.Unbind<SignalDisposeGameServices>();
    commands.Bind<SignalDisposeGameServices>().To<ListedDisposeCommand>();

    // Holding the old signal keeps its address from being reused, so a different pointer in the
    // loop below proves a new context.
    const std::shared_ptr<UpdateTickSignal> oldTick = Binder().GetInstance<UpdateTickSignal>();
    const std::shared_ptr<IServerPlayerSettings> oldSingleton = Binder().GetInstance<IServerPlayerSettings>();
    // Kept for its address alone and not dereferenced, since the reload may destroy the object.
    const FarrowdaleGameRoot* oldRoot = &Root();

    // The disposals, the queue clearing and the music stop are checked with no frame in between,
    // so they must happen within this call; the new scene may take frames.
    Binder().GetInstance<SignalReloadApplication>()->Dispatch();
    EXPECT_EQ(services.journal,
              (std::vector<std::string>{"first disposed", "second disposed", "third disposed"}));
    EXPECT_EQ(server.cleared, 1);
    // Must be fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(sound.calls.empty());
    EXPECT_EQ(sound.calls.back(), "stop playlist") << "the music stops";

    int frames = 0;
    // Looks up root and binder afresh on each pass and ends once the binder hands out another tick
    // signal.
    while (Root().GameContext()->GetInjectionBinder().GetInstance<UpdateTickSignal>() == oldTick) {
        ASSERT_LT(++frames, kFrameLimit) << "the game scene was not reloaded";
        Frames(1);
    }
    EXPECT_NE(&Root(), oldRoot);
    EXPECT_TRUE(Root().IsContextStarted());
    EXPECT_NE(Binder().GetInstance<IServerPlayerSettings>(), oldSingleton);
    EXPECT_EQ(server.cleared, 1) << "the new context has no server of the test";
}

TEST_F(GameRootTest, AnUnknownResourcesPolicyKeepsTheContextFromStarting) {
    // SetUp has already loaded the scene, so the changed policy is tried by the second load below,
    // whose builder passes on the same settings object.
    buildSettings->ResourcesPolicy(static_cast<ResourcesPolicyType>(7));
    engine::ScopedLogCapture capture;
    engine.Scenes().LoadScene("Game");
    EXPECT_FALSE(Root().IsContextStarted());
    EXPECT_TRUE(Contains(capture.Messages(), "The game context did not start"));
    // Enough frames for a started root to have begun ticking, as the first test shows; here the
    // tick must remain unset.
    Frames(3);
    EXPECT_FALSE(Root().IsUpdateTickSet());
}

}  // namespace game_root_tests
}  // namespace fd
