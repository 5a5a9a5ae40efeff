/*
 * Tests four small parts of the UI: pieces shared by several panels, the component cache, the
 * index of world buttons and the special effects. The piece tests drive Show and Hide by hand and
 * let frames pass, because fading and switching off happen over ticks. The cache and button tests
 * need no frames and read results and captured log entries. The effect tests record started,
 * stopped and canceled in one list, so both the order and the number of endings are checked.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/ioc/TypeName.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/ComponentCache.h"
#include "ui/framework/DelayFadeAlphaEffect.h"
#include "ui/framework/SceneObjectsSetActiveStatesEffect.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIPiece.h"
#include "ui/framework/WorldButtonsContainer.h"

#include <gtest/gtest.h>

namespace fd {
namespace pieces_cache_and_effects_tests {

using engine::ScopedLogCapture;

// The marker of the panels that take the header piece.
class IUsesTestHeader {
public:
    IUsesTestHeader() = default;
    IUsesTestHeader(const IUsesTestHeader&) = default;
    IUsesTestHeader& operator=(const IUsesTestHeader&) = default;
    // The virtual function makes the class polymorphic, which the dynamic_cast in
    // HeaderPiece::Which needs.
    virtual ~IUsesTestHeader() = default;
};

// Carries the marker and can therefore take the header piece; PlainPanel below lacks it and stands
// for a panel of another kind.
class HeaderPanel final : public UIPanelView, public IUsesTestHeader {};
class PlainPanel final : public UIPanelView {};

// Writes down each panel that the piece registers or unregisters, in call order and by the name of
// the panel's object.
class HeaderPiece final : public UIPiece<IUsesTestHeader> {
public:
    std::vector<std::string> calls;

protected:
    void RegisterPanel(IUsesTestHeader* panel) override { calls.push_back(Which(panel) + " registered"); }
    void UnregisterPanel(IUsesTestHeader* panel) override { calls.push_back(Which(panel) + " unregistered"); }

private:
    static std::string Which(IUsesTestHeader* panel) {
        // A cast across the two bases of HeaderPanel. Each marker passed in must belong to a
        // UIPanelView, since the result is used without a check.
        return dynamic_cast<UIPanelView*>(panel)->GetGameObject().Name();
    }
};

class UIPieceTest : public testing::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        // Connected before any piece exists, so the request that a piece sends when it starts is
        // not missed.
        registered = Instance<SignalRegisterUIPiece>().AddListener(
            [this](UIPiece<>* piece) { registeredPieces.push_back(piece); });
        // The object names turn up in the recorded calls, for example "Castle registered".
        first = &Child(*canvasObject, "Castle").AddComponent<HeaderPanel>();
        second = &Child(*canvasObject, "Dwelling").AddComponent<HeaderPanel>();
        plain = &Child(*canvasObject, "Shop").AddComponent<PlainPanel>();
    }

    // A started piece (so switched off), with a canvas group and, when asked, an Animator whose
    // fade-out takes 0.5 s.
    HeaderPiece& MakePiece(bool withAnimator) {
        engine::GameObject& object = Child(*canvasObject, "Header");
        object.AddComponent<ui::CanvasGroup>();
        if (withAnimator) {
            object.AddComponent<engine::Animator>().SetStateLength("FadeOut", 0.5f);
        }
        // Added after the canvas group and the Animator, so both are there whenever the piece
        // looks for them.
        HeaderPiece& piece = object.AddComponent<HeaderPiece>();
        // Lets the piece start, which has to happen before a test shows it.
        engine.Tick(0.1f);
        return piece;
    }

    // Reads the object's own switch, not whether its parents are on.
    static bool IsOn(const HeaderPiece& piece) { return piece.GetGameObject().ActiveSelf(); }
    static engine::Animator& AnimatorOf(const HeaderPiece& piece) {
        return *piece.GetGameObject().GetComponent<engine::Animator>();
    }

    std::vector<UIPiece<>*> registeredPieces;
    signals::ScopedConnection registered;
    HeaderPanel* first = nullptr;
    HeaderPanel* second = nullptr;
    PlainPanel* plain = nullptr;
};

TEST_F(UIPieceTest, AStartedPieceAsksToBeRegisteredAndWaitsSwitchedOff) {
    HeaderPiece& piece = MakePiece(true);
    EXPECT_EQ(registeredPieces, std::vector<UIPiece<>*>{&piece});
    EXPECT_FALSE(IsOn(piece));
    // The type comes from the template argument of UIPiece, not from a panel.
    EXPECT_EQ(piece.AttachedInterface(), std::type_index(typeid(IUsesTestHeader)));
}

TEST_F(UIPieceTest, ShowingForAPanelOfItsKindSwitchesItOnAndFadesItIn) {
    HeaderPiece& piece = MakePiece(true);
    piece.Show(plain);
    EXPECT_FALSE(IsOn(piece)) << "a panel of another kind is ignored";
    EXPECT_TRUE(piece.calls.empty());

    piece.Show(first);
    EXPECT_TRUE(IsOn(piece));
    EXPECT_EQ(piece.calls, std::vector<std::string>{"Castle registered"});
    EXPECT_EQ(AnimatorOf(piece).GetCurrentAnimatorStateInfo(0).name, "FadeIn");
    EXPECT_TRUE(piece.GetGameObject().GetComponent<ui::CanvasGroup>()->BlocksRaycasts());

    engine.Tick(0.3f);
    piece.Show(second);
    // FadeIn was given no length here and 0.3 s reads as 0.3, so it lasts 1 s. A restart by the
    // second panel would read 0.
    EXPECT_FLOAT_EQ(AnimatorOf(piece).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f)
        << "a fade-in under way is not restarted";
}

TEST_F(UIPieceTest, APieceStaysOnWhileAnyPanelUsesItAndFadesOutAfterTheLast) {
    HeaderPiece& piece = MakePiece(true);
    piece.Show(first);
    piece.Show(second);
    // Two panels use the piece and one leaves, so one user remains. Hiding for the plain panel
    // must not take that one away.
    piece.Hide(first);
    piece.Hide(plain);  // another kind: logged, nothing else
    // Twenty frames make 2 s, far more than the 0.5 s a wrongly started fade-out would need to
    // switch the piece off.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(IsOn(piece)) << "the second panel still uses it";
    EXPECT_EQ(AnimatorOf(piece).CurrentStateName(0), "FadeIn");

    piece.Hide(second);
    engine.Tick(0.1f);
    EXPECT_EQ(AnimatorOf(piece).CurrentStateName(0), "FadeOut");
    // The piece stops taking presses as soon as it fades, not when it is switched off.
    EXPECT_FALSE(piece.GetGameObject().GetComponent<ui::CanvasGroup>()->BlocksRaycasts());
    // The tick above starts FadeOut at 0. Each further tick adds 0.1 / 0.5 = 0.2, so the checks
    // read 0, 0.2, 0.4, 0.6 and 0.8, and the fifth tick reaches 1 and switches the piece off. The
    // limit of 20 ends the loop if that never happens.
    int frames = 0;
    while (IsOn(piece) && frames < 20) {
        EXPECT_LT(AnimatorOf(piece).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.99f);
        engine.Tick(0.1f);
        ++frames;
    }
    EXPECT_FALSE(IsOn(piece));
    EXPECT_EQ(frames, 5) << "off in the frame the fade-out reaches its end";
    EXPECT_EQ(piece.calls, (std::vector<std::string>{"Castle registered", "Dwelling registered",
                                                     "Castle unregistered", "Dwelling unregistered"}));
}

TEST_F(UIPieceTest, APanelTakingThePieceDuringTheFadeOutKeepsItOn) {
    HeaderPiece& piece = MakePiece(true);
    piece.Show(first);
    piece.Hide(first);
    engine.Tick(0.1f);
    engine.Tick(0.1f);  // fading out
    piece.Show(second);
    // Three seconds cover the rest of the fade-out and the whole new fade-in. A routine still
    // waiting for the old fade would by then have switched the piece off.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(IsOn(piece)) << "even once the new fade-in has run through";
    EXPECT_EQ(AnimatorOf(piece).CurrentStateName(0), "FadeIn");
}

TEST_F(UIPieceTest, APieceWithoutAnAnimatorSwitchesOffOneFrameAfterItsLastPanelLeaves) {
    HeaderPiece& piece = MakePiece(false);
    piece.Show(first);
    piece.Hide(first);
    // Even with nothing to fade, Hide does not switch the piece off itself; that waits for the
    // next frame.
    EXPECT_TRUE(IsOn(piece));
    engine.Tick(0.1f);
    EXPECT_FALSE(IsOn(piece));

    piece.Show(first);
    piece.Hide(first);
    piece.Show(second);  // taken before the routine's frame
    // The switch-off asked for by Hide would fall due in this frame; the second panel has to
    // prevent it.
    engine.Tick(0.1f);
    EXPECT_TRUE(IsOn(piece));
}

TEST(ComponentCacheTest, MadeWithoutAComponentItNamesTheMissingArgument) {
    try {
        // The constructor must throw std::invalid_argument; an error of another type would pass
        // the handler by and fail the test.
        ComponentCache cache(nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("component"), std::string::npos);
    }
}

TEST(ComponentCacheTest, CachedPartsAreLookedUpOnTheComponentsObjectAndKept) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("House");
    auto& image = object.AddComponent<ui::Image>();
    // The cache is given one component and reaches the object and its other parts through it.
    ComponentCache cache(&image);
    EXPECT_EQ(cache.CachedSceneObject(), &object);
    EXPECT_EQ(cache.CachedTransform(), &object.GetTransform());
    // A part that is not there gives null, and the miss is not remembered: the same call finds the
    // renderer once it has been added.
    EXPECT_EQ(cache.CachedRender(), nullptr);
    EXPECT_EQ(cache.CachedRigidbody(), nullptr);

    auto& renderer = object.AddComponent<engine::Renderer>();
    auto& body = object.AddComponent<engine::Rigidbody>();
    auto& body2D = object.AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(cache.CachedRender(), &renderer) << "a part added later is found";
    EXPECT_EQ(cache.CachedRigidbody(), &body);
    EXPECT_EQ(cache.CachedRigidbody2D(), &body2D);

    // Removes the renderer at once, without a tick. The cache had already handed it out, so it
    // must notice the removal and not return the old address.
    engine::DestroyImmediate(&renderer);
    EXPECT_EQ(cache.CachedRender(), nullptr) << "a destroyed part is not handed out";
}

TEST(ComponentCacheTest, ComponentsByTypeAreHeldOnceAndASecondAddIsWarnedAbout) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Tooltip");
    auto& image = object.AddComponent<ui::Image>();
    ComponentCache cache(&image);
    ScopedLogCapture log;

    // A miss gives null, holds nothing and logs nothing. The next call finds the group and holds
    // it, which sets up the second add below.
    EXPECT_EQ(cache.GetCacheComponent<ui::CanvasGroup>(), nullptr);
    auto& group = object.AddComponent<ui::CanvasGroup>();
    EXPECT_EQ(cache.GetCacheComponent<ui::CanvasGroup>(), &group) << "a miss holds nothing";
    EXPECT_TRUE(log.Entries().empty());

    // The type is already held, so the add returns the same component and leaves one warning.
    EXPECT_EQ(cache.AddCacheComponent<ui::CanvasGroup>(), &group);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, "You can't cached component fd::ui::CanvasGroup twice!");
}

// This view and the next differ in how the fixture registers them: one with its namespace, the
// other by its bare name.
class WorldButtonView final : public UIView {};
class PlatformRewardWorldButtonView final : public UIView {};

// Gives each test a type registry, an empty button container and logging on all channels.
class WorldButtonsContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The active channels are shared beyond this test, so they are saved here and put back in
        // TearDown. All are switched on because the duplicate warning goes out on the Debug
        // channel.
        m_savedChannels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        // The entries below say "WorldButtonView" without the namespace, so finding the type takes
        // more than comparing the strings.
        types.Register<WorldButtonView>("fd::WorldButtonView");
        types.Register<PlatformRewardWorldButtonView>("PlatformRewardWorldButtonView");
        // Set before the first lookup, because that lookup builds the index and the index is then
        // kept.
        buttons.SetTypeRegistry(&types);
    }
    void TearDown() override { Logging::ActiveChannels(m_savedChannels); }

    // Declared before the container that holds its address, so it is destroyed after it.
    serialization::TypeRegistry types;
    WorldButtonsContainer buttons;

private:
    LoggingChannel m_savedChannels = LoggingChannel::None;
};

TEST_F(WorldButtonsContainerTest, ButtonsAreFoundByNameAndByType) {
    // UpdateLinks is not called here: the first lookup builds the index by itself.
    buttons.Buttons = {{"WorldButtonView", 0, "guid-a"},
                       {"PlatformRewardWorldButtonView", 0, "guid-b"},
                       {"UnknownButton", 0, "guid-c"}};
    EXPECT_EQ(buttons.GetSceneObject("PlatformRewardWorldButtonView"), "guid-b");
    EXPECT_EQ(buttons.GetSceneObject<WorldButtonView>(), "guid-a") << "a short name in the game's namespace";
    EXPECT_EQ(buttons.GetSceneObject<PlatformRewardWorldButtonView>(), "guid-b");
    EXPECT_EQ(buttons.GetSceneObject("UnknownButton"), "guid-c") << "a name of no type is indexed by name";
}

TEST_F(WorldButtonsContainerTest, EmptyEntriesDuplicatesAndMissesAreReported) {
    buttons.Buttons = {
        {"WorldButtonView", 0, ""}, {"WorldButtonView", 0, "guid-1"}, {"WorldButtonView", 0, "guid-2"}};
    ScopedLogCapture log;
    // Three entries give two log entries. The first has no guid and is reported, the second is
    // taken, and the third repeats the type and brings the warning. The index by type keeps
    // guid-1, whereas the index by name is overwritten with guid-2.
    buttons.UpdateLinks();
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "UIPrefabLinks contains nullable list items.");
    EXPECT_EQ(log.Entries()[1].type, engine::LogType::Warning);
    EXPECT_NE(log.Entries()[1].message.find("[Debug]"), std::string::npos) << "on the Debug channel";
    EXPECT_NE(log.Entries()[1].message.find("ViewPrefab of type " + ioc::TypeName<WorldButtonView>() +
                                            " duplicated"),
              std::string::npos);
    EXPECT_EQ(buttons.GetSceneObject<WorldButtonView>(), "guid-1") << "the first entry of a type stays";
    EXPECT_EQ(buttons.GetSceneObject("WorldButtonView"), "guid-2") << "the last entry of a name wins";

    // Cleared so that the count below covers the two misses alone. Each returns no value and logs
    // its own message, one quoting the name and one the type.
    log.Clear();
    EXPECT_EQ(buttons.GetSceneObject("Missing"), std::nullopt);
    EXPECT_EQ(buttons.GetSceneObject<PlatformRewardWorldButtonView>(), std::nullopt);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "ViewPrefab named 'Missing' not found in PrefabsLinks.");
    EXPECT_EQ(log.Entries()[1].message, "ViewPrefab of type " +
                                            ioc::TypeName<PlatformRewardWorldButtonView>() +
                                            " not found in PrefabsLinks.");
}

TEST_F(WorldButtonsContainerTest, UpdateLinksRebuildsFromTheCurrentEntries) {
    buttons.Buttons = {{"WorldButtonView", 0, "guid-old"}};
    // This lookup builds the index from the old entry, so replacing the list afterwards does not
    // change the answer until UpdateLinks runs.
    EXPECT_EQ(buttons.GetSceneObject<WorldButtonView>(), "guid-old");
    buttons.Buttons = {{"WorldButtonView", 0, "guid-new"}};
    EXPECT_EQ(buttons.GetSceneObject<WorldButtonView>(), "guid-old") << "the index is kept until rebuilt";
    buttons.UpdateLinks();
    EXPECT_EQ(buttons.GetSceneObject<WorldButtonView>(), "guid-new");
}

class FullscreenEffectsTest : public testing::UiSceneFixture {
protected:
    // Records the ends of an effect.
    void Watch(BaseSpecialEffect& effect) {
        // Must be called before the effect plays, as some effects start and stop inside Play and
        // their signals would be missed.
        connections +=
            effect.EffectStarted().AddListener([this](ISpecialEffect*) { events.push_back("started"); });
        connections +=
            effect.EffectStopped().AddListener([this](ISpecialEffect*) { events.push_back("stopped"); });
        connections +=
            effect.EffectCanceled().AddListener([this](ISpecialEffect*) { events.push_back("canceled"); });
    }
    // Hides the inherited member of the same name, which other tests use for raycasts; in these
    // tests the name means the recorded signals.
    std::vector<std::string> events;
    signals::ConnectionGroup connections;
};

TEST_F(FullscreenEffectsTest, TheDelayedFadeWaitsThenFadesInAndStopsAtItsEnd) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    auto& group = object.AddComponent<ui::CanvasGroup>();
    auto& effect = object.AddComponent<DelayFadeAlphaEffect>();
    effect.SetTarget(&group);
    effect.SetTweener(&tweener);
    // A wait of 0.3 s and a fade of 0.4 s make 0.7 s in all.
    effect.Duration = 0.4;
    effect.Delay = 0.3;
    Watch(effect);

    effect.Play();
    // Play sets the alpha to 0 at once, before the delay has passed, and the waiting time already
    // counts as playing.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(effect.IsPlaying());
    // Two ticks make 0.2 s, still short of the 0.3 s delay.
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f) << "still waiting";
    ASSERT_TRUE(TickUntil([&] { return !effect.IsPlaying(); }, 20));
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(FullscreenEffectsTest, TheReversedFadeGoesOutAtOnceFromTheCurrentAlpha) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    auto& group = object.AddComponent<ui::CanvasGroup>();
    // Starting below 1 tells a fade from the current alpha apart from one that first jumps to 1.
    group.SetAlpha(0.8f);
    auto& effect = object.AddComponent<DelayFadeAlphaEffect>();
    effect.SetTarget(&group);
    effect.SetTweener(&tweener);
    effect.Duration = 0.4;
    effect.Delay = 5.0;  // not used backwards
    Watch(effect);

    effect.PlayReverse();
    // If the delay counted here, the alpha would still be 0.8 after this tick.
    engine.Tick(0.1f);
    // A quarter of the 0.4 s has passed, so the alpha lies between the ends; the exact value is
    // left open.
    EXPECT_LT(group.Alpha(), 0.8f);
    EXPECT_GT(group.Alpha(), 0.0f);
    ASSERT_TRUE(TickUntil([&] { return !effect.IsPlaying(); }, 10));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(FullscreenEffectsTest, AFadeWithoutTargetEndsInsideItsPlayAndSwitchingOffCancelsARunningOne) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    auto& effect = object.AddComponent<DelayFadeAlphaEffect>();
    effect.SetTweener(&tweener);
    Watch(effect);
    // With no target there is nothing to fade, but listeners still get a start and a stop, both
    // before Play returns.
    effect.Play();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));

    events.clear();
    auto& group = object.AddComponent<ui::CanvasGroup>();
    effect.SetTarget(&group);
    effect.Play();
    // Switching the object off in the middle of the fade ends it as canceled, and no stopped
    // follows.
    object.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "canceled"}));
    // The object is switched on again and given 2 s of frames, so a late end of the tween would
    // show up as a third entry.
    object.SetActive(true);
    for (int frame = 0; frame < 20; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(events.size(), 2u) << "the cancelled fade's tween ends without a second end";
}

TEST_F(FullscreenEffectsTest, SettingActiveStatesSwitchesTheListsAndStopsAtOnce) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    engine::GameObject& shown = Child(object, "Shown");
    engine::GameObject& hidden = Child(object, "Hidden");
    engine::GameObject& both = Child(object, "Both");
    // Starts off so that its switching on can be seen; the other two are left as they are created.
    shown.SetActive(false);
    auto& effect = object.AddComponent<SceneObjectsSetActiveStatesEffect>();
    effect.TargetsToActivate = {engine::ObjectRef<engine::GameObject>(&shown),
                                engine::ObjectRef<engine::GameObject>(&both)};
    effect.TargetsToDeactivate = {engine::ObjectRef<engine::GameObject>(&hidden),
                                  engine::ObjectRef<engine::GameObject>(&both)};
    Watch(effect);

    // No tick follows: the switching and both signals are done when Play returns.
    effect.Play();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(both.ActiveSelf()) << "switching off comes last";
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped"}));
}

TEST_F(FullscreenEffectsTest, AnEffectThatPlaysOnStartPlaysEachTimeItIsSwitchedOn) {
    engine::GameObject& object = Child(*canvasObject, "Dialog");
    engine::GameObject& hint = Child(*canvasObject, "Hint");
    // Switched off before the effect is added, so PlayOnStart and the target list are set by the
    // time the object first comes on.
    object.SetActive(false);
    auto& effect = object.AddComponent<SceneObjectsSetActiveStatesEffect>();
    effect.PlayOnStart = true;
    effect.TargetsToDeactivate = {engine::ObjectRef<engine::GameObject>(&hint)};
    Watch(effect);

    object.SetActive(true);
    EXPECT_FALSE(hint.ActiveSelf());
    // Put back by hand, so the second switching on has something to switch off and its effect can
    // be seen.
    hint.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "stopped", "started", "stopped"}))
        << "a stopped effect is not cancelled when switched off";
}

TEST_F(FullscreenEffectsTest, CopiesOfTheEffectsAimAtTheirOwnParts) {
    // A template that stands outside the engine's scene; its copy is placed under the canvas.
    engine::GameObject dialog("Dialog");
    auto& group = dialog.AddComponent<ui::CanvasGroup>();
    auto& fade = dialog.AddComponent<DelayFadeAlphaEffect>();
    fade.SetTarget(&group);
    fade.Delay = 0.5;
    engine::GameObject& part = dialog.CreateChild("Part");
    auto& states = dialog.AddComponent<SceneObjectsSetActiveStatesEffect>();
    // Points at a child of the template. In a copy the reference has to lead to the copy's own
    // child.
    states.TargetsToDeactivate = {engine::ObjectRef<engine::GameObject>(&part)};

    engine::GameObject* copy = engine::Instantiate(dialog, canvasObject);
    ASSERT_NE(copy, nullptr);
    auto* copiedFade = copy->GetComponent<DelayFadeAlphaEffect>();
    // The target follows the copy in the same way, while plain values such as the delay are
    // carried over unchanged.
    EXPECT_EQ(copiedFade->Target(), copy->GetComponent<ui::CanvasGroup>());
    EXPECT_DOUBLE_EQ(copiedFade->Delay, 0.5);
    // Child 0 of the copy is the counterpart of Part. Had the reference stayed as it was, the
    // template's part would go off instead.
    copy->GetComponent<SceneObjectsSetActiveStatesEffect>()->Play();
    EXPECT_FALSE(copy->GetChild(0).ActiveSelf());
    EXPECT_TRUE(part.ActiveSelf()) << "the template is untouched";
}

}  // namespace pieces_cache_and_effects_tests
}  // namespace fd
