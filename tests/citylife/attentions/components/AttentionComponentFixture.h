#pragma once

// The fixture of the attention component tests: an engine with a scene, a context with the real
// attention component bindings, an attentions controller that hands out real attention bubbles on
// the scene and makes a policy whose kinds the test sets (SceneAttentionsController.h), and the
// services a component injects, each a small double the test steers.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/BuildingAttentionPolicy.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "support/BuildingKindFakes.h"
#include "support/ConstructionControllerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/MapObjectViewServices.h"
#include "support/MapObjectViewTemplates.h"
#include "support/SceneAttentionsController.h"
#include "triggers/DarkModeViewSignals.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::testing {

// A building with the flags the attention reads.
class AttentionModel : public test::StubMapBuilding {
public:
    using StubMapBuilding::IsRemovedBuilding;
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return mapId; }
    void MapID(Id_IMapObject value) override { mapId = value.Value(); }
    bool IsConstructed() const override { return constructed; }
    bool IsBlocked() const override { return blocked; }
    bool IsRemovedBuilding() const override { return removed; }

    int mapId = 7;
    bool constructed = true;
    bool blocked = false;
    bool removed = false;
};

// Another model class, for the policy lookup by exact class.
class OtherAttentionModel final : public AttentionModel {};

class SwitchableDarkMode final : public IDarkModeService {
public:
    bool IsDarkMode() const override { return on; }
    bool ContainsView(const MapObjectView& view) const override { return views.count(&view) != 0U; }
    bool on = false;
    std::set<const MapObjectView*> views;
};

class BuildModeController final : public ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return buildMode; }
    bool buildMode = false;
};

class StepTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return step; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool /*value*/) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool /*value*/) override {}
    std::shared_ptr<ActionStep> step;
};

class AttentionComponentTest : public ::testing::Test {
protected:
    AttentionComponentTest() {
        // The bubbles' tap signals, bound by the attentions' and the city's life groups.
        CityLifeSignalsBinds(context);
        BindAttentionServices(context);
        BindAttentionComponents(context);
        controller.tweener = &tweener;
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<IBuildingAttentionsController>().ToValue(
            static_cast<IBuildingAttentionsController&>(controller));
        binder.Bind<ISoundManager>().ToValue(static_cast<ISoundManager&>(sound));
        binder.Bind<IConstructionController>().ToValue(static_cast<IConstructionController&>(construction));
        binder.Bind<IDarkModeService>().ToValue(static_cast<IDarkModeService&>(darkMode));
        binder.Bind<IGeneralTutorial>().ToValue(static_cast<IGeneralTutorial&>(tutorial));
        binder.Bind<SignalReloadApplication>().ToValue(reload);
        // What the bubbles open panels with and ask about them, bound by the UI's groups in the game.
        context.GetCommandBinder().BindSignal<ShowWindowSignal>();
        // The build mode's switch the bubbles follow, bound by the city map's group in the game.
        context.GetCommandBinder().BindSignal<SignalOnConstructControllerChangeState>();
        binder.Bind<IUIManager>().ToValue(static_cast<IUIManager&>(uiManager));
        viewServices.BindMissing(binder);
    }

    // A view listing `names`, injected as the factory injects it (which makes its components), and
    // given `model` for a use.
    MapObjectView& MakeView(const std::shared_ptr<IMapObject>& model,
                            std::initializer_list<std::string_view> names = {"BuildingAttentionComponent"}) {
        engine::GameObject& object = engine.CreateGameObject("View" + std::to_string(++m_views));
        auto& view = object.AddComponent<NamedComponentsView>(names);
        binder.InjectInto(view);
        view.InitializeView(model);
        return view;
    }

    static BuildingAttentionComponent& AttentionOf(const MapObjectView& view) {
        auto* attention = dynamic_cast<BuildingAttentionComponent*>(view.AttentionComponent());
        EXPECT_NE(attention, nullptr);
        return *attention;
    }

    std::shared_ptr<AttentionModel> Model(int mapId = 7) {
        auto model = std::make_shared<AttentionModel>();
        model->mapId = mapId;
        m_models.push_back(model);
        return model;
    }

    // Runs `frames` frames of a tenth of a second.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.1f);
        }
    }

    // The bubble shown for the view, and whether it is visible.
    static bool BubbleVisible(const MapObjectView& view) {
        const BuildingStatesAttentionView* bubble = AttentionOf(view).StatesAttentionView();
        return bubble != nullptr && bubble->IsVisible();
    }

    std::shared_ptr<DarkModeStateChangedSignal> DarkModeChanged() {
        return binder.GetInstance<DarkModeStateChangedSignal>();
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    ioc::Context context;
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    SceneAttentionsController controller{engine};
    test::RecordingSoundManager sound;
    BuildModeController construction;
    SwitchableDarkMode darkMode;
    StepTutorial tutorial;
    SignalReloadApplication reload;
    test::PanelsUiManager uiManager;
    test::MapObjectViewServices viewServices{engine};

private:
    int m_views = 0;
    std::vector<std::shared_ptr<IMapObject>> m_models;  // the map owns models in the game
};

}  // namespace fd::testing
