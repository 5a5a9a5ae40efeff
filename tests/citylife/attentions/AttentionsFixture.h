#pragma once

// The fixture of the attention tests: an engine with a scene, a context wired by the real
// attention binding group (with the few signals of other groups the controller hears), a
// world-space canvas double with its two attention parents, content holding the bubble template,
// a camera model with a grayscale flag, and building targets whose depth and model the test sets.

#include <memory>
#include <string>
#include <vector>

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/BuildingAttentionsController.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "player/RewardSignals.h"
#include "support/BuildingKindFakes.h"
#include "support/MapObjectStubs.h"
#include "support/TempFolder.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::testing {

class CanvasDouble final : public IWorldSpaceCanvas {
public:
    explicit CanvasDouble(engine::Engine& engine)
        : buildings(&engine.CreateGameObject("BuildingAttentions")),
          gifts(&engine.CreateGameObject("CitizensGiftsAttentions")) {}

    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F /*worldPosition*/, std::string_view /*text*/, TypeHintText /*type*/) override {}
    engine::GameObject* BuildingAttentionsParent() const override { return buildings; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return gifts; }
    std::string AttentionTemplateReference() const override { return kBuildingStatesAttentionViewTemplate; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView* /*view*/) override {}

    engine::GameObject* buildings;
    engine::GameObject* gifts;
};

class GrayscaleCamera final : public IGameCameraModel {
public:
    float MaxZoom() const override { return 20.0f; }
    float MinZoom() const override { return 5.0f; }
    float DefaultZoom() const override { return 10.0f; }
    float AngleDegrees() const override { return 30.0f; }
    engine::Vector3 Position() const override { return {}; }
    rx::ReactiveProperty<bool>* GrayscaleActiveProperty() override { return &grayscale; }

    rx::ReactiveProperty<bool> grayscale{false};
};

// A map object with the fields the bubble's tap reads.
class TapModel final : public test::StubMapBuilding {
public:
    using StubMapBuilding::CanBeUpgraded;
    using StubMapBuilding::IsLocked;
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;

    MapObjectintTypes MapObjectType() const override { return kind; }
    bool IsVerificated() const override { return verified; }
    bool IsBlocked() const override { return blocked; }
    bool CanBeUpgraded() const override { return canUpgrade; }
    bool IsLocked() const override { return locked; }
    Id_IMapObject MapID() const override { return mapId; }

    MapObjectintTypes kind = MapObjectintTypes::None;
    bool verified = true;
    bool blocked = false;
    bool canUpgrade = false;
    bool locked = false;
    Id_IMapObject mapId = 1;
};

// The attention component of a target: records the calls the bubble makes of it, in order.
class AttentionComponentRecorder final : public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { calls.push_back("update"); }
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool force) override { calls.push_back(force ? "free forced" : "free"); }
    bool IsGeneratorForcedHidden() const override { return false; }

    std::vector<std::string> calls;
};

// A building view whose attention component is the recorder.
class TargetView : public MapObjectView {
public:
    IBuildingAttentionComponent* AttentionComponent() const override { return &attention; }
    mutable AttentionComponentRecorder attention;
};

class AttentionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        RegisterBuildingStatesAttentionViewTemplate(registry);
        content.Write("catalogue.json", R"({"catalogue": "main", "version": "1", "assets": [
            {"address": "BuildingStatesAttentionView", "kind": "template",
             "guid": "00000000000000000000000000000001", "file": "bubble.json"}]})");
        content.Write("bubble.json", R"({"template": "BuildingStatesAttentionView"})");
        addressables::AddressablesOptions options;
        options.contentRoot = content.Path().string();
        options.cacheFolder = content.Path() / "cache";
        system = std::make_unique<addressables::Addressables>(options, engine, registry);
        const auto init = system->InitializeAsync();
        ASSERT_TRUE(init.WaitForCompletion());
        ASSERT_TRUE(init.Succeeded()) << init.Error();

        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        ioc::CommandBinder& commands = context.GetCommandBinder();
        // What other groups bind in the game.
        commands.BindSignal<SignalOnHideAttention>();
        commands.BindSignal<UpdateWorldSpaceDepth>();
        commands.BindSignal<SignalOnConstructControllerChangeState>();
        commands.BindSignal<GameResourcesLoadedSignal>();
        commands.BindSignal<ShowWindowSignal>();
        binder.Bind<addressables::IAddressables>().ToValue(*system);
        binder.Bind<tween::Tweener>().ToValue(tweener);
        binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
        binder.Bind<IGameCameraModel>().ToValue(camera);
        // The scene's UI manager, which the bubbles ask whether the booster panel is up.
        binder.Bind<IUIManager>().ToValue(uiManager);
        // The city's life group binds the taps and claims the attentions send.
        CityLifeSignalsBinds(context);
        AttentionsBinds(context);
        context.Start();
    }

    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    IBuildingAttentionsController& Controller() {
        return *context.GetInjectionBinder().GetInstance<IBuildingAttentionsController>();
    }
    BuildingAttentionsController& Concrete() {
        return dynamic_cast<BuildingAttentionsController&>(Controller());
    }
    template <typename S>
    S& Signal() {
        return *context.GetInjectionBinder().GetInstance<S>();
    }
    void LoadResources() { Signal<GameResourcesLoadedSignal>().Dispatch(); }

    // A building view (never woken, so it asks the context for nothing) with a model and a depth.
    TargetView& Target(float depth, std::shared_ptr<TapModel> model = std::make_shared<TapModel>()) {
        engine::GameObject& object = engine.CreateGameObject("Target");
        object.SetActive(false);
        auto& view = object.AddComponent<TargetView>();
        view.Depth = depth;
        view.MapObjectModel(model);
        models.push_back(std::move(model));
        return view;
    }

    void Frames(int count, float delta = 0.05f) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(delta);
        }
    }

    engine::Engine engine;
    tween::Tweener tweener{engine};
    assets::TemplateRegistry registry;
    TempFolder content;
    std::unique_ptr<addressables::Addressables> system;
    CanvasDouble canvas{engine};
    GrayscaleCamera camera;
    test::PanelsUiManager uiManager;
    std::vector<std::shared_ptr<TapModel>> models;
    ioc::Context context;
};

}  // namespace fd::testing
