/*
 * Tests three start-up commands by binding each to a local RunSignal and dispatching it.
 * LoadTheEventDataCommand is followed by EndCommand in a sequence, so the tests can see the chain
 * wait for the server and go on after either kind of answer. The other two commands are checked by
 * what they leave behind: shader values, muted channels, application settings and the window asked
 * for. Fakes supply the server, camera and player settings with fixed or scripted values.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/ApplicationInitCommand.h"
#include "app/startup/CommandSetGlobalSettings.h"
#include "app/startup/LoadTheEventDataCommand.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/server/IEventBaseDataProvider.h"
#include "contracts/store/ITheEventService.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/sound/SoundSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "store/BaseEventData.h"
#include "support/GameContext.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include <gtest/gtest.h>

namespace fd {

namespace start_up_commands_tests {

// The building id is the one field set, and serves as a marker to tell which event reached the
// listener.
std::shared_ptr<BaseEventData> MakeEvent(int mainBuildingId) {
    auto event = std::make_shared<BaseEventData>();
    event->MainBuildingId = mainBuildingId;
    return event;
}

// A signal type of the tests' own, so binding a command to it does not touch the signals of the
// game's context.
class RunSignal : public signals::Signal<> {};

// Marks that the chain went on past the command under test.
struct ChainEnd {
    // A count and not a flag, so a chain that went on twice would show as 2.
    int reached = 0;
};

class EndCommand final : public ioc::Command {
public:
    void Inject(ioc::Injector& in) { in(jEnd); }
    void Execute() override { ++jEnd->reached; }
    ChainEnd* jEnd = nullptr;
};

// Stores both callbacks and calls neither, so a test can answer with success, with an error, or
// with one after the other.
class ScriptedEventServer final : public IEventBaseDataProvider {
public:
    void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> success,
                          std::function<void()> error) override {
        onSuccess = std::move(success);
        onError = std::move(error);
    }
    void PurchaseEventProduct(int, int, std::function<void()>) override {}
    void GetEventFinishedData(std::function<void(FinishEventData)>) override {}
    void ClaimDailyReward(int, std::function<void()>) override {}
    void ClaimStageReward(int, std::function<void(ClaimStageRewardData)>) override {}
    void FinalizeEvent(std::function<void()>) override {}
    std::function<void(std::shared_ptr<BaseEventData>)> onSuccess;
    std::function<void()> onError;
};

// The live event service of a context that binds none of its needs: it hears nothing.
class IdleEventService final : public ITheEventService {
public:
    std::shared_ptr<BaseEventData> EventDataBase() const override { return nullptr; }
    bool OpenTimelineTab() const override { return false; }
    void OpenTimelineTab(bool) override {}
    MapObjectView* GetEventBuildingView() const override { return nullptr; }
    void OnGettingEventRewardBuilding() override {}
    void AddReward(const std::vector<WorthData>&, int) override {}
    void OnDisappearAnimEnds() override {}
    void OpenEventPanel() override {}
    bool MainStateOfEvent() const override { return false; }
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
};

// The command in the game's context, with the server's event data provider replaced.
class LoadTheEventDataCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's own bindings are made first, and the ones below then replace the provider and
        // the event service with doubles. The dispatch must come after both.
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IEventBaseDataProvider>().ToValue(server);
        binder.Bind<ITheEventService>().ToValue(static_cast<ITheEventService&>(idleService));
        binder.Bind<ChainEnd>().ToValue(end);
        // InSequence makes EndCommand wait for the command before it, so reached stays 0 for as
        // long as the load is pending.
        context.GetCommandBinder()
            .Bind<RunSignal>()
            .To<LoadTheEventDataCommand>()
            .To<EndCommand>()
            .InSequence();
        // A null event is recorded as -1, so a signal sent without data can be told from no signal
        // at all.
        binder.GetInstance<SignalTheEventDataIsLoaded>()
            ->AddListener([this](const std::shared_ptr<BaseEventData>& data) {
                loaded.push_back(data ? data->MainBuildingId : -1);
            })
            .Forget();
        // Dispatched in the set-up, so each test starts with the request made and its callbacks
        // waiting in the server.
        binder.GetInstance<RunSignal>()->Dispatch();
    }

    // The context comes last and is therefore destroyed first, while the doubles it refers to and
    // the list its listener writes to still exist. No connection is kept for that listener, so
    // this order matters.
    engine::ScopedLogCapture quiet;
    ScriptedEventServer server;
    IdleEventService idleService;
    ChainEnd end;
    std::vector<int> loaded;
    FarrowdaleGameContext context;
};

TEST_F(LoadTheEventDataCommandTest, WaitsForTheAnswerThenHandsTheEventOn) {
    EXPECT_EQ(end.reached, 0) << "the chain waits for the answer";
    // Calling an empty std::function throws, so the test stops here if no request was made.
    ASSERT_TRUE(server.onSuccess);
    server.onSuccess(MakeEvent(7));
    EXPECT_EQ(loaded, (std::vector<int>{7}));
    EXPECT_EQ(end.reached, 1);
}

TEST_F(LoadTheEventDataCommandTest, NoRunningEventGoesOnWithoutData) {
    ASSERT_TRUE(server.onError);
    // An error means there is no event to hand on: the signal stays silent, but the command still
    // has to finish, or start-up would hang.
    server.onError();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(end.reached, 1);
    // A late second answer does not end the command twice.
    server.onSuccess(MakeEvent(8));
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(end.reached, 1);
}

// The three zoom values differ, so a mix-up of maximum, minimum and default would show in the
// shader values.
class FixedCamera final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 40.0f; }
    float MinZoom() const override { return 12.0f; }
    float DefaultZoom() const override { return 20.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
};

class PlayerSettings final : public IGameSettings {
public:
    bool IsMusicEnabled() override { return music; }
    void IsMusicEnabled(bool value) override { music = value; }
    bool IsEffectsEnabled() override { return effects; }
    void IsEffectsEnabled(bool value) override { effects = value; }
    bool IsPushNotificationsEnabled() override { return false; }
    void IsPushNotificationsEnabled(bool) override {}
    bool IsHighQualityGraphic() override { return false; }
    void IsHighQualityGraphic(bool) override {}
    bool GraphicWasChanged() override { return false; }
    void GraphicWasChanged(bool) override {}
    bool HighQualityAvailable() const override { return false; }
    bool IsEnabled(SettingsToggleType) override { return false; }
    void SetEnabled(SettingsToggleType, bool) override {}
    // Music is on and effects are off, so a command that swapped the two channels or treated them
    // alike would fail.
    bool music = true;
    bool effects = false;
};

TEST(CommandSetGlobalSettings, SetsTheZoomRangeAndTheChannelsFromThePlayersSettings) {
    engine::ScopedLogCapture quiet;
    engine::Engine engine;
    GlobalMapObjectViewSettings view;
    // This value must come out again as _MainTexBias below.
    view.MipMapBias(-0.5f);
    FixedCamera camera;
    SoundSettings sound;
    PlayerSettings player;
    ioc::Context context;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IGlobalMapObjectViewSettings>().ToValue(view);
    binder.Bind<IGameCameraModel>().ToValue(camera);
    binder.Bind<SoundSettings>().ToValue(sound);
    binder.Bind<IGameSettings>().ToValue(player);
    context.GetCommandBinder().Bind<RunSignal>().To<CommandSetGlobalSettings>();
    binder.GetInstance<RunSignal>()->Dispatch();

    // Comparing the whole list proves that these three names were written and no others, and fixes
    // the order of their last writes.
    EXPECT_EQ(engine.Shaders().NamesByLastWrite(),
              (std::vector<std::string>{"_MainTexBias", "_CameraMaxZoom", "_CameraMinZoom"}));
    // The values -0.5, 40 and 12 have exact float forms and are passed on unchanged, so plain
    // equality is enough.
    EXPECT_EQ(engine.Shaders().GetFloat("_MainTexBias"), -0.5f);
    EXPECT_EQ(engine.Shaders().GetFloat("_CameraMaxZoom"), 40.0f);
    EXPECT_EQ(engine.Shaders().GetFloat("_CameraMinZoom"), 12.0f);
    // Muted is the opposite of enabled: effects are false in the player's settings, so SoundFX is
    // muted, and music is true, so Music is not.
    EXPECT_TRUE(sound.IsMuted(SoundChannel::SoundFX));
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Music));
}

TEST(ApplicationInitCommand, SetsFrameRateLoadingPriorityAndScreenSleepAndShowsTheLoader) {
    // Declared before the context, which gets a pointer to it through the values, so the engine
    // outlives its user.
    engine::Engine engine;
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    values.engine = &engine;
    testing::StartGameContext(context, std::move(values));
    std::vector<std::pair<std::type_index, bool>> shown;
    // Connected after the context has started, so just the windows shown by the command are
    // counted. The connection is cut before the list and the context go away, as it is declared
    // after them.
    const signals::ScopedConnection connection =
        context.GetInjectionBinder().GetInstance<ShowWindowSignal>()->AddListener(
            [&](std::type_index type, const std::any& argument) {
                // Notes whether an argument was given and not its content, which is all the last
                // check needs.
                shown.emplace_back(type, argument.has_value());
            });
    context.GetCommandBinder().Bind<RunSignal>().To<ApplicationInitCommand>();
    context.GetInjectionBinder().GetInstance<RunSignal>()->Dispatch();

    EXPECT_EQ(engine.App().TargetFrameRate(), 60);
    EXPECT_EQ(engine.App().BackgroundLoadingPriority(), engine::LoadingPriority::Low);
    EXPECT_EQ(engine.App().SleepTimeout(), engine::Application::kSleepNever);
    // Must stop the test on failure, since the next lines read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, std::type_index(typeid(LoaderPanelView)));
    EXPECT_FALSE(shown[0].second) << "at start the loader is shown without an argument";
}

}  // namespace start_up_commands_tests
}  // namespace fd
