/*
 * Runs the production animation and effect components on a real view, with fakes for the model,
 * the canvas, the camera and the attention component. A test sets the model's counts, places a
 * view over it and then reads the animator's parameters or the effect that the component holds.
 * After that it changes a count or a flag and dispatches the matching signal, because changing a
 * count by itself tells nobody. Effects come from a shared canvas that treats an effect as free as
 * soon as it stops playing, so what is left playing shows whether the components handed everything
 * back.
 */
#include <memory>
#include <string>
#include <vector>

#include "ViewTestFixture.h"
#include "contracts/city/mapobjects/IProductionActivity.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Animator.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/BuildingKindFakes.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/components/ProductionComponents.h"

#include <gtest/gtest.h>

namespace fd::testing {
namespace production_components_tests {

// A production building whose slots the test sets: producing, finished and waiting to be
// collected.
class ProducingModel final : public test::KindModelState, public IProductionActivity {
public:
    // These events are never raised by the model itself. A test changes the counts first and
    // dispatches afterwards, so that a listener asking IsProduced or HasProductsToCollect gets the
    // new answer.
    SlotEvent& StartedProduction() override { return started; }
    SlotEvent& OnFinishProduction() override { return finished; }
    SlotEvent& OnConfirmFinishProduction() override { return confirmed; }
    SlotEvent& OnSlotShipped() override { return shipped; }
    // Independent of IsProduced: with producing 1 and toCollect 1 both answer true, which is a
    // building with one slot running and another one finished.
    bool HasProductsToCollect() const override { return toCollect > 0; }
    bool IsProduced() const override { return producing > 0; }
    bool IsUpgradingNow() const override { return upgrading; }

    int producing = 0;
    int toCollect = 0;
    bool upgrading = false;
    SlotEvent started;
    SlotEvent finished;
    SlotEvent confirmed;
    SlotEvent shipped;
};

// A pooled effect that records whether it plays, over which view.
class FakeEffect final : public engine::Component, public IMapObjectEffect {
public:
    void SetTarget(MapObjectView* view) override { target = view; }
    void Play() override { playing = true; }
    // Counts every call, even on an effect that is already stopped, so a superfluous second stop
    // shows up as a higher number.
    void Stop() override {
        playing = false;
        target = nullptr;
        ++stops;
    }
    // Goes through Stop, so an effect freed this way also loses its target, raises the count and
    // becomes available again.
    void FreeObject() override { Stop(); }
    bool IsPlaying() const override { return playing; }
    MapObjectView* Target() const override { return target; }

    MapObjectView* target = nullptr;
    bool playing = false;
    int stops = 0;
};

// A canvas that hands out the work and downtime effects from two fixed pairs.
class EffectsCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    // The using-declaration above keeps the base's other overloads of this name visible, which the
    // override would otherwise hide.
    void ShowHint(Vector3F, std::string_view, TypeHintText) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
    IMapObjectEffect* GetWorkInProgressItem() override { return Idle(work); }
    IMapObjectEffect* GetDowntimeItem() override { return Idle(downtime); }

    // Gives the first effect that is not playing, or null when all are busy. Nothing is reserved
    // here: an effect becomes taken only through Play, so two requests without a Play between them
    // get the same one.
    static IMapObjectEffect* Idle(const std::vector<FakeEffect*>& effects) {
        for (FakeEffect* effect : effects) {
            if (!effect->playing) {
                return effect;
            }
        }
        return nullptr;
    }
    // Plain pointers without ownership; the effects are components of game objects that the
    // fixture creates through the engine.
    std::vector<FakeEffect*> work;
    std::vector<FakeEffect*> downtime;
};

// A camera with constant values, of which only the greyscale flag can be changed by a test.
class GreyCameraModel final : public IGameCameraModel {
public:
    engine::Vector3 Position() const override { return {}; }
    float AngleDegrees() const override { return 35.0f; }
    float DefaultZoom() const override { return 10.0f; }
    float MinZoom() const override { return 5.0f; }
    float MaxZoom() const override { return 20.0f; }
    // Hands out the very property the test writes to, so that SetValue on it reaches whoever
    // listens, with no further signal.
    rx::ReactiveProperty<bool>* GrayscaleActiveProperty() override { return &grey; }
    bool GrayscaleActive() const override { return grey.Value(); }
    rx::ReactiveProperty<bool> grey{false};
};

// An attention component whose marker the test shows.
class MarkerAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override {}
    engine::GameObject* AttentionView() const override { return marker; }
    void SetViewVisible(bool) override {}
    void ShowAttentionView(const AttentionData&) override {}
    void FreeView(bool) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    // Static because the binder creates the component during the view's set-up, before a test
    // could reach the instance. Every view therefore shares one marker; null means that no
    // attention shows.
    static engine::GameObject* marker;
};
engine::GameObject* MarkerAttention::marker = nullptr;

// The real bindings of the production components over a production model; the canvas hands out
// two effects of each kind.
class ProductionComponentsTest : public ViewFixture {
protected:
    // The bindings must stand before Place injects a view, since the components are resolved from
    // them.
    ProductionComponentsTest() {
        // Build mode hides the effects, so tests start outside it and switch it on where they need
        // it.
        controller.buildMode = false;
        binder.Bind<IWorldSpaceCanvas>().ToValue(static_cast<IWorldSpaceCanvas&>(canvas));
        binder.Bind<IGameCameraModel>().ToValue(static_cast<IGameCameraModel&>(grey));
        binder.Bind<OnProductProduceAndCollectSignal>().ToValue(collected);
        // Puts the fake behind the name that Place lists, so the effect component finds this
        // marker and not a real attention view.
        binder.Bind<IMapObjectViewComponent>().To<MarkerAttention>().ToName("BuildingAttentionComponent");
        for (int index = 0; index < 2; ++index) {
            canvas.work.push_back(&engine.CreateGameObject("Work").AddComponent<FakeEffect>());
            canvas.downtime.push_back(&engine.CreateGameObject("Downtime").AddComponent<FakeEffect>());
        }
        // A static outlives the fixture, so a marker left by an earlier test in the same process
        // would otherwise hide the effects here.
        MarkerAttention::marker = nullptr;
    }

    // Builds a view with the animation, effect and attention components. The order matters: the
    // animator is on the object and the view is injected before InitializeView, which picks the
    // first animation and effect from the model. Counts and flags meant for that first choice have
    // to be set before the call.
    MapObjectView& Place(const std::shared_ptr<ProducingModel>& model) {
        engine::GameObject& object = engine.CreateGameObject("Factory");
        object.AddComponent<engine::Animator>();
        auto& view = object.AddComponent<NamedComponentsView>(std::initializer_list<std::string_view>{
            "ProductionBuildingAnimationComponent", "ProductionInProgressComponent",
            "BuildingAttentionComponent"});
        binder.InjectInto(view);
        view.InitializeView(model);
        return view;
    }
    // Dereferences the result unchecked, so it is only for views that have the effect component,
    // as those from Place do.
    static ProductionInProgressComponent& EffectsOf(const MapObjectView& view) {
        return *view.FindComponent<ProductionInProgressComponent>();
    }
    // The animation ids are read as bool parameters, which keep their value until changed, so both
    // the set and the cleared one can be checked.
    static bool Triggered(const MapObjectView& view, const char* trigger) {
        return view.Animator()->GetBool(trigger);
    }
    // Adds up both kinds, so 0 means that no view holds a playing effect.
    int CanvasInUse() const {
        int playing = 0;
        for (const auto* effects : {&canvas.work, &canvas.downtime}) {
            for (const FakeEffect* effect : *effects) {
                playing += effect->playing ? 1 : 0;
            }
        }
        return playing;
    }

    EffectsCanvas canvas;
    GreyCameraModel grey;
    OnProductProduceAndCollectSignal collected;
};

// The animator follows the slots: "Work" while any slot produces, "Idle" once the last running
// slot's finish is confirmed or shipped.
TEST_F(ProductionComponentsTest, TheAnimatorWorksWhileAnySlotProduces) {
    auto model = std::make_shared<ProducingModel>();
    model->producing = 2;
    MapObjectView& view = Place(model);
    EXPECT_TRUE(Triggered(view, ProductionBuildingAnimationComponent::WorkAnimationId));
    // One of two slots is done. The confirmation alone must not bring the idle state, since
    // IsProduced still answers true with 1 left.
    model->producing = 1;
    model->confirmed.Dispatch(nullptr, nullptr);
    EXPECT_TRUE(Triggered(view, ProductionBuildingAnimationComponent::WorkAnimationId));
    EXPECT_FALSE(Triggered(view, ProductionBuildingAnimationComponent::IdleAnimationId));
    // Now the count is 0 when the same event arrives, and the two parameters change places.
    model->producing = 0;
    model->confirmed.Dispatch(nullptr, nullptr);
    EXPECT_FALSE(Triggered(view, ProductionBuildingAnimationComponent::WorkAnimationId));
    EXPECT_TRUE(Triggered(view, ProductionBuildingAnimationComponent::IdleAnimationId));
    model->producing = 1;
    model->started.Dispatch(nullptr, nullptr);
    EXPECT_TRUE(Triggered(view, ProductionBuildingAnimationComponent::WorkAnimationId));
    EXPECT_FALSE(Triggered(view, ProductionBuildingAnimationComponent::IdleAnimationId));

    // The view pooled and taken for an idle model, then for a producing one: each starts with its
    // own trigger alone (both set would swap the states every frame).
    for (const int producing : {0, 1}) {
        // The same view object is used again without a new injection. The first round takes over a
        // view that was working, the second one that was idle, so each round would catch the
        // parameter left behind by the previous use.
        view.DisposeView();
        auto next = std::make_shared<ProducingModel>();
        next->producing = producing;
        view.InitializeView(next);
        EXPECT_EQ(Triggered(view, ProductionBuildingAnimationComponent::WorkAnimationId), producing > 0)
            << producing;
        EXPECT_EQ(Triggered(view, ProductionBuildingAnimationComponent::IdleAnimationId), producing == 0)
            << producing;
    }
}

// Which effect shows at initialisation: the work effect while producing, the downtime effect while
// idle, none with products to collect, while upgrading, in build mode, under the attention or in
// grey.
TEST_F(ProductionComponentsTest, OneEffectShowsUnlessSomethingMoreImportantIs) {
    enum class Shows { None, Work, Downtime };
    struct Row {
        const char* name;
        int producing;
        int toCollect;
        bool upgrading;
        bool buildMode;
        bool grey;
        bool attention;
        Shows shows;
    };
    // The first two rows are the plain cases, and each later row adds one obstacle to one of them.
    // The grey row starts from the idle building and so suppresses the downtime effect; the others
    // suppress the work effect.
    const Row rows[] = {
        {"producing", 1, 0, false, false, false, false, Shows::Work},
        {"idle", 0, 0, false, false, false, false, Shows::Downtime},
        {"one producing, one finished", 1, 1, false, false, false, false, Shows::None},
        {"upgrading", 1, 0, true, false, false, false, Shows::None},
        {"build mode", 1, 0, false, true, false, false, Shows::None},
        {"grey", 0, 0, false, false, true, false, Shows::None},
        {"attention", 1, 0, false, false, false, true, Shows::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = std::make_shared<ProducingModel>();
        model->producing = row.producing;
        model->toCollect = row.toCollect;
        model->upgrading = row.upgrading;
        // All conditions are in place before the view is, because this test looks at the choice
        // made during initialisation and dispatches nothing.
        controller.buildMode = row.buildMode;
        grey.grey.SetValue(row.grey);
        // The marker object exists in every row, but the attention component reports it only where
        // the row asks for it.
        engine::GameObject& marker = engine.CreateGameObject("Marker");
        MarkerAttention::marker = row.attention ? &marker : nullptr;
        MapObjectView& view = Place(model);
        const ProductionInProgressComponent& effects = EffectsOf(view);
        // Both getters are compared in every row, so a wrong effect fails as well as a missing
        // one, and two at once can never pass.
        EXPECT_EQ(effects.WorkInProgressEffect() != nullptr, row.shows == Shows::Work);
        EXPECT_EQ(effects.DowntimeEffect() != nullptr, row.shows == Shows::Downtime);
        // Takes whichever effect is held; in the rows that show none both are null and the block
        // is skipped.
        if (IMapObjectEffect* shown = effects.WorkInProgressEffect() != nullptr
                                          ? effects.WorkInProgressEffect()
                                          : effects.DowntimeEffect()) {
            EXPECT_EQ(shown->Target(), &view);
            EXPECT_TRUE(shown->IsPlaying());
        }
        // Disposed before the flags are reset: a view still alive would react to grey turning
        // false by showing its effect again, and the count below is to see only what the disposal
        // did.
        view.Dispose();
        EXPECT_EQ(CanvasInUse(), 0) << "disposal hands back what it held";
        MarkerAttention::marker = nullptr;
        grey.grey.SetValue(false);
    }
}

// Build mode and grey hide the effect and bring the right one back; a production start switches
// downtime to work; the build start stops both; a collection elsewhere changes nothing, one here
// is re-evaluated; an effect handed back by itself is dropped, not stopped again.
TEST_F(ProductionComponentsTest, TheEffectFollowsTheBuildingAndTheGame) {
    // Nothing is being produced at first, so the view starts with the downtime effect.
    auto model = std::make_shared<ProducingModel>();
    MapObjectView& view = Place(model);
    ProductionInProgressComponent& effects = EffectsOf(view);
    ASSERT_NE(effects.DowntimeEffect(), nullptr);

    model->producing = 1;
    model->started.Dispatch(nullptr, nullptr);
    EXPECT_EQ(effects.DowntimeEffect(), nullptr);
    // Kept so that the effect itself can be asked whether it stopped, after the component has
    // already let go of it.
    IMapObjectEffect* work = effects.WorkInProgressEffect();
    ASSERT_NE(work, nullptr);

    // The controller's flag changes before the signal and agrees with the value sent, so the
    // component gets the same answer from both.
    controller.buildMode = true;
    components.constructionSwitched.Dispatch(true);
    EXPECT_EQ(effects.WorkInProgressEffect(), nullptr);
    EXPECT_FALSE(work->IsPlaying());
    controller.buildMode = false;
    components.constructionSwitched.Dispatch(false);
    ASSERT_NE(effects.WorkInProgressEffect(), nullptr);

    // Setting the property is enough here; no signal is dispatched by hand.
    grey.grey.SetValue(true);
    EXPECT_EQ(effects.WorkInProgressEffect(), nullptr);
    grey.grey.SetValue(false);
    ASSERT_NE(effects.WorkInProgressEffect(), nullptr);

    // No event follows this change, so the effect stays although there is now something to
    // collect. That makes the next check meaningful: if the other model's collection caused a
    // re-evaluation, the count of 1 would hide the effect.
    model->toCollect = 1;
    auto other = std::make_shared<ProducingModel>();
    collected.Dispatch(other, 5, 1);
    EXPECT_NE(effects.WorkInProgressEffect(), nullptr) << "a collection elsewhere changes nothing";
    // Same numbers as before with only the model changed, so the model alone decides whether the
    // component reacts.
    collected.Dispatch(model, 5, 1);
    EXPECT_EQ(effects.WorkInProgressEffect(), nullptr);
    // With nothing left to collect and producing still 1, the confirmation brings the work effect
    // back.
    model->toCollect = 0;
    model->confirmed.Dispatch(nullptr, nullptr);
    IMapObjectEffect* again = effects.WorkInProgressEffect();
    ASSERT_NE(again, nullptr);

    // The cast reaches the fake's stop count. Stopping the effect directly leaves the component
    // with a pointer to an effect that no longer plays, and the count is taken after this stop so
    // that one more would show.
    auto* fake = dynamic_cast<FakeEffect*>(again);
    fake->Stop();
    const int stops = fake->stops;
    model->EventOnMapObjectBuildStarted().Dispatch(*model);
    EXPECT_EQ(fake->stops, stops) << "an effect back in its pool is not stopped again";
    EXPECT_EQ(CanvasInUse(), 0);
}

}  // namespace production_components_tests
}  // namespace fd::testing
