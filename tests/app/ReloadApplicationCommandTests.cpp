/*
 * Dispatches the reload signal while a loader panel is in different states, and checks when the
 * game's services are cleared, in which order, and when the scene is loaded again. ReloadTest
 * binds doubles for the services; each double, and a listener on the dispose signal, appends a
 * line to one shared journal, so comparing that journal with Cleared() checks order, omissions and
 * repeats together. The first tests differ in the panel's state at the request: hidden, shown,
 * closing its clouds at once, or without a template. The quality rows then check what becomes of a
 * loaded bundle and of the bundle manager's listeners.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoaderTestSupport.h"
#include "app/loader/ApplicationReloadState.h"
#include "app/loader/CloudCoverEffect.h"
#include "app/loader/ReloadApplicationCommand.h"
#include "app/startup/SignalDisposeGameServices.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/clock/ITimerManager.h"
#include "data/resources/ResourcesTestSupport.h"
#include "platform/bundles/AssetBundleSystem.h"
#include "platform/ioc/CommandBinder.h"
#include "server/ServerCommunicatorStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/StubTimerManager.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace reload_application_command_tests {

using Journal = std::vector<std::string>;

class JournalServer final : public ServerCommunicatorStub {
public:
    explicit JournalServer(Journal& journal) : m_journal(journal) {}
    void StopAndClearServerQueue() override { m_journal.emplace_back("queue cleared"); }

private:
    Journal& m_journal;
};

class JournalGameManager final : public fd::testing::GameManagerStub {
public:
    explicit JournalGameManager(Journal& journal) : m_journal(journal) {}
    // There is no map in these tests: this and the object search below answer null whatever they
    // are asked.
    CityMapView* GetMapView(BusinessSectorsTypes /*sector*/) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes /*kind*/,
        const std::function<bool(const IMapObject&)>& /*accepts*/) const override {
        return nullptr;
    }
    void ClearAll() override { m_journal.emplace_back("game cleared"); }

private:
    Journal& m_journal;
};

class JournalGenerator final : public StubMapObjectsGenerator {
public:
    explicit JournalGenerator(Journal& journal) : m_journal(journal) {}
    void Clear() override { m_journal.emplace_back("generator cleared"); }

private:
    Journal& m_journal;
};

class JournalTimers final : public StubTimerManager {
public:
    explicit JournalTimers(Journal& journal) : m_journal(journal) {}
    void Dispose() override { m_journal.emplace_back("timers disposed"); }

private:
    Journal& m_journal;
};

// The loader panel's scene, loaded as the scene "Game", with the services the reload clears
// writing to one journal.
class ReloadTest : public LoaderPanelFixture {
protected:
    // The scene is registered and loaded before the base fixture is set up, and that load leaves
    // sceneLoads at 1. A count of 2 in a test therefore means that the reload loaded the scene
    // exactly once.
    void SetUp() override {
        ResetResourcesState(managers);
        engine.Scenes().RegisterScene("Game", [this](engine::Scene&) { ++sceneLoads; });
        engine.Scenes().LoadScene("Game");
        LoaderPanelFixture::SetUp();
        // The game's groups bind the reload on its signal; its services are doubles.
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        ServerFacadeKeys::Bind(binder).ToValue(server);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IMapObjectsGenerator>().ToValue(generator);
        binder.Bind<ITimerManager>().ToValue(timers);
        disposed =
            Instance<SignalDisposeGameServices>().AddListener([this]() { journal.emplace_back("disposed"); });
    }
    void TearDown() override {
        ClearResourcesState();
        LoaderPanelFixture::TearDown();
    }

    void Reload() { Instance<SignalReloadApplication>().Dispatch(); }
    // As the start does: the loader shown once (its first cloud play ends at once) and hidden.
    void LoaderShownAtTheStart() {
        ShowLoader();
        Instance<HideWindowSignal>().Dispatch(typeid(LoaderPanelView));
        Frames(1);
        ASSERT_FALSE(LoaderVisible());
        // Forgets the sounds of this first showing, so that the first call a test finds afterwards
        // comes from the reload.
        sound.calls.clear();
    }

    // A bundle file in the local layout, loaded into the bundle manager's table.
    void LoadLocalBundle(const std::string& name) {
        prefs::DataFolders::SetReadOnlyDataPath(temp.Path() / "readonly");
        WriteFile(Instance<AssetBundleManager>().Paths().GetLocalAssetBundlePath(name),
                  BundleText(name, nlohmann::json::array()));
        bundles::AssetBundleSystemOptions options;
        options.cacheFolder = temp.Path() / "cache";
        bundleSystem =
            std::make_unique<bundles::AssetBundleSystem>(options, engine, bundleTemplates, nullptr);
        Instance<AssetBundleManager>().UseBundleSystem(bundleSystem.get());
        bool done = false;
        auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        // The load is a routine that advances with the engine's frames, so it is started here and
        // TickUntil runs frames until the callback has set done. The callback ignores the bundle
        // it is handed; the lookup in the manager's table below is what shows that the load
        // succeeded.
        runner.StartRoutine(Instance<AssetBundleManager>().LoadLocalAssetBundle(
            name, [&done](const bundles::BundlePtr&) { done = true; }));
        ASSERT_TRUE(fd::test::TickUntil(
            engine, [&] { return done; }, "the bundle"));
        ASSERT_NE(Instance<AssetBundleManager>().GetLoadedBundle(name), nullptr);
    }

    // The one accepted order. Journals are compared whole, so a clearing that ran twice would give
    // ten entries instead of five and fail.
    static const Journal& Cleared() {
        static const Journal kCleared{"disposed", "queue cleared", "game cleared", "generator cleared",
                                      "timers disposed"};
        return kCleared;
    }

    // Members are constructed from the top down and destroyed in reverse: temp comes before
    // managers, which takes a path inside it, the journal before the doubles that hold a reference
    // to it, and the listener's connection last.
    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    assets::TemplateRegistry bundleTemplates;
    std::unique_ptr<bundles::AssetBundleSystem> bundleSystem;
    Journal journal;
    JournalServer server{journal};
    JournalGameManager gameManager{journal};
    JournalGenerator generator{journal};
    JournalTimers timers{journal};
    int sceneLoads = 0;
    signals::ScopedConnection disposed;
};

TEST_F(ReloadTest, WithTheLoaderHiddenNothingIsClearedUntilTheCloudsHaveCoveredTheScreen) {
    LoaderShownAtTheStart();
    Reload();
    EXPECT_TRUE(Instance<ApplicationReloadState>().IsReloading());
    EXPECT_TRUE(LoaderVisible()) << "the loader panel covers the screen";
    EXPECT_EQ(sound.calls.front(), "stop playlist");
    EXPECT_TRUE(journal.empty());

    int frames = 0;
    // The scene count is read before each frame, so it covers the frames in which nothing has been
    // cleared yet. The frame that fills the journal ends the loop, and by its end the scene has
    // been loaded too. At most 99 frames run before the test gives up.
    while (journal.empty()) {
        ASSERT_LT(++frames, 100) << "the clearing never started";
        EXPECT_EQ(sceneLoads, 1);
        Frames(1);
    }
    EXPECT_GE(frames, 9) << "the clouds take their second";
    EXPECT_EQ(journal, Cleared());
    EXPECT_FALSE(Instance<ApplicationReloadState>().IsReloading());
    EXPECT_EQ(sceneLoads, 2) << "the scene is loaded again at the end of the clearing's frame";
}

// The panel already covers the screen, so the whole clearing runs inside the dispatch: the journal
// is complete before another frame has run.
TEST_F(ReloadTest, WithTheLoaderShownTheClearingStartsAtOnce) {
    ShowLoader();
    Frames(1);
    Reload();
    EXPECT_EQ(journal, Cleared());
    EXPECT_FALSE(Instance<ApplicationReloadState>().IsReloading());
    EXPECT_EQ(sceneLoads, 1) << "between frames the load waits for the end of the next one";
    Frames(1);
    EXPECT_EQ(sceneLoads, 2);
}

TEST_F(ReloadTest, CloudsThatCloseAtOnceClearInsideTheRequest) {
    ShowLoader();
    // The zero duration is set on this instance and still holds when the panel is shown again, so
    // the clouds finish within the request and the state is no longer reloading when Reload
    // returns.
    Loader()->CloudAnimation()->Clouds()->Duration = 0.0f;
    Instance<HideWindowSignal>().Dispatch(typeid(LoaderPanelView));
    Frames(1);
    ASSERT_FALSE(LoaderVisible());

    Reload();  // the same instance comes back from the cache
    EXPECT_EQ(journal, Cleared());
    EXPECT_FALSE(Instance<ApplicationReloadState>().IsReloading());
    Frames(1);
    EXPECT_EQ(sceneLoads, 2);
}

TEST_F(ReloadTest, ASecondRequestWhileTheScreenIsBeingCoveredIsIgnored) {
    LoaderShownAtTheStart();
    Reload();
    Reload();
    // Thirty frames run past the end of the covering. A second clearing would show as ten journal
    // entries, a second load as a scene count of 3.
    Frames(30);
    EXPECT_EQ(journal, Cleared());
    EXPECT_EQ(sceneLoads, 2);
}

TEST_F(ReloadTest, WithoutTheLoaderPanelTheReloadStillHappens) {
    // A UI manager without the loader panel's template.
    RegistryPanelTemplates empty(bundleTemplates);
    manager->SetTemplates(&empty);
    engine::ScopedLogCapture log;
    Reload();
    EXPECT_EQ(journal, Cleared()) << "nothing would call the clearing back";
    EXPECT_FALSE(Instance<ApplicationReloadState>().IsReloading());
    const std::vector<std::string> messages = log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        return message.find("The loader panel did not show; clearing at once.") != std::string::npos;
    }));
    // The registry above is a local, so the manager gets the fixture's own one back before that
    // goes out of scope. The checks before this line are EXPECT and not ASSERT, which lets the
    // test reach it even when one fails.
    manager->SetTemplates(&templates);
}

struct QualityRow {
    // Becomes part of the test's name in gtest, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool graphicWasChanged;
    bool bundleStaysLoaded;
};

class ReloadQualityTest : public ReloadTest, public ::testing::WithParamInterface<QualityRow> {};

TEST_P(ReloadQualityTest, BundlesAreReleasedOnlyAfterAGraphicsQualityChange) {
    const QualityRow& row = GetParam();
    LoadLocalBundle("tiles");
    int progressCalls = 0;
    signals::Connection progress = Instance<AssetBundleManager>().OnLoadingProgressUpdate().AddListener(
        [&](std::uint64_t, std::uint64_t) { ++progressCalls; });
    gameSettings.graphicWasChanged = row.graphicWasChanged;
    ShowLoader();
    Reload();

    EXPECT_EQ(Instance<AssetBundleManager>().GetLoadedBundle("tiles") != nullptr, row.bundleStaysLoaded);
    // Dispatched by hand: a listener that was still attached would raise progressCalls to 1.
    Instance<AssetBundleManager>().OnLoadingProgressUpdate().Dispatch(1, 2);
    EXPECT_EQ(progressCalls, 0) << "the bundle manager's handlers are detached either way";
}

INSTANTIATE_TEST_SUITE_P(Rows, ReloadQualityTest,
                         ::testing::Values(QualityRow{"QualityUnchanged", false, true},
                                           QualityRow{"QualityChanged", true, false}),
                         [](const ::testing::TestParamInfo<QualityRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace reload_application_command_tests
}  // namespace fd::test
