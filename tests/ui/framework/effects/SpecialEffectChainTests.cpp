/*
 * Drives the special effects of panels, scales, waits and fades through a real engine and checks
 * the order and number of their started, stopped and canceled signals. EffectJournal listens to
 * the effects and appends one text line per signal; the fixture supplies the engine, a shared
 * journal and a helper that ticks frames. The tests build objects, link effects with AddSubEffect,
 * watch them, then play, cancel or destroy and compare the lines. An effect has to be watched
 * before it is played, or its started line is missed. Time moves on only when a test ticks the
 * engine, so a check without a tick before it proves that the result came inside the call.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/framework/effects/FadeEffects.h"
#include "ui/framework/effects/PanelEffects.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace effect_chain_tests {

// Writes "<name> started|stopped|canceled" for every signal of the effects it watches.
class EffectJournal {
public:
    // The three listeners capture this, so the journal has to stay at one address for as long as
    // they are connected. The name is copied into each listener, so a temporary string may be
    // passed. One journal can watch several effects, and their lines then interleave in the order
    // of the signals.
    void Watch(ISpecialEffect& effect, const std::string& name) {
        m_connections += effect.EffectStarted().AddListener(
            [this, name](ISpecialEffect*) { lines.push_back(name + " started"); });
        m_connections += effect.EffectStopped().AddListener(
            [this, name](ISpecialEffect*) { lines.push_back(name + " stopped"); });
        m_connections += effect.EffectCanceled().AddListener(
            [this, name](ISpecialEffect*) { lines.push_back(name + " canceled"); });
    }
    // Matches whole lines, not parts of them: "show started" does not count "panel show started".
    // A line that never came gives 0.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Public so that tests can compare the whole sequence or clear it between steps. Clearing
    // drops only the text; the listeners stay connected and go on appending.
    std::vector<std::string> lines;

private:
    signals::ConnectionGroup m_connections;
};

// Members are destroyed in reverse order, so the journal goes before the engine whose effects it
// listens to. GoogleTest builds a new fixture for each test, so no object or line carries over.
class SpecialEffectChainTest : public ::testing::Test {
protected:
    engine::GameObject& Object(const std::string& name) { return engine.CreateGameObject(name); }
    // Each frame advances the same fixed step, so Frames(5) with the default is 5 × 0.05 = 0.25 s.
    // The tests count on these sums to stand just before or just after an effect's end.
    void Frames(int count, float seconds = 0.05f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(seconds);
        }
    }

    engine::Engine engine;
    EffectJournal journal;
};

TEST_F(SpecialEffectChainTest, AContainerWithoutSubEffectsEndsInsidePlay) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hide" : "show");
        engine::GameObject& panel = Object("Panel");
        // The cast gives the conditional one common type. Without it the compiler would have to
        // turn one of the two panel effects into the other; with it, the show effect converts to
        // the base reference.
        BaseSpecialEffect& container =
            hide ? static_cast<BaseSpecialEffect&>(panel.AddComponent<UIPanelHideEffect>())
                 : panel.AddComponent<UIPanelShowEffect>();
        // The shared journal still holds the lines of the first round, and the exact comparison
        // below needs an empty start.
        journal.lines.clear();
        journal.Watch(container, "panel");
        container.Play();
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"panel started", "panel stopped"}));
        EXPECT_FALSE(container.IsPlaying());
    }
}

TEST_F(SpecialEffectChainTest, APlayingContainerIgnoresPlayWhileTheBaseRaisesStartedEachTime) {
    engine::GameObject& panel = Object("Panel");
    // The wait sits on the same object as the container here; other tests put it on an object of
    // its own. The link is made by AddSubEffect, not by where the component lives.
    auto& wait = panel.AddComponent<WaitForSecondsEffect>();
    auto& show = panel.AddComponent<UIPanelShowEffect>();
    show.AddSubEffect(wait);
    journal.Watch(show, "show");
    journal.Watch(wait, "wait");
    show.Play();
    show.Play();
    EXPECT_EQ(journal.Count("show started"), 1);
    // The first show.Play() started the wait once, and this direct call makes two. Had the ignored
    // second show.Play() reached the sub-effect, the count would be 3.
    wait.Play();
    EXPECT_EQ(journal.Count("wait started"), 2) << "the base raises EffectStarted on every call";
    // Seven frames are 0.35 s, enough for the wait to end after its restart. The container must
    // still report one stop although its sub-effect was played twice.
    Frames(7);
    EXPECT_EQ(journal.Count("show stopped"), 1);
    EXPECT_FALSE(show.IsPlaying());
}

TEST_F(SpecialEffectChainTest, CancellingAWithParentParentRaisesItsCancelOnceBeforeTheChildren) {
    engine::GameObject& object = Object("Parent");
    auto& parent = object.AddComponent<WaitForSecondsEffect>();
    auto& first = Object("First").AddComponent<WaitForSecondsEffect>();
    auto& second = Object("Second").AddComponent<WaitForSecondsEffect>();
    parent.AddSubEffect(first);
    parent.AddSubEffect(second);
    journal.Watch(parent, "parent");
    journal.Watch(first, "first");
    journal.Watch(second, "second");
    parent.Play();
    // Removes the started lines, so the comparison below covers the two Cancel calls alone.
    journal.lines.clear();
    parent.Cancel();
    // By now nothing is playing, so this call must add no line; the exact list of three would fail
    // on any repeat. The children appear in the order in which they were added.
    parent.Cancel();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"parent canceled", "first canceled", "second canceled"}));
}

TEST_F(SpecialEffectChainTest, AHideContainerEndsInsideItsScaleSubEffectsStop) {
    engine::GameObject& panel = Object("Panel");
    auto& scale = panel.AddComponent<SceneObjectScaleEffect>();
    scale.SetTarget(&panel);
    auto& hide = panel.AddComponent<UIPanelHideEffect>();
    hide.AddSubEffect(scale);
    hide.Play();
    // Read before any frame has run, so it checks the pose that Play itself sets: hiding runs the
    // scale backwards, which puts its start at full size.
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f) << "backwards from (1, 1, 1) × curve(1)";
    // Heard after the container's own listener: the container ends while the scale's stop is
    // being delivered.
    bool scaleStopDelivered = false;
    // Becomes true only if the container's stop arrives when the scale already reports that it is
    // not playing while the scale's own later listener has not run. If the container waited until
    // the next frame, scaleStopDelivered would already be true and this would stay false.
    bool hideEndedInsideScaleStop = false;
    signals::ScopedConnection heardHide = hide.EffectStopped().AddListener(
        [&](ISpecialEffect*) { hideEndedInsideScaleStop = !scale.IsPlaying() && !scaleStopDelivered; });
    signals::ScopedConnection heardScale =
        scale.EffectStopped().AddListener([&](ISpecialEffect*) { scaleStopDelivered = true; });
    // Two frames of 0.1 s leave the effect part of the way through. The bounds 0.3 and 0.8 prove
    // that the size is moving without tying the test to the exact shape of the curve.
    Frames(2, 0.1f);
    EXPECT_LT(panel.GetTransform().LocalScale().x, 0.8f);
    EXPECT_GT(panel.GetTransform().LocalScale().x, 0.3f);
    EXPECT_TRUE(hide.IsPlaying());
    Frames(1, 0.1f);
    EXPECT_FALSE(hide.IsPlaying());
    EXPECT_TRUE(hideEndedInsideScaleStop);
    EXPECT_TRUE(scaleStopDelivered);
    // The size jumps back from its shrunken value to 1 at the end, so a hidden panel is not left
    // small for its next use.
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f) << "stop snaps to CustomBaseVector × curve(1)";
}

TEST_F(SpecialEffectChainTest, AnAfterParentContainerEndsOnceWhenItsLastSubEffectHasEnded) {
    engine::GameObject& panel = Object("Panel");
    auto& wait = Object("Wait").AddComponent<WaitForSecondsEffect>();
    auto& hide = panel.AddComponent<UIPanelHideEffect>();
    hide.SubEffectsMode = SubEffectsPlayMode::AfterParent;
    hide.AddSubEffect(wait);
    journal.Watch(hide, "hide");
    hide.Play();
    // No frame has run yet: the container has nothing of its own to wait for, so even in
    // AfterParent mode its sub-effect starts inside Play.
    EXPECT_TRUE(hide.IsPlaying());
    EXPECT_TRUE(wait.IsPlaying());
    // Five frames reach 0.25 s, where the wait must still be running; the sixth reaches 0.30 s,
    // where both must have ended. A changed default play time of the wait would break this pair of
    // checks.
    Frames(5);
    EXPECT_EQ(journal.Count("hide stopped"), 0);
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hide started", "hide stopped"}));
    // The play is already over, so a Stop now must not raise a second stopped signal.
    hide.Stop();
    EXPECT_EQ(journal.Count("hide stopped"), 1) << "one end per play";
}

TEST_F(SpecialEffectChainTest, AfterParentTimedEffectsRunTheirSubEffectsThenEndOnce) {
    engine::GameObject& object = Object("Timed");
    auto& wait = object.AddComponent<WaitForSecondsEffect>();
    wait.AnimationPlayTime = 0.1f;
    wait.SubEffectsMode = SubEffectsPlayMode::AfterParent;
    auto& next = Object("Next").AddComponent<WaitForSecondsEffect>();
    next.AnimationPlayTime = 0.1f;
    wait.AddSubEffect(next);
    journal.Watch(wait, "wait");
    journal.Watch(next, "next");
    wait.Play();
    // Two frames of 0.05 s use up the first 0.1 s. The parent's timer is then done, but its stop
    // is held back until the sub-effect has run its own 0.1 s in the next two frames.
    Frames(2);
    EXPECT_EQ(journal.Count("next started"), 1) << "the sub-effect starts in the frame the timer ends";
    EXPECT_EQ(journal.Count("wait stopped"), 0);
    Frames(2);
    // Checking the last line proves the order as well: the parent's stop comes after everything
    // the sub-effect reported.
    EXPECT_EQ(journal.lines.back(), "wait stopped");
    wait.Stop();
    wait.Stop();
    EXPECT_EQ(journal.Count("wait stopped"), 1);
}

TEST_F(SpecialEffectChainTest, ADestroyedEffectEndsItsPlayAndItsParentCountsItAsEnded) {
    struct Case {
        const char* name;
        SubEffectsPlayMode mode;
    };
    for (const Case& c : {Case{"with parent", SubEffectsPlayMode::WithParent},
                          Case{"after parent", SubEffectsPlayMode::AfterParent}}) {
        SCOPED_TRACE(c.name);
        // A journal for each round keeps the counts apart, since both rounds use the same names
        // "hide" and "wait".
        EffectJournal heard;
        engine::GameObject& panel = Object("Panel");
        engine::GameObject& waitObject = Object("Wait");
        auto& wait = waitObject.AddComponent<WaitForSecondsEffect>();
        // With this option off, the cancel expected below has to come from the destruction itself
        // and not from the object being disabled on the way.
        wait.CancelOnDisable = false;
        auto& hide = panel.AddComponent<UIPanelHideEffect>();
        hide.SubEffectsMode = c.mode;
        hide.AddSubEffect(wait);
        heard.Watch(hide, "hide");
        heard.Watch(wait, "wait");
        hide.Play();
        Frames(1);
        engine::Destroy(&waitObject);
        // Destroy is followed by a frame before anything is checked, so that the removal has been
        // carried out. From here on the wait reference must not be used; the journal answers
        // instead.
        Frames(1);
        EXPECT_EQ(heard.Count("wait canceled"), 1);
        EXPECT_EQ(heard.Count("hide canceled"), 1);
        EXPECT_FALSE(hide.IsPlaying());
        // Ten more frames, 0.5 s, go well past the wait's normal end. The four lines are one start
        // and one cancel for each effect, so a late stop from either would make five.
        Frames(10);
        EXPECT_EQ(heard.lines.size(), 4u);
    }
}

// A parent whose object goes while it plays ends with its cancel, once, and cancels its
// sub-effects; what it listened to reaches it no more.
TEST_F(SpecialEffectChainTest, ADestroyedParentIsCanceledOnceAndTakesItsSubEffectsWithIt) {
    engine::GameObject& panel = Object("Panel");
    // The wait has an object of its own, so it outlives the panel and can be checked and played
    // again after the parent is gone.
    auto& wait = Object("Wait").AddComponent<WaitForSecondsEffect>();
    auto& hide = panel.AddComponent<UIPanelHideEffect>();
    hide.AddSubEffect(wait);
    journal.Watch(hide, "hide");
    journal.Watch(wait, "wait");
    hide.Play();
    Frames(1);
    engine::Destroy(&panel);
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"hide started", "wait started", "hide canceled", "wait canceled"}));
    EXPECT_FALSE(wait.IsPlaying());
    // Replays the surviving sub-effect to its end. If the destroyed container were still connected
    // to it, this stop would reach an object that no longer exists.
    wait.Play();
    Frames(10);
    EXPECT_EQ(journal.Count("wait stopped"), 1) << "a later play of the sub-effect ends alone";
    EXPECT_EQ(journal.Count("hide canceled"), 1);
}

TEST_F(SpecialEffectChainTest, AnEmptySubEffectEntryIsSkippedWithOneWarning) {
    engine::ScopedLogCapture log;
    engine::GameObject& panel = Object("Panel");
    auto& hide = panel.AddComponent<UIPanelHideEffect>();
    // Adds a default entry straight to the list, because AddSubEffect takes an effect and could
    // not make an empty one.
    hide.SubEffects().emplace_back();
    hide.SubEffectsMode = SubEffectsPlayMode::AfterParent;
    journal.Watch(hide, "hide");
    hide.Play();
    hide.Play();
    // Both calls count because the first play ended inside its call, so the second does not meet a
    // playing container and is not ignored.
    EXPECT_EQ(journal.Count("hide stopped"), 2);
    int warnings = 0;
    for (const std::string& line : log.PlainMessages()) {
        // The && binds before +=, so a message adds 1 only when it holds both the warning text and
        // the object's name, and 0 otherwise.
        warnings += line.find("empty sub-effect entry") != std::string::npos &&
                    line.find("Panel") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

// An effect without what it moves ends each play inside the call, forwards and backwards, and says
// so once, naming its object; a scale of no play time ends on its next frame at its full scale.
TEST_F(SpecialEffectChainTest, AnEffectMissingWhatItMovesEndsInsidePlayWithOneWarning) {
    tween::Tweener tweener{engine};
    struct Case {
        const char* name;
        // The factories must return a reference to the component on the object. Each lambda spells
        // out its return type because a deduced one would be a copy of the effect, not the one
        // being tested.
        std::function<BaseSpecialEffect&(engine::GameObject&)> make;
    };
    const Case cases[] = {
        {"ScaleWithoutTarget",
         [](engine::GameObject& o) -> BaseSpecialEffect& {
             return o.AddComponent<SceneObjectScaleEffect>();
         }},
        {"ScaleWithADestroyedTarget",
         [this](engine::GameObject& o) -> BaseSpecialEffect& {
             engine::GameObject& gone = Object("Gone");
             auto& scale = o.AddComponent<SceneObjectScaleEffect>();
             scale.SetTarget(&gone);
             // Removes the target at once, so it is already gone when Play runs; Destroy would
             // need a frame first.
             engine::DestroyImmediate(&gone);
             return scale;
         }},
        {"FadeWithoutCanvasGroup",
         [&tweener](engine::GameObject& o) -> BaseSpecialEffect& {
             auto& fade = o.AddComponent<FadeCanvasGroupEffect>();
             // The tweener is supplied so that the canvas group is the only thing this case lacks.
             fade.ProvideTweener(&tweener);
             return fade;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture log;
        // The object carries the case's name, so finding that name in a message shows that the
        // warning says which object is at fault.
        engine::GameObject& owner = Object(c.name);
        BaseSpecialEffect& effect = c.make(owner);
        EffectJournal heard;
        heard.Watch(effect, "effect");
        effect.Play();
        EXPECT_FALSE(effect.IsPlaying());
        effect.PlayReverse();
        EXPECT_FALSE(effect.IsPlaying());
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"effect started", "effect stopped", "effect started",
                                                         "effect stopped"}));
        int warnings = 0;
        for (const std::string& line : log.PlainMessages()) {
            warnings += line.find(c.name) != std::string::npos;
        }
        // One warning for two plays, forwards and backwards: the effect remembers that it has
        // already spoken.
        EXPECT_EQ(warnings, 1);
    }

    engine::GameObject& panel = Object("Panel");
    auto& scale = panel.AddComponent<SceneObjectScaleEffect>();
    scale.SetTarget(&panel);
    // A progress worked out as elapsed time over play time would be 0 / 0 here, which gives NaN.
    // The checks below make sure no such value reaches the transform in either direction.
    scale.AnimationPlayTime = 0.0f;
    journal.Watch(scale, "scale");
    for (bool reverse : {false, true}) {
        reverse ? scale.PlayReverse() : scale.Play();
        Frames(1);
        EXPECT_FALSE(scale.IsPlaying());
        const engine::Vector3 size = panel.GetTransform().LocalScale();
        EXPECT_FALSE(std::isnan(size.x) || std::isnan(size.y) || std::isnan(size.z));
        EXPECT_FLOAT_EQ(size.x, 1.0f);
    }
    EXPECT_EQ(journal.Count("scale stopped"), 2);
}

TEST_F(SpecialEffectChainTest, AFadeWhoseTweenIsKilledFromOutsideIsCanceled) {
    tween::Tweener tweener{engine};
    engine::GameObject& panel = Object("Panel");
    auto& show = AddFadeInShowEffect(panel, 0.25);
    show.ProvideTweener(&tweener);
    journal.Watch(show, "show");
    show.Play();
    Frames(2);
    // An alpha above 0 shows that the tween really was running; otherwise killing it would prove
    // nothing.
    EXPECT_GT(panel.GetComponent<ui::CanvasGroup>()->Alpha(), 0.0f);
    tweener.KillAll();
    // The effect gets a frame in which to notice that its tween is gone, and must report this as a
    // cancel, not as a normal stop.
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"show started", "show canceled"}));

    journal.lines.clear();
    // A cancel must not spoil the effect: the next play runs through in six frames, 0.30 s, and
    // reaches full alpha.
    show.Play();
    Frames(6);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"show started", "show stopped"}));
    EXPECT_FLOAT_EQ(panel.GetComponent<ui::CanvasGroup>()->Alpha(), 1.0f);

    // After frames with no fade (the effect is not called then), the next fade is watched again.
    Frames(3);
    journal.lines.clear();
    show.Play();
    Frames(1);
    tweener.KillAll();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"show started", "show canceled"}));
}

TEST_F(SpecialEffectChainTest,
       FadeAlphaEndsOnItsFirstFrameWhenAllHaveArrivedAndIsCanceledWhenAGraphicVanishes) {
    engine::GameObject& shown = Object("Shown");
    shown.AddComponent<ui::Image>();
    engine::GameObject& hidden = Object("Hidden");
    // This graphic starts at the alpha it is to fade to, and the new image in the other list is
    // left as created, so neither has any way to go.
    hidden.AddComponent<ui::Image>().SetAlpha(0.0f);
    engine::GameObject& owner = Object("Fader");
    auto& fade = owner.AddComponent<FadeAlphaEffect>();
    fade.TargetsToActivate.emplace_back(&shown);
    fade.TargetsToDeactivate.emplace_back(&hidden);
    journal.Watch(fade, "fade");
    fade.Play();
    Frames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"fade started", "fade stopped"}));

    // Gives the fade-out target a distance to travel, so the second play is still running when the
    // object is destroyed. Losing a graphic that fades out cancels the play, unlike the loss of
    // one that fades in, which the next test covers.
    hidden.GetComponent<ui::Image>()->SetAlpha(1.0f);
    journal.lines.clear();
    engine::ScopedLogCapture log;
    fade.Play();
    Frames(1);
    engine::Destroy(&hidden);
    Frames(2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"fade started", "fade canceled"}));
    // Any number of such messages is accepted here, whereas other tests in this suite insist on
    // exactly one.
    bool warned = false;
    for (const std::string& line : log.PlainMessages()) {
        warned = warned || line.find("Something wrong. target is null") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

// A graphic to fade in that goes while the fade runs counts as arrived: the fade ends once the
// others have faded in, instead of waiting for it for ever.
TEST_F(SpecialEffectChainTest, AFadeInWhoseGraphicVanishesStillEndsWhenTheOthersHaveArrived) {
    engine::GameObject& kept = Object("Kept");
    auto& keptImage = kept.AddComponent<ui::Image>();
    engine::GameObject& lost = Object("Lost");
    lost.AddComponent<ui::Image>();
    auto& fade = Object("Fader").AddComponent<FadeAlphaEffect>();
    fade.TargetsToActivate.emplace_back(&kept);
    fade.TargetsToActivate.emplace_back(&lost);
    // Makes the fade start low even though the new images would otherwise count as already faded
    // in. Without it the play would be over on its first frame, before a graphic could vanish.
    fade.ForceFadeIn = true;
    fade.Speed = 2.0f;
    journal.Watch(fade, "fade");
    fade.Play();
    Frames(2);
    EXPECT_LT(keptImage.GetColor().a, 0.5f) << "fading in";
    engine::Destroy(&lost);
    // Twenty frames are 1 s, ample at this speed for the remaining image to arrive.
    Frames(20);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"fade started", "fade stopped"}));
    EXPECT_FLOAT_EQ(keptImage.GetColor().a, 1.0f);
}

// Targets that give nothing to fade (an empty entry, a target gone before the play, one without
// graphics) count as arrived: the fade ends with the graphics it has, said once.
TEST_F(SpecialEffectChainTest, AFadeOverTargetsWithoutGraphicsEndsWithTheOthers) {
    engine::ScopedLogCapture log;
    engine::GameObject& shown = Object("Shown");
    auto& image = shown.AddComponent<ui::Image>();
    engine::GameObject& gone = Object("Gone");
    engine::GameObject& bare = Object("Bare");
    auto& fade = Object("Fader").AddComponent<FadeAlphaEffect>();
    fade.TargetsToActivate.emplace_back(&shown);
    fade.TargetsToActivate.emplace_back(&gone);
    fade.TargetsToActivate.emplace_back();
    fade.TargetsToDeactivate.emplace_back(&bare);
    fade.ForceFadeIn = true;
    fade.Speed = 2.0f;
    // Done after the entry was added, so the list holds a target that existed once and is gone
    // before the first play. The gone reference must not be used after this.
    engine::DestroyImmediate(&gone);
    journal.Watch(fade, "fade");
    // The second play shows that the empty targets hold up no later fade either, and that the
    // warning is not repeated.
    for (int play = 0; play < 2; ++play) {
        fade.Play();
        Frames(20);
        EXPECT_EQ(journal.Count("fade stopped"), play + 1);
        EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    }
    int warnings = 0;
    for (const std::string& line : log.PlainMessages()) {
        warnings +=
            line.find("without graphics") != std::string::npos && line.find("Fader") != std::string::npos;
    }
    // Three targets without graphics over two plays still give a single message, so it is counted
    // per effect and not per target or per play.
    EXPECT_EQ(warnings, 1);
}

}  // namespace effect_chain_tests
}  // namespace fd::test
