/*
 * Drives the loader panel through the app's loading signals in a ticked UI scene and checks the
 * bar, percent label, hints, bundle counter, clouds and recorded sound calls. The panel tests
 * share one path: ShowLoader puts the panel up, signals give the bar a target, and Frames or
 * SettleBar let engine time pass before results are read. A request error also serves as a tool
 * here, stopping the bar's own run before a test writes to it. The end of a run is checked as a
 * range one kStep wide, because the bar moves in whole steps. The last two tests run the cloud
 * effects alone, each in its own engine.
 */
#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LoaderTestSupport.h"
#include "app/loader/CloudCoverEffect.h"
#include "data/resources/AssetBundleManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/random/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace loader_panel_tests {

// One frame of the bar at 0.15 per second.
constexpr float kStep = LoaderPanelMediator::kProgressPerSecond * 0.1f;

// Has to equal, character for character, what SoundCallRecorder builds for a looped Play of this
// clip, as the checks compare whole strings. The clip appears as its enum number.
const std::string kLoadingMusic =
    "play " + std::to_string(static_cast<int>(SfxSoundTypes::LoadingScreen)) + " Music looped";
const std::string kStopLoadingMusic =
    "stop " + std::to_string(static_cast<int>(SfxSoundTypes::LoadingScreen)) + " Music";

// Compares whole entries, so a call recorded without " looped" does not count as kLoadingMusic.
bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class LoaderPanelTest : public LoaderPanelFixture {};

// With a step of 0.015 the bar goes 0.015, 0.030, 0.045, 0.060 and stops there, at the first value
// not below the 0.05 target. Hence the range from the target to one step above it.
TEST_F(LoaderPanelTest, ShownWithoutArgumentPlaysTheMusicAndRunsTheBarToFivePercentAtFifteenPercentASecond) {
    Frames(1);
    ShowLoader();
    ASSERT_TRUE(LoaderVisible());
    EXPECT_TRUE(Contains(sound.calls, "off SoundFX"));
    EXPECT_TRUE(Contains(sound.calls, kLoadingMusic));

    // The run makes its first step when it starts, then one per frame.
    const float first = Progress();
    EXPECT_NEAR(first, kStep, 1e-5f);
    Frames(2);
    EXPECT_NEAR(Progress(), first + 2 * kStep, 1e-5f) << "0.15 per second of frame time";
    SettleBar();
    EXPECT_GE(Progress(), 0.05f);
    EXPECT_LT(Progress(), 0.05f + kStep);
    // Compared with the view's own formatting, so the check holds for whichever value in the range
    // the bar stopped at.
    EXPECT_EQ(Text(LoaderPanelView::kPercent), LoaderPanelView::PercentText(Progress()));
}

// A milestone sets a target, not a position, and a target below the bar leaves it where it is. Two
// signals with target 0.1 reach a bar that already stands at 0.15 or just above; then
// GameDataLoadedSignal lifts the target to 0.75 and the bar runs on.
TEST_F(LoaderPanelTest, MilestonesThatArriveOutOfOrderNeverMoveTheBarBack) {
    ShowLoader();
    Instance<AuthorizationSuccessSignal>().Dispatch("player");
    SettleBar();
    const float afterSuccess = Progress();
    EXPECT_GE(afterSuccess, 0.15f);
    EXPECT_LT(afterSuccess, 0.15f + kStep);

    Instance<AuthorizationStartedSignal>().Dispatch();  // target 0.1, below the bar
    Frames(20);
    // Exact equality is meant: 20 frames would be enough for 0.3 of progress, and the bar may not
    // move at all.
    EXPECT_EQ(Progress(), afterSuccess);
    Instance<BundlesLoadingFinishedSignal>().Dispatch(true);  // target 0.1 as well
    Frames(20);
    EXPECT_EQ(Progress(), afterSuccess);

    Instance<GameDataLoadedSignal>().Dispatch();
    SettleBar();
    EXPECT_GE(Progress(), 0.75f);
    EXPECT_LT(Progress(), 0.75f + kStep);
}

// Five frames move the bar by about 0.075, so the error arrives long before 0.75 and stops it in
// the middle of a run.
TEST_F(LoaderPanelTest, ARequestErrorFreezesTheBarUntilTheNextMilestone) {
    ShowLoader();
    Instance<GameDataLoadedSignal>().Dispatch();
    Frames(5);
    Instance<SignalOnRequestError>().Dispatch(nullptr);
    const float frozen = Progress();
    Frames(30);
    EXPECT_EQ(Progress(), frozen);
    EXPECT_LT(frozen, 0.75f);

    // The new target lies above the frozen value and the run starts again from there, so a single
    // frame is enough to see movement.
    Instance<SignalOnCityMapLoaded>().Dispatch(Id<IPlayerProfile>(1), nullptr, nullptr);
    Frames(1);
    EXPECT_GT(Progress(), frozen);
}

TEST_F(LoaderPanelTest, ThePercentLabelRoundsHalvesToEven) {
    struct Row {
        float value;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to the even 12
    // and 37.5 goes up to the even 38. Rounding halves up would show 13% for the first.
    const Row rows[] = {{0.0f, "0%"},  {0.125f, "12%"}, {0.375f, "38%"},
                        {0.5f, "50%"}, {0.951f, "95%"}, {1.0f, "100%"}};
    ShowLoader();
    Instance<SignalOnRequestError>().Dispatch(nullptr);  // the bar's own run stays out of the way
    for (const Row& row : rows) {
        Loader()->UpdateProgressbar(row.value);
        EXPECT_EQ(Text(LoaderPanelView::kPercent), row.text) << row.value;
        // The fill takes the value unrounded while the label shows whole percents: 0.951 fills
        // 0.951 and reads 95%.
        const auto* fill =
            ui::FindDescendant(Loader()->GetGameObject(), LoaderPanelView::kFill)->GetComponent<ui::Image>();
        EXPECT_FLOAT_EQ(fill->FillAmount(), row.value);
    }
}

// A copy of a panel whose bar has moved moves its own bar, and the panel keeps moving its own.
TEST_F(LoaderPanelTest, ACopyOfThePanelMovesItsOwnBar) {
    ShowLoader();
    Instance<SignalOnRequestError>().Dispatch(nullptr);  // the bar's own run stays out of the way
    Loader()->UpdateProgressbar(0.3f);
    engine::GameObject* copy = engine::Instantiate(Loader()->GetGameObject());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<LoaderPanelView>();
    ASSERT_NE(copied, nullptr);
    // Looks the fill up below the panel it is given, so the result belongs to that panel's own
    // hierarchy and not to its twin.
    const auto fillOf = [](engine::GameObject& panel) {
        return ui::FindDescendant(panel, LoaderPanelView::kFill)->GetComponent<ui::Image>()->FillAmount();
    };
    copied->UpdateProgressbar(0.6f);
    EXPECT_FLOAT_EQ(fillOf(*copy), 0.6f);
    EXPECT_FLOAT_EQ(fillOf(Loader()->GetGameObject()), 0.3f);
    // Moves the original after the copy, since a shared fill could go unnoticed if only one
    // direction were checked.
    Loader()->UpdateProgressbar(0.4f);
    EXPECT_FLOAT_EQ(fillOf(Loader()->GetGameObject()), 0.4f);
    EXPECT_FLOAT_EQ(fillOf(*copy), 0.6f);
}

// One launch situation: the first two flags are the input, waitsASecond is the expected delay
// between the opening clouds and the hide. The name becomes the test's suffix, so it must be
// unique and made of letters, digits or underscores.
struct LaunchRow {
    const char* name;
    bool tutorialPending;
    bool generalTutorialDisabled;
    bool waitsASecond;
};

class LoaderPanelLaunchTest : public LoaderPanelFixture, public ::testing::WithParamInterface<LaunchRow> {};

// Follows one launch in order: the bar waits near 0.95, the launch signal sends it to 1, the
// clouds open in the frame after that, and the panel hides with or without a delay. The
// post-loading actions may start only with the hide.
TEST_P(LoaderPanelLaunchTest, AtLaunchTheBarRunsToOneThenTheCloudsOpenAndThePanelHides) {
    const LaunchRow& row = GetParam();
    tutorial.hasData = row.tutorialPending;
    // The list holds one null entry, so it is not empty; whether the tutorial hands it out at all
    // depends on hasData.
    tutorial.steps.resize(1);
    buildSettings.DisableGeneralTutorial(row.generalTutorialDisabled);
    // With effects off, the launch signal is expected to record "off SoundFX" after the music
    // stops.
    gameSettings.effects = false;

    ShowLoader();
    Frames(12);  // the clouds of the show have closed
    Instance<SignalOnCityMapLoaded>().Dispatch(Id<IPlayerProfile>(1), nullptr, nullptr);
    SettleBar();
    EXPECT_GE(Progress(), 0.95f);
    EXPECT_LT(Progress(), 0.95f + kStep);
    Frames(50);
    EXPECT_TRUE(LoaderVisible()) << "the panel waits for the launch";
    EXPECT_EQ(postLoadingActions, 0);

    // Drops the calls made while showing the panel, so the comparison below covers the launch
    // signal alone, including the order of its two calls.
    sound.calls.clear();
    Instance<HidePreloaderAfterGameLaunchSignal>().Dispatch();
    EXPECT_TRUE(Mediator().IsGameLoaded());
    EXPECT_EQ(sound.calls, (std::vector<std::string>{kStopLoadingMusic, "off SoundFX"}))
        << "the music stops and the effects follow the settings";

    // About four steps lead from 0.95 to 1. The limit of 100 turns a bar that is stuck into a
    // failure instead of an endless loop.
    int frames = 0;
    while (Progress() < 1.0f) {
        ASSERT_LT(++frames, 100) << "the bar did not reach 1";
        Frames(1);
    }
    // Taken while the panel is still shown, because the frame below may already hide it.
    PreloaderCloudAnimation* clouds = Loader()->CloudAnimation();
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(postLoadingActions, 0);

    // The next frame the bar's run ends: the clouds open, and the panel hides now or a second later.
    Frames(1);
    EXPECT_TRUE(clouds->Clouds()->IsReversed()) << "the clouds open";
    // Stays 0 when the panel hid in the same frame in which the clouds opened, as the loop is then
    // not entered.
    int framesToHide = 0;
    while (LoaderVisible()) {
        ASSERT_LT(++framesToHide, 100) << "the panel did not hide";
        EXPECT_EQ(postLoadingActions, 0) << "the post-loading actions start with the hide";
        Frames(1);
    }
    if (row.waitsASecond) {
        // One second is ten frames of 0.1 s; a frame either way is allowed for summed float time.
        EXPECT_GE(framesToHide, 9);
        EXPECT_LE(framesToHide, 11);
    } else {
        EXPECT_EQ(framesToHide, 0);
    }
    EXPECT_EQ(postLoadingActions, 1);
    EXPECT_EQ(Progress(), 0.0f) << "a hidden panel's bar is back at 0";

    // Nothing of the loading steps reaches the hidden panel any more.
    Instance<AuthorizationSuccessSignal>().Dispatch("player");
    Instance<HidePreloaderAfterGameLaunchSignal>().Dispatch();
    Frames(30);
    EXPECT_EQ(Progress(), 0.0f);
    EXPECT_EQ(postLoadingActions, 1);
}

// The second is skipped only in the row where tutorial data is pending and the general tutorial is
// not disabled. Pending data with the tutorial switched off waits just as if there were no data.
INSTANTIATE_TEST_SUITE_P(Rows, LoaderPanelLaunchTest,
                         ::testing::Values(LaunchRow{"NoTutorial", false, false, true},
                                           LaunchRow{"PendingGeneralTutorial", true, false, false},
                                           LaunchRow{"PendingButSwitchedOff", true, true, true}),
                         [](const ::testing::TestParamInfo<LaunchRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LoaderPanelTest, TheBundlePanelCountsBundlesAndDownloadedMegabytes) {
    localization::TranslationTable& table = platform.Translations();
    table.AddLanguage("game", {"en", "en"},
                      {{"Localization/LOADER_LABEL_UNPACKING", "Unpacking"},
                       {"Localization/LOADER_LABEL_DL_ASSETS", "Downloading"}});
    table.SetCurrentLanguage("en");
    // Chooses the label's wording for the first start: bundles that are not remote are
    // "Unpacking".
    Instance<AssetBundleManager>().RemoteAssets(false);
    ShowLoader();
    Frames(12);

    Instance<BundlesLoadingStartedSignal>().Dispatch(3);
    EXPECT_EQ(Loader()->HintTerm(), "LoaderHint/LOADER_HINT_WEAK_CONNECTION");
    EXPECT_TRUE(PartShown(LoaderPanelView::kLoadingAssets));
    EXPECT_EQ(Text(LoaderPanelView::kLoadingAssetsLabel), "Unpacking");
    EXPECT_EQ(Text(LoaderPanelView::kLoadedAssetsCounter), "0/3");

    // The two values are bytes: 3 * 1024 * 1024 / 2 is 1572864, shown as 1.50 MB, and the total of
    // four times 1024 * 1024 as 4.00 MB.
    Instance<AssetBundleManager>().OnLoadingProgressUpdate().Dispatch(3 * 1024 * 1024 / 2, 4 * 1024 * 1024);
    EXPECT_EQ(Text(LoaderPanelView::kLoadedAssetsCounter), "0/3 (1.50/4.00 MB)");

    // Stops the bar so that `before` is a steady base; with a run still going, the gain of the
    // loaded bundle could not be told from it.
    Instance<SignalOnRequestError>().Dispatch(nullptr);
    const float before = Progress();
    Instance<BundleLoadedSignal>().Dispatch(1, "map");
    // A finished bundle raises the count and drops the megabytes until progress is reported again.
    EXPECT_EQ(Text(LoaderPanelView::kLoadedAssetsCounter), "1/3");
    EXPECT_EQ(Mediator().LoadedBundles(), 1);
    SettleBar();
    EXPECT_GE(Progress(), before + LoaderPanelMediator::kBundleProgressStep);
    EXPECT_LT(Progress(), before + LoaderPanelMediator::kBundleProgressStep + kStep);

    Instance<BundlesLoadingFinishedSignal>().Dispatch(true);
    EXPECT_FALSE(PartShown(LoaderPanelView::kLoadingAssets));
    // rfind with position 0 matches only at the start, so this accepts a default hint whatever its
    // number.
    EXPECT_EQ(Loader()->HintTerm().rfind("LoaderHint/LOADER_HINT_DEFAULT_", 0), 0u)
        << "the hints rotate again";
    // The label belongs to a hidden part by now, but Text reads it all the same, so a late update
    // would show up here.
    Instance<AssetBundleManager>().OnLoadingProgressUpdate().Dispatch(1, 2);
    EXPECT_EQ(Text(LoaderPanelView::kLoadedAssetsCounter), "1/3")
        << "the download progress is no longer listened to";

    // From the content server the label says so.
    Instance<AssetBundleManager>().RemoteAssets(true);
    Instance<BundlesLoadingStartedSignal>().Dispatch(2);
    EXPECT_EQ(Text(LoaderPanelView::kLoadingAssetsLabel), "Downloading");
    Instance<AssetBundleManager>().RemoteAssets(false);
    Instance<AssetBundleManager>().Unsubscribe();
}

TEST_F(LoaderPanelTest, HintsAreTheNineteenDefaultsAndChangeEveryEightSeconds) {
    // A fixed seed makes the draws below the same on each run, so the test cannot fail by chance.
    random::Random::InitState(7);
    ShowLoader(std::function<void()>([] {}));
    std::set<std::string> seen;
    // 400 draws over 19 hints are about 21 for each if they fall evenly, enough for the whole set
    // to turn up.
    for (int i = 0; i < 400; ++i) {
        Mediator().SetHint();
        seen.insert(Loader()->HintTerm());
    }
    std::set<std::string> expected;
    for (int hint = 1; hint <= LoaderPanelMediator::kHintCount; ++hint) {
        expected.insert("LoaderHint/LOADER_HINT_DEFAULT_" + std::to_string(hint));
    }
    // Comparing sets catches both a hint that is never drawn and a term outside 1 to kHintCount.
    EXPECT_EQ(seen, expected);

    // The rotation: a new draw every 8 seconds (80 frames), none in between.
    Mediator().ShowNextHint();
    int draws = 0;
    // A marker shows that a draw took place even when the same hint comes up twice in a row.
    Loader()->SetHintsText("marker");
    // 170 frames are 17 seconds, which leaves room for the draws at 8 and 16 seconds but not for
    // one at 24.
    for (int frame = 1; frame <= 170; ++frame) {
        Frames(1);
        if (Loader()->HintTerm() != "marker") {
            ++draws;
            Loader()->SetHintsText("marker");
        }
    }
    EXPECT_EQ(draws, 2) << "at 8 and 16 seconds";
}

// The first cloud play after the panel is made ends inside the call, so an action given to the
// first show runs at once; a later show (a reload) closes the clouds over their second first, and
// runs its action once when they have closed.
TEST_F(LoaderPanelTest, ShownWithAnActionItRunsTheActionOnceWhenTheCloudsHaveClosed) {
    int firstRuns = 0;
    ShowLoader(std::function<void()>([&firstRuns] { ++firstRuns; }));
    ASSERT_TRUE(LoaderVisible());
    EXPECT_EQ(firstRuns, 1) << "the first play ends inside the call";
    PreloaderCloudAnimation* clouds = Loader()->CloudAnimation();
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(clouds->Clouds(), nullptr);
    EXPECT_FALSE(clouds->IsPlaying());
    // Hides the panel and waits three seconds, so that the second ShowLoader is a real reload and
    // not a call on a visible panel.
    Instance<HideWindowSignal>().Dispatch(typeid(LoaderPanelView));
    Frames(30);
    ASSERT_FALSE(LoaderVisible());

    int runs = 0;
    ShowLoader(std::function<void()>([&runs] { ++runs; }));
    ASSERT_TRUE(LoaderVisible());
    ASSERT_EQ(Loader()->CloudAnimation(), clouds) << "the same panel comes back";
    EXPECT_EQ(runs, 0);
    // The recorded calls were not cleared in between, so this speaks for both shows that carried
    // an action.
    EXPECT_FALSE(Contains(sound.calls, kLoadingMusic)) << "the music is left alone";
    engine::GameObject& root = Loader()->GetGameObject();
    // UI children are drawn in order, so the last child lies on top of the others.
    EXPECT_EQ(&root.GetChild(root.ChildCount() - 1), &clouds->GetGameObject())
        << "the clouds cover the panel";

    int frames = 0;
    while (runs == 0) {
        ASSERT_LT(++frames, 100) << "the action never ran";
        EXPECT_TRUE(clouds->IsPlaying());
        EXPECT_TRUE(clouds->Clouds()->IsPlaying());
        Frames(1);
    }
    EXPECT_GE(frames, 9) << "the clouds take their second";
    EXPECT_FLOAT_EQ(clouds->Clouds()->Coverage(), 1.0f);
    EXPECT_TRUE(PartShown(LoaderPanelView::kPreloaderHolder));
    // Three more seconds would reveal an action that runs again; firstRuns shows that the first
    // show's action was not kept for the second.
    Frames(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(firstRuns, 1);
}

// Coverage follows time over duration, and a run ends in exactly one report: stopped when it plays
// out, canceled when another run replaces it.
TEST(CloudCoverEffectTest, RunsForItsDurationAndReportsOnlyTheRunThatEnds) {
    engine::Engine engine;
    auto& clouds = engine.CreateGameObject("Clouds").AddComponent<CloudCoverEffect>();
    clouds.Duration = 0.5f;
    int stopped = 0;
    int canceled = 0;
    signals::ScopedConnection a = clouds.EffectStopped().AddListener([&](ISpecialEffect*) { ++stopped; });
    signals::ScopedConnection b = clouds.EffectCanceled().AddListener([&](ISpecialEffect*) { ++canceled; });

    clouds.Play();
    engine.Tick(0.25f);
    // 0.25 s of a 0.5 s run gives half coverage.
    EXPECT_FLOAT_EQ(clouds.Coverage(), 0.5f);
    clouds.PlayReverse();  // replaces the closing run
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(stopped, 0);
    // The opening run starts from half coverage and still takes its full 0.5 s: it is running
    // after the first 0.25 s and stops with the second.
    engine.Tick(0.25f);
    EXPECT_EQ(stopped, 0);
    engine.Tick(0.25f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(clouds.Coverage(), 0.0f);
    EXPECT_FALSE(clouds.IsPlaying());

    clouds.Duration = 0.0f;
    clouds.Play();
    EXPECT_EQ(stopped, 2) << "no duration ends inside Play";
    EXPECT_FLOAT_EQ(clouds.Coverage(), 1.0f);
}

// The first play ends inside the call without starting the clouds; later plays run the clouds,
// forwards and backwards, and end with them, once each.
TEST(PreloaderCloudAnimationTest, TheFirstPlayEndsAtOnceAndLaterOnesRunTheClouds) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Clouds");
    auto& cover = object.AddComponent<CloudCoverEffect>();
    cover.Duration = 0.5f;
    auto& clouds = object.AddComponent<PreloaderCloudAnimation>();
    // The cloud animation plays the cover only as a registered sub-effect, so this has to come
    // before the first Play.
    clouds.AddSubEffect(cover);
    int stopped = 0;
    signals::ScopedConnection heard = clouds.EffectStopped().AddListener([&](ISpecialEffect*) { ++stopped; });

    clouds.Play();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(clouds.IsPlaying());
    EXPECT_FALSE(cover.IsPlaying());
    EXPECT_FLOAT_EQ(cover.Coverage(), 1.0f) << "the clouds are prepared closed, without a run";

    clouds.Play();
    EXPECT_TRUE(cover.IsPlaying());
    engine.Tick(0.25f);
    EXPECT_EQ(stopped, 1);
    // Brings the run to 0.55 s, just past the 0.5 s duration, so the end does not hang on float
    // equality.
    engine.Tick(0.3f);
    EXPECT_EQ(stopped, 2);
    EXPECT_FLOAT_EQ(cover.Coverage(), 1.0f);

    // Only the very first play is cut short; a reverse play runs the clouds and is reported once
    // like the others.
    clouds.PlayReverse();
    EXPECT_TRUE(cover.IsReversed());
    engine.Tick(0.6f);
    EXPECT_EQ(stopped, 3);
    EXPECT_FLOAT_EQ(cover.Coverage(), 0.0f);
}

}  // namespace loader_panel_tests
}  // namespace fd::test
