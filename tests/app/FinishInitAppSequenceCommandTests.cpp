/*
 * Drives the last startup command inside a real game context and checks the order of its steps and
 * the routine that later hides the loading screen. Most doubles write a line to one shared
 * journal, so calls to different services can be compared as a single sequence. The chain runs
 * within the dispatch, whereas the hiding needs engine frames, which the tests supply by ticking.
 * Readiness is controlled by two plain flags, one on the shop and one on the prompts.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FinishingStartUpDoubles.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/startup/FinishInitAppSequenceCommand.h"
#include "app/startup/InitializeFirebaseCommand.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/clock/ITimerManager.h"
#include "core/sound/ISoundManager.h"
#include "core/types/RoutineHost.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "server/ServerCommunicatorStub.h"
#include "support/GameContext.h"
#include "support/StubTimerManager.h"
#include "triggers/prompts/IPromptService.h"
#include "views/map/CityMapView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace finish_init_app_sequence_command_tests {

using Journal = std::vector<std::string>;

// Writes all parameters into one journal line, so a missing, extra or changed parameter breaks the
// comparison. A single parameter "stage" gives "memory stage=FinishInitAppSequenceCommand".
class JournalMemoryObserver final : public IMemoryObserver {
public:
    explicit JournalMemoryObserver(Journal& journal) : m_journal(journal) {}
    void LogMemoryEvent(const analytics::ParameterMap& parameters) override {
        std::string line = "memory";
        for (const auto& [name, value] : parameters) {
            line += " " + name + "=" + analytics::ValueText(value);
        }
        m_journal.push_back(line);
    }

private:
    Journal& m_journal;
};

// Records playlists and nothing else. The Play methods return null, so code under test that used a
// returned source would have to cope with that.
class JournalSound final : public ISoundManager {
public:
    explicit JournalSound(Journal& journal) : m_journal(journal) {}
    SoundSource* Play(const std::string&, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* Play(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* PlaySolo(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    void StopChannel(SoundChannel) override {}
    void Stop(SfxSoundTypes, SoundChannel) override {}
    void Stop(const std::string&, SoundChannel) override {}
    void StopSolo(SfxSoundTypes, SoundChannel) override {}
    void PlayPlaylist(const std::string& name, bool useRandom) override {
        m_journal.push_back("playlist " + name + (useRandom ? " random" : " in order"));
    }
    void StopPlaylist() override {}
    void SetChannelActive(bool, SoundChannel) override {}

private:
    Journal& m_journal;
};

// Journals the start of the server time sync and leaves the rest to the stub base class.
class JournalClock final : public StubTimerManager {
public:
    explicit JournalClock(Journal& journal) : m_journal(journal) {}
    void StartSyncServerTimeTimer() override { m_journal.push_back("clock sync"); }

private:
    Journal& m_journal;
};

// One camera move, as the camera was asked for it.
struct Zoom {
    std::shared_ptr<IMapObject> target;  // null for a move to a position
    float x = 0.0f;
    float y = 0.0f;
    CameraSwipeMode mode{};
    float zoom = 0.0f;
    // Holds a default CameraDuration when the caller passed none, so a missing duration cannot be
    // told from an explicit default one.
    CameraDuration duration;
    bool hard = false;
    // Empty for a move to an object, because that overload has no such argument. A move to a
    // position stores the value it was given.
    std::optional<bool> autoZoom;
};

class JournalCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    explicit JournalCamera(Journal& journal) : m_journal(journal) {}
    // Keeps the full arguments in `zooms` and puts just a short line in the journal, so that a
    // test can check the order and the details separately.
    void ZoomTo(const std::shared_ptr<IMapObject>& mapObject, CameraSwipeMode mode, float zoom,
                std::optional<CameraDuration> duration, bool hard) override {
        zooms.push_back(
            {mapObject, 0.0f, 0.0f, mode, zoom, duration.value_or(CameraDuration()), hard, std::nullopt});
        m_journal.push_back("camera to object");
    }
    // The null target marks this as a move to a position. The coordinates are copied out of the
    // vector into the record.
    void ZoomTo(Vector2F position, CameraSwipeMode mode, float zoom, std::optional<CameraDuration> duration,
                bool hard, bool autoZoom) override {
        const float x = position.X;
        const float y = position.Y;
        zooms.push_back({nullptr, x, y, mode, zoom, duration.value_or(CameraDuration()), hard, autoZoom});
        m_journal.push_back("camera to position");
    }
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/,
                                    std::optional<float> /*zoom*/, bool /*activeZoom*/) override {
        m_journal.push_back("camera focus");
        return {};
    }
    // The keyword `struct` makes the name lookup consider types only, so the record type is found
    // even where a function named Zoom is in scope.
    std::vector<struct Zoom> zooms;

private:
    Journal& m_journal;
};

class CameraModel final : public IGameCameraModel {
public:
    // The three zoom values differ, so a camera move at 17 can only have taken the default and not
    // one of the limits.
    float MaxZoom() const override { return 40.0f; }
    float MinZoom() const override { return 8.0f; }
    float DefaultZoom() const override { return 17.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
};

class TokenServer final : public ServerCommunicatorStub {
public:
    // The engine is kept by reference so that the sleep timeout is read at the moment of the send,
    // not when the double is built.
    TokenServer(Journal& journal, const engine::Engine& engine) : m_journal(journal), m_engine(engine) {}
    void SendFirebaseMessagingToken(const std::string& pushToken, std::function<void()> onComplete) override {
        sent.push_back(pushToken);
        // Notes whether a callback was passed but never calls it, so a command that waited for the
        // send to complete would not get on.
        withCallback = static_cast<bool>(onComplete);
        m_journal.push_back("token (screen sleeps after " + std::to_string(m_engine.App().SleepTimeout()) +
                            ")");
    }
    std::vector<std::string> sent;
    bool withCallback = false;

private:
    Journal& m_journal;
    const engine::Engine& m_engine;
};

class Shop final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override {
        // Counts the questions even though the method is const, which is why the counter is
        // mutable. The count shows that the waiting routine really polls the shop.
        ++asked;
        return updated;
    }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    bool updated = false;
    mutable int asked = 0;
};

class Prompts final : public IPromptService {
public:
    bool IsShowingMergePrompt() const override { return false; }
    // The answer comes from a plain flag that a test flips; Init and PostInit do nothing and leave
    // it alone.
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<PromptData> GetPromptData(int) const override { return nullptr; }
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    bool initialized = false;
};

// Differs from the never-sleep value of -1, so the journal shows which timeout was in force at a
// given step.
constexpr int kBuildSleepTimeout = 90;

class FinishInitAppSequenceCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        // Startup begins with a screen that never sleeps. The command has to replace this value
        // with the one from the build settings.
        engine.App().SetSleepTimeout(engine::Application::kSleepNever);
        settings.ScreenSleepTimeout(kBuildSleepTimeout);
        // The game's context over this engine and build settings; the command's services are doubles.
        testing::GameContextValues values;
        // The context works with the fixture's own settings and engine, which the fixture keeps
        // owning. Both must therefore outlive the context.
        values.buildSettings = testing::Unowned<IBuildSettings>(settings);
        values.engine = &engine;
        testing::StartGameContext(context, std::move(values));
        // The context is started first because the binder comes from it. All doubles must be bound
        // before the dispatch, when the command gets its services.
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IGameCamera>().ToValue(camera);
        binder.Bind<IGameCameraModel>().ToValue(cameraModel);
        binder.Bind<ISoundManager>().ToValue(sound);
        binder.Bind<ITimerManager>().ToValue(clock);
        ServerFacadeKeys::Bind(binder).ToValue(server);
        binder.Bind<IBuildingShopService>().ToValue(shop);
        binder.Bind<IPromptService>().ToValue(prompts);
        binder.Bind<IMemoryObserver>().ToValue(memory);
        binder.Bind<ChainEnd>().ToValue(end);
        // ChainEndCommand stands behind the command in the sequence, so the `end` counter shows
        // that the command has released the chain.
        context.GetCommandBinder()
            .Bind<FinishingRunSignal>()
            .To<FinishInitAppSequenceCommand>()
            .To<ChainEndCommand>()
            .InSequence()
            .Once();
        // Adds the timeout to the line, so the journal tells whether this signal went out before
        // or after the build's timeout was applied.
        finishConnection = binder.GetInstance<FinishApplicationInitSignal>()->AddListener([this] {
            journal.push_back("finish init (screen sleeps after " +
                              std::to_string(engine.App().SleepTimeout()) + ")");
        });
        // Counts instead of noting a flag, so that a second request to hide the preloader is
        // noticed.
        hideConnection = binder.GetInstance<HidePreloaderAfterGameLaunchSignal>()->AddListener(
            [this] { ++preloaderHidden; });
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    // The chain is bound with Once, so a test calls this a single time, after setting up the
    // objects and preferences it needs.
    void Run() { context.GetInjectionBinder().GetInstance<FinishingRunSignal>()->Dispatch(); }
    // A frame is a thirtieth of a second, so 60 frames stand for about two seconds of engine time.
    void Tick(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(1.0f / 30.0f);
        }
    }
    // Ticks until the preloader is asked to hide; false when it is not within `limit` frames.
    bool TickUntilHidden(int limit) {
        // Stops at the first frame in which the signal arrives. A later repeat is therefore not
        // seen here and needs further ticks.
        for (int frame = 0; frame < limit && preloaderHidden == 0; ++frame) {
            engine.Tick(1.0f / 30.0f);
        }
        return preloaderHidden > 0;
    }

    engine::ScopedLogCapture quiet;
    engine::Engine engine;
    Journal journal;
    BuildSettings settings;
    FakeGameManager gameManager;
    JournalCamera camera{journal};
    CameraModel cameraModel;
    JournalSound sound{journal};
    JournalClock clock{journal};
    TokenServer server{journal, engine};
    Shop shop;
    Prompts prompts;
    JournalMemoryObserver memory{journal};
    ChainEnd end;
    int preloaderHidden = 0;
    signals::Connection finishConnection;
    signals::Connection hideConnection;
    // Declared last so that it is destroyed first: the engine, settings and doubles it refers to
    // are still alive while it shuts down.
    FarrowdaleGameContext context;
};

TEST_F(FinishInitAppSequenceCommandTest, RunsItsStepsInOrderAndEndsTheChain) {
    const auto factory = std::make_shared<TestMapObject>(MapObjectId{2, 1, 0});
    const auto cityHall = std::make_shared<TestMapObject>(MapObjectId{5, 3, 0});
    // The factory is listed before the city hall, so taking simply the first map object would send
    // the camera to the wrong target.
    gameManager.objects = {{MapObjectintTypes::Factory, factory}, {MapObjectintTypes::CityHall, cityHall}};
    engine::PlayerPrefs::SetString(InitializeFirebaseCommand::kMessagingTokenKey, "push-registration");
    Run();

    // The finish signal still sees -1 and the token send sees 90, so the sleep timeout is applied
    // between those two steps. The list is compared whole, so a repeated or additional step fails
    // as well.
    EXPECT_EQ(journal,
              (Journal{"memory stage=FinishInitAppSequenceCommand", "playlist GameScenePlaylist random",
                       "camera to object", "finish init (screen sleeps after -1)", "clock sync",
                       "token (screen sleeps after 90)"}));
    ASSERT_EQ(camera.zooms.size(), 1u);
    const Zoom& zoom = camera.zooms[0];
    EXPECT_EQ(zoom.target, cityHall);
    EXPECT_EQ(zoom.mode, CameraSwipeMode::Jump);
    EXPECT_EQ(zoom.zoom, 17.0f) << "the camera model's default zoom";
    EXPECT_EQ(zoom.duration, CameraDuration::Speed(5.0f));
    EXPECT_TRUE(zoom.hard);
    EXPECT_EQ(engine.App().SleepTimeout(), kBuildSleepTimeout);
    EXPECT_EQ(server.sent, std::vector<std::string>{"push-registration"});
    // The command sends the token without asking to be told when the send is complete.
    EXPECT_FALSE(server.withCallback);
    EXPECT_EQ(end.reached, 1) << "the command finishes in Execute; its routine lives on";
    // Nothing has been ticked yet, and the shop and the prompts are not ready, so the preloader
    // must still be showing.
    EXPECT_EQ(preloaderHidden, 0);
}

TEST_F(FinishInitAppSequenceCommandTest, WithoutACityHallTheCameraGoesToTheTownMap) {
    engine::GameObject& townObject = engine.CreateGameObject("Town");
    // The three coordinates differ, so mixing up the axes would show: the expected camera position
    // is 12 and -7.5, and the height of 3 is dropped.
    townObject.GetTransform().SetPosition({12.0f, 3.0f, -7.5f});
    gameManager.mapViews[BusinessSectorsTypes::Town] = &townObject.AddComponent<CityMapView>();
    engine::GameObject& farmObject = engine.CreateGameObject("Farm");
    // A second map view, whose position is left unset, checks that the Town sector is picked and
    // not just any view.
    gameManager.mapViews[BusinessSectorsTypes::Farm] = &farmObject.AddComponent<CityMapView>();
    // One object is present but it is a factory, so the search for a city hall has something to
    // pass over before it falls back to the map.
    gameManager.objects = {{MapObjectintTypes::Factory, std::make_shared<TestMapObject>()}};
    Run();

    ASSERT_EQ(camera.zooms.size(), 1u);
    const Zoom& zoom = camera.zooms[0];
    EXPECT_EQ(zoom.target, nullptr);
    EXPECT_EQ(zoom.x, 12.0f);
    EXPECT_EQ(zoom.y, -7.5f) << "the map position is the world position's x and z";
    EXPECT_EQ(zoom.mode, CameraSwipeMode::Jump);
    EXPECT_EQ(zoom.zoom, 17.0f);
    EXPECT_EQ(zoom.duration, CameraDuration::Speed(5.0f));
    EXPECT_TRUE(zoom.hard);
    // Set for a move to a position; the record for a move to an object leaves this empty.
    EXPECT_EQ(zoom.autoZoom, true);
}

TEST_F(FinishInitAppSequenceCommandTest, WithoutCityHallOrTownMapTheCameraStaysAndStartUpGoesOn) {
    Run();

    EXPECT_TRUE(camera.zooms.empty());
    // The same journal as in the full run, less the camera line: the missing target skips one step
    // and the later ones keep their order.
    EXPECT_EQ(journal, (Journal{"memory stage=FinishInitAppSequenceCommand",
                                "playlist GameScenePlaylist random", "finish init (screen sleeps after -1)",
                                "clock sync", "token (screen sleeps after 90)"}));
    EXPECT_EQ(end.reached, 1);
}

TEST_F(FinishInitAppSequenceCommandTest, WithoutAStoredTokenAnEmptyOneIsSent) {
    Run();
    // SetUp cleared the preferences, so no token is stored. The send is not skipped: the list
    // holds one entry, not none.
    EXPECT_EQ(server.sent, std::vector<std::string>{""});
}

struct ReadinessCase {
    const char* name;
    // Picks which service becomes ready first. The test flips the other flag afterwards, so both
    // orders go through the same checks.
    bool promptsFirst;
};

class HideLoadingScreenTest : public FinishInitAppSequenceCommandTest,
                              public ::testing::WithParamInterface<ReadinessCase> {};

// The conditional expressions yield the flags themselves, not copies, so assigning to them sets
// the chosen double. With promptsFirst true the prompts are ready for the first ten frames and the
// shop follows; with false it is the other way round.
TEST_P(HideLoadingScreenTest, WaitsForTheShopAndThenThePromptsAndHidesOnce) {
    Run();
    (GetParam().promptsFirst ? prompts.initialized : shop.updated) = true;
    Tick(10);
    EXPECT_EQ(preloaderHidden, 0) << "only one of the two is ready";
    // At least one, because the number depends on the order: a shop that is ready at the start may
    // need no second question.
    EXPECT_GE(shop.asked, 1) << "the shop is asked frame by frame";

    (GetParam().promptsFirst ? shop.updated : prompts.initialized) = true;
    // The routine may need a few frames to notice the change, so it gets up to five.
    ASSERT_TRUE(TickUntilHidden(5)) << "both are ready";
    EXPECT_EQ(preloaderHidden, 1);

    // Both flags are still set during these frames, so a routine that kept running would dispatch
    // again and raise the count.
    Tick(10);
    EXPECT_EQ(preloaderHidden, 1) << "dispatched once";
    EXPECT_EQ(engine.FindObjectOfType<RoutineHost>(true), nullptr) << "the routine's object is gone";
}

INSTANTIATE_TEST_SUITE_P(Orders, HideLoadingScreenTest,
                         ::testing::Values(ReadinessCase{"PromptsBeforeShop", true},
                                           ReadinessCase{"ShopBeforePrompts", false}),
                         [](const ::testing::TestParamInfo<ReadinessCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(FinishInitAppSequenceCommandTest, TheLoaderStaysWhileTheShopIsNeverUpdated) {
    Run();
    prompts.initialized = true;
    // The prompts are ready the whole time, and in 60 frames neither they nor the passing of time
    // may hide the loader.
    Tick(60);
    EXPECT_EQ(preloaderHidden, 0);
    EXPECT_NE(engine.FindObjectOfType<RoutineHost>(true), nullptr) << "still waiting";
}

// The prompts come with a later service: without it the loader waits for the shop only.
TEST_F(FinishInitAppSequenceCommandTest, WithoutThePromptsTheLoaderWaitsForTheShopOnly) {
    // Has to happen before Run, because the command is given its services during the dispatch.
    context.GetInjectionBinder().Unbind<IPromptService>();
    Run();
    Tick(10);
    EXPECT_EQ(preloaderHidden, 0) << "the shop is not updated yet";
    // The prompts flag stays false in this test, so the hiding below shows that the unbound
    // service is not waited for.
    shop.updated = true;
    ASSERT_TRUE(TickUntilHidden(5));
    EXPECT_EQ(preloaderHidden, 1);
}

TEST_F(FinishInitAppSequenceCommandTest, TheRoutineEndsWithItsObject) {
    Run();
    RoutineHost* host = engine.FindObjectOfType<RoutineHost>(true);
    // The pointer is used on the next line, so the test must stop here if the command started no
    // routine.
    ASSERT_NE(host, nullptr);
    // The host goes while both flags are still false, so the routine cannot have finished normally
    // before this point.
    engine::Destroy(&host->GetGameObject());
    Tick(1);
    // From here on both conditions are met, which would hide the preloader within a few frames if
    // the routine were still alive.
    shop.updated = true;
    prompts.initialized = true;
    Tick(10);
    EXPECT_EQ(preloaderHidden, 0);
}

}  // namespace finish_init_app_sequence_command_tests
}  // namespace fd::test
