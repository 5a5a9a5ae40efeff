#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "camera/CameraBindings.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "support/PlayerFakes.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelModel.h"
#include "ui/hud/worldbuttons/LongTapProgressBindings.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressTemplate.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldspace/FloatingTextObject.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/IDebrisBuildingView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace long_tap_progress_tests {

constexpr int kLongTouch = 1000;
constexpr int kCropTouch = 1500;
constexpr int kDebrisTouch = 600;
constexpr int kDelay = 200;
constexpr float kFrame = 0.05f;  // seconds

std::string LogText(const engine::ScopedLogCapture& log) {
    std::string text;
    for (const std::string& line : log.PlainMessages()) {
        text += line + "\n";
    }
    return text;
}

std::shared_ptr<BuildConfirmPanelModel> MadeWithTapAfterRepositioning() {
    auto model = std::make_shared<BuildConfirmPanelModel>();
    model->TapAfterRepositioning(true);
    return model;
}

class PlainView : public engine::CloneableComponent<PlainView, MapObjectView> {
protected:
    std::span<const std::string_view> GetComponentsNames() const override { return {}; }
};

class CropView final : public engine::CloneableComponent<CropView, PlainView>, public ICropBuildingView {};

class DebrisView final : public engine::CloneableComponent<DebrisView, PlainView>,
                         public IDebrisBuildingView {};

// An engine with a tweener on its frames, a registry holding the ring's template and a context
// wired by the camera group (the long-tap signals) and the ring's own group.
class LongTapRingTest : public ::testing::Test {
protected:
    LongTapRingTest() {
        Logging::ActiveChannels(LoggingChannel::All);
        RegisterLongTapProgressTemplate(templates);
        settings->LongTouchDuration(kLongTouch);
        settings->LongTouchCropDuration(kCropTouch);
        settings->LongTouchDebrisDuration(kDebrisTouch);
        settings->LongTouchProgressDelay(kDelay);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<engine::Engine>().ToValue(engine);
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<assets::TemplateRegistry>().ToValue(templates);
        binder.Bind<IBuildSettings>().ToValue(settings);
        binder.Bind<IPlayerExperience>().ToValue(experience);
        binder.Bind<IBuildConfirmPanelModel>().ToValue(confirm);
        BindingCamera(context);
        LongTapProgressBinds(context);
        context.Start();
    }

    ~LongTapRingTest() override { Logging::ActiveChannels(m_savedChannels); }

    WorldSpaceCanvas& Canvas() {
        return dynamic_cast<WorldSpaceCanvas&>(context.GetInjectionBinder().Get<IWorldSpaceCanvas>());
    }

    // A map object view of the kind at `position`, on a switched-off object so that it stays out of
    // the context (only its kind and place matter here).
    template <typename View>
    MapObjectView* MakeTarget(engine::Vector3 position) {
        engine::GameObject& object = engine.CreateGameObject("Target");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        return &object.AddComponent<View>();
    }

    void Start(MapObjectView* target, std::function<void()> action = nullptr) {
        context.GetInjectionBinder().Get<SignalOnStartLongTapMapObjectView>().Dispatch(target,
                                                                                       std::move(action));
    }
    void End() { context.GetInjectionBinder().Get<SignalOnEndLongTapMapObjectView>().Dispatch(); }

    // Ticks frames for `milliseconds` of frame time.
    void Run(int milliseconds) {
        const int frames = static_cast<int>(static_cast<float>(milliseconds) / 1000.0f / kFrame + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(kFrame);
        }
    }

    bool IsInPool(const LongTapProgressView& ring) {
        return !ring.IsRetained() && !ring.GetGameObject().ActiveSelf() &&
               ring.GetGameObject().Parent() == Canvas().Root();
    }

    LoggingChannel m_savedChannels = Logging::ActiveChannels();
    engine::ScopedLogCapture log;
    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry templates;
    std::shared_ptr<BuildSettings> settings = std::make_shared<BuildSettings>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<BuildConfirmPanelModel> confirm = MadeWithTapAfterRepositioning();
    ioc::Context context;
};

// The canvas is one scene object with its parents; a popped ring is a registered clone of the
// template, shown under the long-tap holder with its mediator set up for the default kind; pushed
// back it waits under the root, hidden, and is the one the next pop hands out.
TEST_F(LongTapRingTest, TheCanvasPoolsRingsClonedFromTheTemplate) {
    WorldSpaceCanvas& canvas = Canvas();
    ASSERT_NE(canvas.Root(), nullptr);
    EXPECT_EQ(canvas.Root()->Parent(), nullptr);
    EXPECT_NE(canvas.Root()->GetScene(), nullptr);
    for (engine::GameObject* parent :
         {canvas.BuildingAttentionsParent(), canvas.CitizensGiftsAttentionsParent(), canvas.LongTapHolder(),
          canvas.HintsParent()}) {
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->Parent(), canvas.Root());
    }
    EXPECT_EQ(canvas.AttentionTemplateReference(), "BuildingStatesAttentionView");

    LongTapProgressView* ring = canvas.PopLongTapProgress();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsRegistered());
    EXPECT_TRUE(ring->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ring->GetGameObject().Parent(), canvas.LongTapHolder());
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    ASSERT_EQ(ring->Mediators().size(), 1u);
    auto* mediator = dynamic_cast<LongTapProgressMediator*>(ring->Mediators().front());
    ASSERT_NE(mediator, nullptr);
    EXPECT_EQ(mediator->FillTime(), kLongTouch - kDelay);

    canvas.PushLongTapProgress(ring);
    EXPECT_TRUE(IsInPool(*ring));
    EXPECT_EQ(canvas.PopLongTapProgress(), ring);
    EXPECT_EQ(canvas.LongTapProgressCount(), 1u);
    EXPECT_TRUE(log.Entries().empty()) << LogText(log);
}

struct KindRow {
    const char* name;
    int kind;  // 0 none, 1 plain, 2 crop, 3 debris
    int fillTime;
};

class LongTapRingKindTest : public LongTapRingTest, public ::testing::WithParamInterface<KindRow> {};

// The ring fills over the target kind's long-touch time less the delay before it shows, eased, and
// over the target; when full it runs the action once and goes back to the pool, emptied.
TEST_P(LongTapRingKindTest, TheRingFillsOverTheKindsTimeAndReturnsWhenFull) {
    const KindRow row = GetParam();
    const engine::Vector3 where{3.0f, 0.0f, -2.0f};
    MapObjectView* target = nullptr;
    if (row.kind == 1) {
        target = MakeTarget<PlainView>(where);
    } else if (row.kind == 2) {
        target = MakeTarget<CropView>(where);
    } else if (row.kind == 3) {
        target = MakeTarget<DebrisView>(where);
    }
    LongTapProgressView* ring = Canvas().PopLongTapProgress();
    ASSERT_NE(ring, nullptr);
    int actions = 0;
    Start(target, [&] { ++actions; });
    EXPECT_TRUE(ring->IsFilling());
    EXPECT_FALSE(confirm->TapAfterRepositioning()) << "a new press clears the tap after repositioning";
    const auto* looker = ring->GetGameObject().GetComponent<MapObjectLooker>();
    ASSERT_NE(looker, nullptr);
    if (target != nullptr) {
        EXPECT_EQ(looker->Target(), target);
        EXPECT_EQ(ring->GetGameObject().GetTransform().Position(), where);
    }

    Run(row.fillTime / 2);
    const float half = ring->FillAmount();
    EXPECT_GT(half, 0.55f) << "the default ease runs ahead of a linear fill";
    EXPECT_LT(half, 0.9f);
    Run(row.fillTime / 2 - 100);
    EXPECT_EQ(actions, 0) << "not full yet";
    EXPECT_LT(ring->FillAmount(), 1.0f);
    EXPECT_EQ(Canvas().LongTapProgressInUse(), 1u);

    Run(150);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(IsInPool(*ring));
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    EXPECT_EQ(Canvas().LongTapProgressInUse(), 0u);
    EXPECT_EQ(looker->Target(), nullptr);
    Run(1000);
    EXPECT_EQ(actions, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongTapRingKindTest,
                         ::testing::Values(KindRow{"NoTarget", 0, kLongTouch - kDelay},
                                           KindRow{"Building", 1, kLongTouch - kDelay},
                                           KindRow{"Crop", 2, kCropTouch - kDelay},
                                           KindRow{"Debris", 3, kDebrisTouch - kDelay}),
                         [](const ::testing::TestParamInfo<KindRow>& row) {
                             return std::string(row.param.name);
                         });

// Lifting the finger early stops the fill, empties the ring and hands it back; the action never
// runs. Ending again, or pushing the ring that is back already, changes nothing.
TEST_F(LongTapRingTest, AnEarlyEndStopsAndEmptiesTheRing) {
    LongTapProgressView* ring = Canvas().PopLongTapProgress();
    ASSERT_NE(ring, nullptr);
    int actions = 0;
    Start(MakeTarget<PlainView>({}), [&] { ++actions; });
    Run(400);
    ASSERT_GT(ring->FillAmount(), 0.0f);

    End();
    EXPECT_FALSE(ring->IsFilling());
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    EXPECT_TRUE(IsInPool(*ring));
    End();
    Canvas().PushLongTapProgress(ring);
    EXPECT_TRUE(IsInPool(*ring));
    EXPECT_EQ(Canvas().LongTapProgressCount(), 1u);
    EXPECT_EQ(Canvas().LongTapProgressInUse(), 0u);
    Run(2000);
    EXPECT_EQ(actions, 0);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    EXPECT_EQ(Canvas().PopLongTapProgress(), ring) << "the ring is reused";
    EXPECT_TRUE(log.Entries().empty()) << LogText(log);
}

// While a level-up waits for its popup a press fills no ring and leaves the confirm panel's flag;
// the end of the touch still hands the ring back. Once the popup is open the next press fills.
TEST_F(LongTapRingTest, NoRingFillsWhileALevelUpPopupIsPending) {
    experience->waitingForLevelUpPopup = true;
    LongTapProgressView* ring = Canvas().PopLongTapProgress();
    ASSERT_NE(ring, nullptr);
    int actions = 0;
    Start(MakeTarget<PlainView>({}), [&] { ++actions; });
    Run(2000);
    EXPECT_FALSE(ring->IsFilling());
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(confirm->TapAfterRepositioning());
    End();
    EXPECT_TRUE(IsInPool(*ring));

    experience->waitingForLevelUpPopup = false;
    ASSERT_EQ(Canvas().PopLongTapProgress(), ring);
    Start(nullptr, [&] { ++actions; });
    Run(kLongTouch - kDelay + 100);
    EXPECT_EQ(actions, 1);
}

// Each ring has its mediator, but only a ring out of the pool answers a press: an idle ring stays
// empty and hidden.
TEST_F(LongTapRingTest, OnlyARingOutOfThePoolFills) {
    LongTapProgressView* used = Canvas().PopLongTapProgress();
    LongTapProgressView* idle = Canvas().PopLongTapProgress();
    ASSERT_NE(used, nullptr);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(used, idle);
    Canvas().PushLongTapProgress(idle);
    Start(nullptr);
    Run(300);
    EXPECT_GT(used->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(idle->FillAmount(), 0.0f);
    EXPECT_TRUE(IsInPool(*idle));
    Run(kLongTouch);
    EXPECT_TRUE(IsInPool(*used));
}

// The ring keeps over its target while the target moves, and stays where it was once the target
// is gone.
TEST_F(LongTapRingTest, TheRingFollowsItsTarget) {
    MapObjectView* target = MakeTarget<PlainView>({1.0f, 0.0f, 1.0f});
    LongTapProgressView* ring = Canvas().PopLongTapProgress();
    ASSERT_NE(ring, nullptr);
    Start(target);
    target->GetGameObject().GetTransform().SetPosition({4.0f, 0.0f, 2.0f});
    Run(100);
    EXPECT_EQ(ring->GetGameObject().GetTransform().Position(), (engine::Vector3{4.0f, 0.0f, 2.0f}));
    engine::Destroy(&target->GetGameObject());
    Run(100);
    EXPECT_EQ(ring->GetGameObject().GetTransform().Position(), (engine::Vector3{4.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(ring->IsFilling()) << "the fill goes on until the touch ends";
    End();
    EXPECT_TRUE(IsInPool(*ring));
}

// Before the pools are made a hint shows nothing. Then a floating hint comes from the canvas's
// pool: it sits where it was asked for, keeps its text and style, rises, and goes back to the pool
// once it has risen. Two Worker hints in a row on one label reuse its Worker hint; a Default one
// makes a second style hint beside it; back in the pool, both are switched off.
TEST_F(LongTapRingTest, AHintGoesBackToItsPoolAfterItsAnimation) {
    WorldSpaceCanvas& canvas = Canvas();
    canvas.ShowHint(Vector3F(1.0f, 2.0f, 3.0f), "Too early", TypeHintText::Default);
    EXPECT_EQ(canvas.HintsInUse(), 0u);
    RegisterFloatingTextObjectTemplate(templates);
    canvas.InitializePools();
    ASSERT_NE(canvas.HintsContainer(), nullptr);
    EXPECT_TRUE(canvas.HintsContainer()->IsChildOf(*canvas.HintsParent()));
    EXPECT_EQ(canvas.HintsContainer()->ChildCount(), 2u) << "two made ahead";

    canvas.ShowHint(Vector3F(1.0f, 2.0f, 3.0f), "No workers", TypeHintText::Worker);
    ASSERT_EQ(canvas.HintsInUse(), 1u);
    FloatingTextObject* shown = nullptr;
    for (std::size_t index = 0; index < canvas.HintsContainer()->ChildCount(); ++index) {
        engine::GameObject& child = canvas.HintsContainer()->GetChild(index);
        if (child.ActiveSelf()) {
            shown = child.GetComponent<FloatingTextObject>();
        }
    }
    ASSERT_NE(shown, nullptr);
    WorldSpaceHint* worker = shown->Hint(TypeHintText::Worker);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Text, "No workers");
    EXPECT_EQ(worker->Type, TypeHintText::Worker);
    EXPECT_EQ(shown->GetGameObject().GetTransform().Position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    Run(static_cast<int>(WorldSpaceCanvas::kHintSeconds * 500.0));
    EXPECT_GT(worker->GetGameObject().GetTransform().Position().y, 2.0f) << "rising";
    shown->Show(Vector3F(0.0f, 0.0f, 0.0f), "Still none", TypeHintText::Worker);
    EXPECT_EQ(shown->Hint(TypeHintText::Worker), worker) << "the Worker hint is reused";
    EXPECT_EQ(worker->Text, "Still none");
    shown->Show(Vector3F(0.0f, 0.0f, 0.0f), "Hello", TypeHintText::Default);
    WorldSpaceHint* plain = shown->Hint(TypeHintText::Default);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, worker);
    EXPECT_TRUE(worker->GetGameObject().ActiveSelf()) << "neither style goes before the label does";
    Run(static_cast<int>(WorldSpaceCanvas::kHintSeconds * 1000.0) - 200);
    EXPECT_EQ(canvas.HintsInUse(), 1u);
    Run(300);
    EXPECT_EQ(canvas.HintsInUse(), 0u) << "back in the pool";
    EXPECT_FALSE(worker->GetGameObject().ActiveSelf());
    EXPECT_FALSE(plain->GetGameObject().ActiveSelf());
}

// A hint with a picture comes from its own pool: the first show puts a copy of the picture beside
// the text; the label shown again keeps that first picture; it sinks and goes back once shown.
TEST_F(LongTapRingTest, AHintWithAPictureKeepsItsFirstPicture) {
    RegisterFloatingTextAndSpriteObjectTemplate(templates);
    WorldSpaceCanvas& canvas = Canvas();
    canvas.InitializePools();
    engine::GameObject& coin = engine.CreateGameObject("CoinIcon");
    engine::GameObject& gem = engine.CreateGameObject("GemIcon");
    canvas.ShowHint(Vector3F(2.0f, 0.0f, 1.0f), "+5", coin);
    ASSERT_EQ(canvas.HintsWithImageInUse(), 1u);
    FloatingTextAndSpriteObject* shown = nullptr;
    for (std::size_t index = 0; index < canvas.HintsParent()->ChildCount(); ++index) {
        engine::GameObject& container = canvas.HintsParent()->GetChild(index);
        for (std::size_t item = 0; item < container.ChildCount(); ++item) {
            auto* label = container.GetChild(item).GetComponent<FloatingTextAndSpriteObject>();
            if (label != nullptr && container.GetChild(item).ActiveSelf()) {
                shown = label;
            }
        }
    }
    ASSERT_NE(shown, nullptr);
    WorldSpaceHint* hint = shown->Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Text, "+5");
    ASSERT_EQ(hint->GetGameObject().ChildCount(), 1u);
    const engine::GameObject& picture = hint->GetGameObject().GetChild(0);
    EXPECT_EQ(picture.Name(), "CoinIcon");
    EXPECT_EQ(picture.GetTransform().LocalPosition(), (engine::Vector3{125.0f, 10.0f, 0.0f}));
    shown->Show(Vector3F(0.0f, 0.0f, 0.0f), "+7", gem);
    EXPECT_EQ(shown->Hint(), hint);
    EXPECT_EQ(hint->Text, "+7");
    ASSERT_EQ(hint->GetGameObject().ChildCount(), 1u) << "the first picture stays";
    EXPECT_EQ(hint->GetGameObject().GetChild(0).Name(), "CoinIcon");
    Run(static_cast<int>(WorldSpaceCanvas::kHintSeconds * 500.0));
    EXPECT_LT(hint->GetGameObject().GetTransform().LocalPosition().y, 0.0f) << "sinking";
    Run(static_cast<int>(WorldSpaceCanvas::kHintSeconds * 1000.0));
    EXPECT_EQ(canvas.HintsWithImageInUse(), 0u);
}

// Without the ring's template the canvas hands out no ring and says why.
TEST(WorldSpaceCanvasTest, WithoutTheTemplateThereIsNoRing) {
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    engine::Engine engine;
    assets::TemplateRegistry templates;
    tween::Tweener tweener{engine};
    ioc::Context context;
    context.GetInjectionBinder().Bind<engine::Engine>().ToValue(engine);
    context.GetInjectionBinder().Bind<tween::Tweener>().ToValue(tweener);
    context.GetInjectionBinder().Bind<assets::TemplateRegistry>().ToValue(templates);
    LongTapProgressBinds(context);
    context.Start();
    IWorldSpaceCanvas& canvas = context.GetInjectionBinder().Get<IWorldSpaceCanvas>();
    EXPECT_EQ(canvas.PopLongTapProgress(), nullptr);
    EXPECT_NE(LogText(log).find("[WorldSpaceCanvas] No long-tap ring: the template LongTapProgressView"),
              std::string::npos)
        << LogText(log);
    canvas.PushLongTapProgress(nullptr);
    Logging::ActiveChannels(saved);
}

}  // namespace long_tap_progress_tests
}  // namespace fd::test
