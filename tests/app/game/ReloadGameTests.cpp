/*
 * Tests how the game reloads its scene after a server switch, a refused token or a maintenance
 * notice, and what outlives the reload. The tests queue notices or failures on the local server
 * before starting the game, press popup buttons, and follow progress through log lines and request
 * counts, both of which run on across reloads. One test also compares a snapshot of process-wide
 * counters around repeated restarts. The same fixture serves a check of the graphics setting
 * against device memory.
 */
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "app/root/FarrowdaleGameContext.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AtlasManager.h"
#include "data/settings/IGameSettings.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/ContentCatalogue.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiQueries.h"
#include "server/MServerRequest.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/TextButton.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/MaintenancePopup.h"
#include "vocabulary/MaintenanceData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace reload_game_tests {

// The tests count reloads by this log line, so its text must match what the game logs.
constexpr std::string_view kSceneReloadLine = "[Reload] Loading the scene";
// Turns seconds into frames: a wait of 2 seconds is 120 frames.
constexpr int kFramesPerSecond = 60;

// What the process holds beside the scene's own objects, as far as the platform lets it be read.
// A reload must leave these as it found them.
struct Holdings {
    // One slot for each engine frame phase, indexed by the phase's number. The size has to follow
    // the FramePhase enum, because Measure casts the index straight to it.
    std::array<std::size_t, 5> frameHooks{};
    std::size_t pauseListeners = 0;
    std::size_t quitListeners = 0;
    std::size_t dispatcherWork = 0;
    bool workersIdle = false;
    std::size_t tweens = 0;
    std::size_t templates = 0;
    std::size_t atlasHandles = 0;
    std::size_t bundles = 0;
    std::size_t bundleListeners = 0;
    int contentLoads = 0;
    std::size_t sceneRoots = 0;
    std::size_t sceneComponents = 0;
    std::size_t languageListeners = 0;

    // The defaulted comparison covers each field, including ones added later; the printing below
    // has to be extended by hand.
    friend bool operator==(const Holdings&, const Holdings&) = default;
    // GoogleTest prints both snapshots through this operator when they differ, so a failed restart
    // shows which count moved.
    friend std::ostream& operator<<(std::ostream& out, const Holdings& h) {
        out << "frame hooks";
        for (const std::size_t count : h.frameHooks) {
            out << ' ' << count;
        }
        return out << ", pause/quit listeners " << h.pauseListeners << '/' << h.quitListeners
                   << ", dispatcher work " << h.dispatcherWork << ", workers idle " << h.workersIdle
                   << ", tweens " << h.tweens << ", templates " << h.templates << ", atlas handles "
                   << h.atlasHandles << ", bundles " << h.bundles << ", bundle listeners "
                   << h.bundleListeners << ", content loads " << h.contentLoads << ", scene roots "
                   << h.sceneRoots << ", scene components " << h.sceneComponents << ", language listeners "
                   << h.languageListeners;
    }
};

// Takes the snapshot from the running game. A manager or catalogue that isn't there leaves its
// fields at 0, so two snapshots are comparable only when taken at the same point of the game.
Holdings Measure(fd::testing::WholeGame& game) {
    Holdings h;
    for (std::size_t phase = 0; phase < h.frameHooks.size(); ++phase) {
        h.frameHooks[phase] = game.Engine().OnPhase(static_cast<engine::FramePhase>(phase)).ListenerCount();
    }
    h.pauseListeners = game.Engine().App().OnPause().ListenerCount();
    h.quitListeners = game.Engine().App().OnQuit().ListenerCount();
    h.dispatcherWork = game.Platform().Dispatcher().PendingCount();
    // Blocks for up to five seconds of real time until the workers have nothing to do; false means
    // they were still busy.
    h.workersIdle = game.Platform().Workers().WaitIdleFor(std::chrono::seconds(5));
    h.tweens = game.Platform().Tweener().ActiveCount();
    h.templates = game.Platform().Templates().Names().size();
    if (const std::shared_ptr<AtlasManager> atlases = game.Get<AtlasManager>()) {
        h.atlasHandles = atlases->HandleCount();
    }
    if (const std::shared_ptr<AssetBundleManager> bundles = game.Get<AssetBundleManager>()) {
        h.bundles = bundles->Bundles().size();
        h.bundleListeners = bundles->OnAssetBundleLoaded().ListenerCount() +
                            bundles->OnLoadingProgressUpdate().ListenerCount();
    }
    if (const addressables::ContentCatalogue* catalogue = game.Platform().Content().Catalogue()) {
        // Adds the load counts of the catalogue's locations into one number, so a load that a
        // restart leaves behind shows up whichever asset it belongs to.
        for (const addressables::ResourceLocation& location : catalogue->Locations()) {
            h.contentLoads += game.Platform().Content().LoadCount(location.guid);
        }
    }
    h.sceneRoots = game.Engine().Scenes().ActiveScene().RootCount();
    h.sceneComponents = game.Engine().FindObjectsOfType<engine::Component>(true).size();
    const std::shared_ptr<LocalizationHolder> holder = game.Get<LocalizationHolder>();
    if (const LocalizationMLS* mls = holder != nullptr ? holder->Get() : nullptr) {
        h.languageListeners = mls->OnChangedLanguage.ListenerCount();
    }
    return h;
}

// The maintenance popup while it is shown, or null.
MaintenancePopup* ShownMaintenancePopup(const fd::testing::WholeGame& game) {
    // A popup that exists but is hidden counts as not shown, so waits on this function don't end
    // too early.
    MaintenancePopup* popup = game.Find<MaintenancePopup>();
    return popup != nullptr && popup->Visible() ? popup : nullptr;
}

// SetUp checks the server but doesn't start the game, so each test can queue its notices and
// failures first.
class ReloadGameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError(); }

    // Runs until the log holds `count` lines with `text`; returns the frame it got there.
    std::int64_t RunUntilLogged(std::string_view text, std::size_t count = 1) {
        // EXPECT is used because ASSERT can't return from a function with a result. After a
        // timeout the test goes on with the current frame. `count` covers the whole log since the
        // game was made, not just lines added after the call.
        EXPECT_TRUE(game.RunUntil([&] { return game.LogCount(text) >= count; }))
            << "waiting for " << count << " x \"" << text << "\"";
        return game.Engine().Time().frameCount;
    }

    fd::testing::WholeGame game;
};

TEST_F(ReloadGameTest, ServerSwitchErasesThePreferencesAndTheLocalDataFileButTheDeviceId) {
    // An earlier run left its local data file.
    std::filesystem::create_directories(game.DataFolder());
    // The folder is created first because std::ofstream doesn't create missing folders. The stream
    // below is a temporary, so the file is closed and written before the game starts.
    const std::filesystem::path localData = game.DataFolder() / "AppData.bin";
    std::ofstream(localData) << "cached balance of the old server";
    // The switch is asked for once the player is logged in.
    game.Server().MaintenanceNext(MaintenanceData::kServerSwitch, "/v1/event");

    game.Start();
    RunUntilLogged(kSceneReloadLine);
    ASSERT_TRUE(game.Logged("/v1/auth/login"));

    EXPECT_FALSE(std::filesystem::exists(localData)) << "the local data file survived the switch";
    // Read after the reload line, when the erasing is done. The device id must survive it, and the
    // reward flag must be set although the other preferences are gone.
    GamePrefs prefs;
    EXPECT_EQ(prefs.DeviceId(), "local-device-1");
    EXPECT_TRUE(prefs.GetBool(MServerRequest::kAuthorizeWithRewardKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserAgreementFlagKey")) << "the preferences survived";

    // The game starts again from the beginning: without the agreement it waits for it.
    RunUntilLogged("ShowAgreementPopupCommand retained.");
}

TEST_F(ReloadGameTest, AServerThatKeepsAskingForASwitchGetsThreeWithGrowingDelaysThenTheGameWaits) {
    constexpr std::string_view kFirstRequest = "/v1/auth/web-urls";
    // More notices than the test uses: three switches, the fourth notice and twelve restarts take
    // 16, so the server doesn't run out before the end.
    for (int notice = 0; notice < 30; ++notice) {
        game.Server().MaintenanceNext(MaintenanceData::kServerSwitch, std::string(kFirstRequest));
    }
    game.Start();

    // The first switch goes at once, each further one waits twice as long as the one before.
    RunUntilLogged(kSceneReloadLine, 1);
    // The frame of the notice and the frame of the reload are taken as a pair; their difference is
    // the delay the game kept.
    const std::int64_t secondAsked = RunUntilLogged("Server switch 2 in a row");
    const std::int64_t secondReload = RunUntilLogged(kSceneReloadLine, 2);
    const std::int64_t thirdAsked = RunUntilLogged("Server switch 3 in a row");
    const std::int64_t thirdReload = RunUntilLogged(kSceneReloadLine, 3);
    // (The frame of the notice counts towards its delay.)
    EXPECT_GE(secondReload - secondAsked, 2 * kFramesPerSecond - 1);
    // Lower bounds: the second switch waits at least 2 * 60 - 1 = 119 frames and the third at
    // least 4 * 60 - 1 = 239.
    EXPECT_GE(thirdReload - thirdAsked, 4 * kFramesPerSecond - 1);

    // The fourth notice is shown as maintenance, and nothing more is sent or reloaded.
    ASSERT_TRUE(game.RunUntil([&] { return ShownMaintenancePopup(game) != nullptr; }));
    const std::size_t sent = game.Requests().size();
    // 20 seconds is longer than the 8 that another doubling would give, so a fourth switch still
    // waiting for its turn would show up here.
    game.RunFrames(20 * kFramesPerSecond);
    EXPECT_EQ(game.LogCount(kSceneReloadLine), 3u);
    EXPECT_EQ(game.Requests().size(), sent);
    // One first request for each of the three switches and one for the fourth notice.
    EXPECT_EQ(game.RequestCount(kFirstRequest), 4u);

    // Its button restarts the game, which meets the same notice and waits again, without erasing
    // anything more. Each restart leaves the process holding what it held before.
    GamePrefs().SetString("restarted", "yes");
    // The mark stored above would vanish if a restart erased the preferences again; it is read
    // back after the last one.
    engine::PlayerPrefs::Save();
    // The baseline is taken with the popup shown and after a long quiet stretch, the same
    // situation in which each later snapshot is taken.
    const Holdings before = Measure(game);
    for (int restart = 1; restart <= 12; ++restart) {
        // Found anew in each round, since the popup of the round before went away with its scene.
        MaintenancePopup* popup = ShownMaintenancePopup(game);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(game.Press(popup->GetGameObject(), MaintenancePopup::kFirstButton)) << restart;
        // The log still holds the three reloads of the switches, so restart 1 waits for the 4th
        // line and restart 12 for the 15th.
        RunUntilLogged(kSceneReloadLine, 3 + restart);
        ASSERT_TRUE(game.RunUntil([&] { return ShownMaintenancePopup(game) != nullptr; })) << restart;
        game.RunFrames(2 * kFramesPerSecond);  // the fades of the start have ended
        EXPECT_EQ(Measure(game), before) << "after restart " << restart;
    }
    EXPECT_EQ(GamePrefs().GetString("restarted"), "yes");
}

TEST_F(ReloadGameTest, TheDualConnectionPopupsButtonReloadsTheGame) {
    // The account logs in elsewhere: the server refuses this device's token.
    game.Server().FailNext(401, "{\"message\":\"Token in use\"}", "/v1/event");
    game.Start();
    BasePopupView* popup = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        popup = game.Find<PopupView>();
        return popup != nullptr && popup->Visible();
    }));
    engine::GameObject* button = ui::FindDescendant(popup->GetGameObject(), PopupView::kOkText);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(ui::ShownText(*button), "") << "the reload button has no text";

    ASSERT_TRUE(game.Press(popup->GetGameObject(), PopupView::kOkButton));
    RunUntilLogged(kSceneReloadLine);
    EXPECT_TRUE(game.RunUntil([&] { return game.StartUpEnds() > 0; })) << "the new context starts";
    // One login for each start. The event request is also seen twice: refused in the first start
    // and answered in the second.
    EXPECT_EQ(game.RequestCount("/v1/auth/login"), 2u);
    EXPECT_EQ(game.RequestCount("/v1/event"), 2u) << "the refused request was not met again";
}

// One row of the memory test: the memory the device reports and whether high quality should then
// be offered.
struct MemoryCase {
    const char* name;
    int megabytes;
    bool highQuality;
};

// GoogleTest finds this function by the type's namespace and prints the row's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const MemoryCase& row, std::ostream* out) {
    *out << row.name;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class GameSettingsMemoryTest : public ReloadGameTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(GameSettingsMemoryTest, HighQualityIsOfferedByTheDevicesMemory) {
    // Set before the start, so the settings see the value when the game brings them up.
    game.Engine().App().SetAvailableMemoryMiB(GetParam().megabytes);
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    EXPECT_EQ(game.Get<IGameSettings>()->HighQualityAvailable(), GetParam().highQuality);
}

// The limit is inclusive: 3500 is enough and 3499 is not. The row names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GameSettingsMemoryTest,
                         ::testing::Values(MemoryCase{"Plenty", 6144, true},
                                           MemoryCase{"JustEnough", 3500, true},
                                           MemoryCase{"TooLittle", 3499, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A "server_transition" notice shows both text buttons with their translated terms; the old-balance
// button's click closes the notice and asks the server to let the player stay, which reloads.
TEST(MaintenanceButtonsGameTest, TheTransitionNoticesTextButtonsShowTheirTermsAndRunTheirHandlers) {
    fd::testing::WholeGame::Options options;
    // Gives the two terms known English texts, so the checks below can tell a translated button
    // from one that shows its bare term.
    options.rebind = [](FarrowdaleGameContext& context) {
        const auto table = context.GetInjectionBinder().GetInstance<localization::TranslationTable>();
        table->AddLanguage("game", {"English", "en"},
                           {{"UICommon/SERVER_TRANSITION_NEW_BALANCE_BUTTON", "Start anew"},
                            {"UICommon/SERVER_TRANSITION_OLD_BALANCE_BUTTON", "Keep playing here"}});
        table->SetCurrentLanguage("en");
    };
    fd::testing::WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().MaintenanceNext("server_transition", "/v1/event");
    game.Start();
    MaintenancePopup* popup = nullptr;
    // The assignment inside the condition keeps the popup from the last poll, so `popup` is set
    // once the wait succeeds.
    ASSERT_TRUE(game.RunUntil([&] { return (popup = ShownMaintenancePopup(game)) != nullptr; }));
    // Gives null both when no object has that name and when the object lacks a TextButton; the
    // asserts below turn either case into a failure.
    const auto textButton = [&](std::string_view name) {
        engine::GameObject* object = ui::FindDescendant(popup->GetGameObject(), name);
        return object != nullptr ? object->GetComponent<TextButton>() : nullptr;
    };
    TextButton* renew = textButton(MaintenancePopup::kFirstButton);
    TextButton* stay = textButton(MaintenancePopup::kSecondButton);
    ASSERT_NE(renew, nullptr);
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(renew->Text(), "Start anew");
    EXPECT_EQ(stay->Text(), "Keep playing here");
    EXPECT_TRUE(renew->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(stay->GetGameObject().ActiveInHierarchy());

    // Declared before the connection, so it outlives the listener that writes to it.
    int clicks = 0;
    signals::ScopedConnection counted = stay->Clicked.AddListener([&] { ++clicks; });
    // Reloads are compared with this count, so the wait below ends on a new reload and not on an
    // earlier line.
    const std::size_t reloads = game.LogCount(kSceneReloadLine);
    ASSERT_TRUE(game.Press(popup->GetGameObject(), MaintenancePopup::kSecondButton));
    // Read straight after the press with no frames in between, so the click has to reach its
    // listeners within Press, and just once.
    EXPECT_EQ(clicks, 1);
    // The request is awaited before the reload, which follows from the server's being asked to let
    // the player stay.
    ASSERT_TRUE(game.RunUntil([&] { return game.RequestCount("/v1/user/transition") == 1u; }));
    ASSERT_TRUE(game.RunUntil([&] { return game.LogCount(kSceneReloadLine) > reloads; }));
}

}  // namespace reload_game_tests
}  // namespace fd::test
