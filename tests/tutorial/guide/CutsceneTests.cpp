/*
 * Checks cut-scenes from the panel that shows them to the tutorial actions that wait for their
 * end. The fixture class puts a recording sound manager and a collection of five cut-scenes into
 * the context as it starts, registers the panel's templates and opens the panel by sending
 * ShowWindowSignal with a scene index. A skip comes back as SignalOnCutsceneSkipped with the same
 * index, and the cut-scene action finishes on that signal after a delay. Some tests press the
 * panel's button and others send the signal themselves; Run lets the time pass that outros and
 * delays need.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/tutorial/configurable/SimpleCutsceneSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "data/settings/IGameSettings.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/CutsceneActions.h"
#include "tutorial/guide/story/CutsceneData.h"
#include "tutorial/guide/story/CutscenePanelView.h"
#include "tutorial/guide/story/CutsceneSignals.h"
#include "tutorial/guide/story/CutsceneTemplates.h"
#include "ui/framework/UIMediatorContainer.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace cutscene_tests {

// Records what is played, stopped and switched; plays nothing.
class CutsceneSound final : public ISoundManager {
public:
    // The entry's wording is part of the expected lists, which are compared whole and in order.
    // The caller gets null instead of a source, so the panel must work without one.
    SoundSource* Play(const std::string& clip, SoundChannel channel, bool, FinishedCallback) override {
        calls.push_back("play " + clip + " " + ToString(channel));
        return nullptr;
    }
    // Calls by sound type leave no entry, so the expected lists hold clips and channel switches
    // only.
    SoundSource* Play(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* PlaySolo(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    void StopChannel(SoundChannel) override {}
    void Stop(SfxSoundTypes, SoundChannel) override {}
    void Stop(const std::string& clip, SoundChannel channel) override {
        calls.push_back("stop " + clip + " " + ToString(channel));
    }
    void StopSolo(SfxSoundTypes, SoundChannel) override {}
    void PlayPlaylist(const std::string&, bool) override {}
    void StopPlaylist() override {}
    void SetChannelActive(bool isOn, SoundChannel channel) override {
        calls.push_back(std::string(isOn ? "on " : "off ") + ToString(channel));
    }
    std::vector<std::string> calls;
};

// The values are positions in the collection and must follow the order in which
// BeforeContextStarts fills it. The enum is unscoped, so that a name converts to the int that Open
// and the signals take.
enum Scene : int {
    kTriggerOutro = 0,
    kStateOutro = 1,
    kNoObjectWithOutro = 2,
    kNotSkippable = 3,
    kQuiet = 4
};

class CutsceneTest : public GuideFixture {
public:
    // The data is filled and bound here rather than in SetUp, so that it is in place when the
    // context starts.
    void BeforeContextStarts(testing::GameContextValues& values) override {
        GuideFixture::BeforeContextStarts(values);
        CutsceneData trigger;
        trigger.AnimationObject = "CutsceneFigure";
        trigger.AnimationClipName = "Intro";
        trigger.OutroAnimationClipName = "Outro";
        trigger.OutroAnimationClipIsTrigger = true;
        trigger.Skippable = true;
        trigger.clipToPlay = "opening";
        // A copy of the trigger scene, object and clip included; it differs in the outro's name
        // and in reaching it as a state instead of by a trigger.
        CutsceneData state = trigger;
        state.OutroAnimationClipName = "Leave";
        state.OutroAnimationClipIsTrigger = false;
        // It names an outro but no animation object, so there is nothing that could play it.
        CutsceneData bare;
        bare.OutroAnimationClipName = "Outro";
        bare.Skippable = true;
        CutsceneData fixed;
        fixed.Skippable = false;
        CutsceneData quiet;
        quiet.Skippable = true;
        quiet.clipToPlay = "story";
        // The trigger scene leaves this field alone and its rows expect the music channel to go
        // off, so muting is the default and has to be turned off here.
        quiet.MuteBackgroundMusic = false;
        // The order gives the scenes their indices 0 to 4 and must match Scene.
        collection.Cutscenes = {trigger, state, bare, fixed, quiet};
        // The base fixture's own rebinding is taken over and run first, so its bindings are kept
        // and the two below are added after them. The lambda holds a copy, because the local
        // variable ends with this call.
        std::function<void(FarrowdaleGameContext&)> base = std::move(values.rebind);
        values.rebind = [this, base](FarrowdaleGameContext& started) {
            base(started);
            started.GetInjectionBinder().Bind<ISoundManager>().ToValue(sound);
            started.GetInjectionBinder().Bind<CutscenesCollectionsAsset>().ToValue(collection);
        };
    }
    void SetUp() override {
        GuideFixture::SetUp();
        RegisterCutsceneTemplates(registry);
        // The registration mapped the panel's mediator onto the scene's mediator container.
        engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
        skips =
            Instance<SignalOnCutsceneSkipped>().AddListener([this](int index) { skipped.push_back(index); });
    }
    // std::any keeps the exact type it is given, so the int parameter matters: a Scene put in
    // directly would be stored as Scene and not as int. The visibility is asked before the search,
    // so a panel that failed to open or hid itself again gives null.
    CutscenePanelView* Open(int index) {
        Instance<ShowWindowSignal>().Dispatch(typeid(CutscenePanelView), std::any(index));
        Run(0.1f);
        return Instance<IUIManager>().IsViewVisible(typeid(CutscenePanelView))
                   ? engine.FindObjectOfType<CutscenePanelView>()
                   : nullptr;
    }
    // Null when the panel has no such child or the child has no button.
    static ui::Button* Skip(CutscenePanelView& panel) {
        engine::GameObject* skip = panel.GetGameObject().FindChild(CutscenePanelView::kButtonSkip);
        return skip != nullptr ? skip->GetComponent<ui::Button>() : nullptr;
    }
    // Null for a scene that spawned no object, as the one without an animation object does.
    static engine::Animator* Figure(CutscenePanelView& panel) {
        engine::GameObject* spawned = panel.SpawnedAnimationObject();
        return spawned != nullptr ? spawned->GetComponent<engine::Animator>() : nullptr;
    }
    bool Visible() { return Instance<IUIManager>().IsViewVisible(typeid(CutscenePanelView)); }

    CutsceneSound sound;
    CutscenesCollectionsAsset collection;
    // Declared before the connection that fills it, so it is destroyed after it.
    std::vector<int> skipped;
    signals::ScopedConnection skips;
};

// The clip plays unless the cut-scene mutes the music while the player's music is off; the music
// channel is off while a muting cut-scene shows and comes back at its end only when the setting
// is on; a clip that plays over the music is not stopped.
TEST_F(CutsceneTest, TheMusicReturnsOnlyWhenTheSettingIsOnAndAMutingSceneKeepsItsClipForMusic) {
    // With the music on, the clip starts before the music channel goes off, and at the end the
    // channel returns before the clip is stopped. With the music off there is neither a play nor
    // an "on" entry, but the stop is still sent for the clip that never started.
    const struct {
        const char* name;
        int scene;
        bool music;
        std::vector<std::string> calls;
    } rows[] = {
        {"muting, music on",
         kTriggerOutro,
         true,
         {"play opening SoundFX", "off Music", "on Music", "stop opening SoundFX"}},
        {"muting, music off", kTriggerOutro, false, {"off Music", "stop opening SoundFX"}},
        {"over the music, music off", kQuiet, false, {"play story SoundFX"}},
    };
    for (const auto& row : rows) {
        // The setting is written before the panel opens, and the log is cleared after it, so calls
        // caused by the change itself would not count.
        Instance<IGameSettings>().IsMusicEnabled(row.music);
        sound.calls.clear();
        CutscenePanelView* panel = Open(row.scene);
        ASSERT_NE(panel, nullptr) << row.name;
        ASSERT_NE(Skip(*panel), nullptr);
        // The panel is closed by the window signal and not by a skip, so no outro delays the end.
        Instance<HideWindowSignal>().Dispatch(typeid(CutscenePanelView));
        Run(0.2f);
        ASSERT_FALSE(Visible()) << row.name;
        EXPECT_EQ(sound.calls, row.calls) << row.name;
    }
}

// How a skip ends each kind of cut-scene: a trigger outro at normalised time 1 of whatever state
// plays, a state outro only once its own state reaches it, a scene with an outro but no object at
// once; a scene that is not skippable hides its button.
TEST_F(CutsceneTest, ASkipHidesAfterItsOutroOrAtOnceWithoutAnObject) {
    CutscenePanelView* panel = Open(kTriggerOutro);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Figure(*panel), nullptr);
    EXPECT_TRUE(Skip(*panel)->GetGameObject().ActiveSelf());
    Skip(*panel)->OnClick().Dispatch();
    EXPECT_TRUE(panel->IsWatchingOutro());
    // The state is neither the intro nor the outro. It starts at 0.99 of its length, so the 0.1
    // seconds that follow take it to its end.
    Figure(*panel)->Play("Other", 0, 0.99f);
    Run(0.1f);
    EXPECT_FALSE(Visible()) << "a trigger outro ends with any state at its end";
    EXPECT_EQ(skipped, std::vector<int>{kTriggerOutro});

    skipped.clear();
    panel = Open(kStateOutro);
    ASSERT_NE(panel, nullptr);
    Skip(*panel)->OnClick().Dispatch();
    // At 1.5 this state is already past its end, so nothing but its name can keep the panel open.
    Figure(*panel)->Play("Other", 0, 1.5f);
    Run(0.1f);
    EXPECT_TRUE(Visible()) << "another state's end does not end a state outro";
    Figure(*panel)->Play("Leave", 0, 0.99f);
    Run(0.1f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(skipped, std::vector<int>{kStateOutro});

    skipped.clear();
    panel = Open(kNoObjectWithOutro);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SpawnedAnimationObject(), nullptr);
    // There is no Run between the click and the check, so the hide has to happen within the click.
    Skip(*panel)->OnClick().Dispatch();
    EXPECT_FALSE(Visible()) << "without an object the skip hides at once";
    EXPECT_EQ(skipped, std::vector<int>{kNoObjectWithOutro});

    panel = Open(kNotSkippable);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Skip(*panel)->GetGameObject().ActiveSelf());
    // With its button off, this scene is closed through the window signal.
    Instance<HideWindowSignal>().Dispatch(typeid(CutscenePanelView));
    Run(0.2f);
}

// An index beyond the collection is logged, and the panel hides and reports a skip, so that the
// step waiting for it goes on.
TEST_F(CutsceneTest, AnIndexBeyondTheCollectionIsReportedAsSkipped) {
    // The valid indices are 0 to 4. The report must carry the 9 that was asked for, since a
    // waiting step compares the index with its own.
    Instance<ShowWindowSignal>().Dispatch(typeid(CutscenePanelView), std::any(9));
    Run(0.3f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(skipped, std::vector<int>{9});
    EXPECT_TRUE(Logged("No cut-scene 9 in the collection of 5"));
}

// The cut-scene action: a skip completes it a second later with the HUD back, and the panel's
// closing after it changes nothing; other indices and other panels are ignored; a deactivation
// ends a pending finalize.
TEST_F(CutsceneTest, ACutsceneActionCompletesOneSecondAfterTheSkipWithTheHudBack) {
    bool hud = true;
    signals::ScopedConnection huds =
        Instance<OnHudBottomPanelIsVisibleSignal>().AddListener([&hud](bool visible) { hud = visible; });
    // The step only holds the action until ProcessNextTutorialAction starts it, which is when the
    // panel opens and the HUD goes.
    std::shared_ptr<ManualStep> step = MakeStep();
    auto action = step->AddCutsceneAction(kTriggerOutro);
    step->ProcessNextTutorialAction();
    Run(0.1f);
    ASSERT_TRUE(Visible());
    EXPECT_FALSE(hud);
    Instance<SignalOnCutsceneSkipped>().Dispatch(kStateOutro);
    // IUIManager serves here merely as a type other than the panel's.
    Instance<WindowClosedSignal>().Dispatch(typeid(IUIManager));
    // Longer than the one-second delay, so a finalize wrongly begun by either signal would have
    // shown by now.
    Run(1.5f);
    EXPECT_FALSE(action->IsCompleted) << "another index, another panel";

    // Sent by hand, so the panel itself has not been skipped and is still there to be closed
    // further down.
    Instance<SignalOnCutsceneSkipped>().Dispatch(kTriggerOutro);
    Run(0.5f);
    EXPECT_FALSE(action->IsCompleted) << "a second after the skip, not before";
    // 0.5 and 0.7 seconds make 1.2, just past the delay.
    Run(0.7f);
    EXPECT_TRUE(action->IsCompleted);
    EXPECT_TRUE(hud);
    // The real closing of the panel arrives after the completion; a second finalize would try to
    // complete the action again and be logged.
    Instance<HideWindowSignal>().Dispatch(typeid(CutscenePanelView));
    Run(1.5f);
    EXPECT_FALSE(Logged("already complete"));

    auto left = Make<TutorialActionCutscene>();
    left->SetCutsceneId(kQuiet);
    left->Activate();
    // The finalize is started directly and the action is left at once, so the 1.5 seconds below
    // run past the moment at which it would have completed.
    left->OnCutsceneSkipped(kQuiet);
    left->Deactivate();
    Run(1.5f);
    EXPECT_FALSE(left->IsCompleted) << "a finalize still running at the deactivation does nothing";
}

// A simple cut-scene asks for its scene and ends on its own id only.
TEST_F(CutsceneTest, ASimpleCutsceneEndsOnItsOwnIdOnly) {
    std::vector<SimpleCutsceneId> asked;
    signals::ScopedConnection requests = Instance<SignalStartSimpleCutscene>().AddListener(
        [&asked](SimpleCutsceneId id) { asked.push_back(id); });
    std::shared_ptr<ManualStep> step = MakeStep();
    // Sent before the action exists; a scene that has already ended must not satisfy the later
    // wait.
    Instance<SignalOnSimpleCutsceneEnded>().Dispatch(SimpleCutsceneId::TornadoOn);
    auto action = step->AddSimpleCustsceneAction(SimpleCutsceneId::TornadoOn);
    step->ProcessNextTutorialAction();
    EXPECT_EQ(asked, std::vector<SimpleCutsceneId>{SimpleCutsceneId::TornadoOn});
    EXPECT_FALSE(action->IsCompleted) << "an earlier end does not count";
    Instance<SignalOnSimpleCutsceneStarted>().Dispatch(SimpleCutsceneId::TornadoOn);
    // The started signal and the end of another scene both pass without completing the action.
    Instance<SignalOnSimpleCutsceneEnded>().Dispatch(SimpleCutsceneId::TornadoOff);
    EXPECT_FALSE(action->IsCompleted);
    Instance<SignalOnSimpleCutsceneEnded>().Dispatch(SimpleCutsceneId::TornadoOn);
    EXPECT_TRUE(action->IsCompleted);
    // Holds the number of this id in place, so a change to the enum that moves it fails here.
    EXPECT_EQ(static_cast<int>(SimpleCutsceneId::Duvi_EndTutorial), -1);
}

}  // namespace cutscene_tests
}  // namespace fd::test
