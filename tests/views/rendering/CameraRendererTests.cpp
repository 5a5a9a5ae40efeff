#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/RenderTexture.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/LogCounts.h"
#include "views/rendering/CameraRendererItem.h"
#include "views/rendering/CameraRendererManager.h"
#include "views/rendering/CameraRendererSettings.h"
#include "views/rendering/RenderingBindings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_renderer_tests {

constexpr float kFrame = 1.0f / 60.0f;

// Settings handed out as they are; counts the loads.
class SettingsSource final : public ICameraRendererSettingsSource {
public:
    std::shared_ptr<CameraRendererSettings> Load() override {
        ++loads;
        return settings;
    }
    std::shared_ptr<CameraRendererSettings> settings = std::make_shared<CameraRendererSettings>();
    int loads = 0;
};

// A camera model whose zoom percent the test sets; a change of the current zoom tells it.
class ZoomModel final : public IGameCameraModel {
public:
    rx::ReactiveProperty<float>* CurrentZoomProperty() override { return &current; }
    float CurrentZoomPercent() override { return percent; }
    engine::Vector3 Position() const override { return {}; }
    float AngleDegrees() const override { return 30.0f; }
    float DefaultZoom() const override { return 10.0f; }
    float MinZoom() const override { return 5.0f; }
    float MaxZoom() const override { return 20.0f; }

    void ZoomTo(float zoomPercent) {
        percent = zoomPercent;
        current.SetValue(current.Value() + 1.0f);
    }

    rx::ReactiveProperty<float> current{10.0f};
    float percent = 0.5f;
};

class CameraViewDouble final : public ICameraView {
public:
    engine::Transform* Transform() const override {
        return camera != nullptr ? &camera->GetTransform() : nullptr;
    }
    input::Camera* Camera() const override { return camera; }
    std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes) const override {
        return std::nullopt;
    }
    input::Camera* camera = nullptr;
};

std::shared_ptr<RenderGroup> Group(const std::string& name, int layer, int frameRate = 12,
                                   std::vector<RenderGroupLOD> levels = {}) {
    auto group = std::make_shared<RenderGroup>();
    group->name = name;
    group->layer = layer;
    group->frameRate = frameRate;
    group->textureSize = 512;
    group->material = std::make_shared<engine::Material>("Impostor", "Unlit/Transparent");
    group->renderGroupLODs = std::move(levels);
    return group;
}

// The manager as the rendering unit binds it, over a main camera at (0, 0, -10) looking along +z
// with 10 units up and down; the groups "characters" (layer 15, levels (0.5: 4 fps, 128 px) and
// (1.0: 12 fps, 512 px)) and "cars" (layer 16, no levels).
class CameraRendererTest : public ::testing::Test {
protected:
    CameraRendererTest() {
        Logging::ActiveChannels(LoggingChannel::All);
        input::LayerMask::SetLayerName(15, "Character");
        input::LayerMask::SetLayerName(16, "Cars");
        source.settings->groups = {Group("characters", 15, 12, {{0.5f, 4, 128}, {1.0f, 12, 512}}),
                                   Group("cars", 16)};
        engine::GameObject& cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        main = &cameraObject.AddComponent<input::Camera>();
        main->orthographicSize = 10.0f;
        cameraView.camera = main;

        BindRenderingServices(binder);
        binder.Bind<UpdateTickSignal>().ToValue(tick);
        binder.Bind<ICameraRendererSettingsSource>().ToValue(
            static_cast<ICameraRendererSettingsSource&>(source));
        binder.Bind<IGameCameraModel>().ToValue(static_cast<IGameCameraModel&>(zoom));
        binder.Bind<ICameraView>().ToValue(static_cast<ICameraView&>(cameraView));
        manager = binder.GetInstance<CameraRendererManager>();
        manager->Init();
        manager->PostInit();
    }
    ~CameraRendererTest() override {
        manager->Dispose();
        Logging::ActiveChannels(LoggingChannel::None);
        input::LayerMask::ResetNames();
    }

    // A 3D model: a root with a body and a hidden part (its renderer off), on `layer`.
    engine::GameObject& Model(const engine::Vector3& position, int layer = 15) {
        engine::GameObject& root = engine.CreateGameObject("Model");
        root.SetLayer(layer);
        root.GetTransform().SetPosition(position);
        engine::GameObject& body = root.CreateChild("Body");
        body.SetLayer(layer);
        body.AddComponent<engine::Renderer>();
        engine::GameObject& hidden = root.CreateChild("Hidden");
        hidden.SetLayer(layer);
        hidden.AddComponent<engine::Renderer>().SetEnabled(false);
        return root;
    }
    static engine::Renderer& Body(engine::GameObject& root) {
        return *root.GetChild(0).GetComponent<engine::Renderer>();
    }
    static engine::Renderer& Hidden(engine::GameObject& root) {
        return *root.GetChild(1).GetComponent<engine::Renderer>();
    }
    CameraRendererItem& Add(engine::GameObject& root, const std::string& group = "characters") {
        auto* item = dynamic_cast<CameraRendererItem*>(manager->AddRendererItem(root, nullptr, group));
        EXPECT_NE(item, nullptr);
        return *item;
    }
    void Frame() {
        engine.Tick(kFrame);
        tick.Dispatch();
    }
    // The frames (from 1) in which the item's camera rendered, over `count` frames.
    std::vector<int> RenderFrames(CameraRendererItem& item, int count) {
        std::vector<int> frames;
        for (int i = 1; i <= count; ++i) {
            const int before = item.Camera()->Renders();
            Frame();
            if (item.Camera()->Renders() != before) {
                frames.push_back(i);
            }
        }
        return frames;
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    ioc::InjectionBinder binder;
    UpdateTickSignal tick;
    SettingsSource source;
    ZoomModel zoom;
    CameraViewDouble cameraView;
    input::Camera* main = nullptr;
    std::shared_ptr<CameraRendererManager> manager;
};

// The zoom percent p gives r = 1 - p; the level is the first whose maxZoomLevel is at least r, and
// none (the group's own values) when every level lies below r or the group has none.
TEST_F(CameraRendererTest, TheZoomChoosesEachGroupsFirstLevelThatReachesIt) {
    source.settings->groups.push_back(Group("short", 15, 12, {{0.1f, 2, 64}}));
    struct Row {
        float percent;
        int characters;
        int cars;
        int shortLevels;
    };
    const Row rows[] = {
        {0.7f, 0, -1, -1}, {0.2f, 1, -1, -1}, {0.5f, 0, -1, -1}, {0.95f, 0, -1, 0}, {-0.5f, 1, -1, -1}};
    for (const Row& row : rows) {
        zoom.ZoomTo(row.percent);
        EXPECT_EQ(source.settings->groups[0]->LastLODIndex(), row.characters) << row.percent;
        EXPECT_EQ(source.settings->groups[1]->LastLODIndex(), row.cars) << row.percent;
        EXPECT_EQ(source.settings->groups[2]->LastLODIndex(), row.shortLevels) << row.percent;
    }

    // An item of a group without a reaching level uses the group's rate and size.
    zoom.ZoomTo(0.2f);
    engine::GameObject& lone = Model({0.0f, 0.0f, 0.0f});
    CameraRendererItem& item = Add(lone, "short");
    EXPECT_EQ(item.TargetFPS(), 12);
    EXPECT_EQ(item.TargetSize(), 512);
}

// At 12 refreshes a second and 60 frames a second the camera renders every 5th or 6th frame; the
// first frame also replaces the texture made at registration. A level change takes effect on the
// next frame, with its texture size.
TEST_F(CameraRendererTest, ACameraRendersAtItsRateAndALevelChangeOnTheNextFrame) {
    engine::GameObject& model = Model({0.0f, 0.0f, 0.0f});
    CameraRendererItem& item = Add(model, "cars");
    ASSERT_NE(item.Camera(), nullptr);
    EXPECT_FALSE(item.Camera()->IsEnabled()) << "renders only when asked";
    EXPECT_EQ(item.outputRenderTexture->Width(), 512);
    const input::RenderTexture* first = item.outputRenderTexture.get();

    Frame();
    EXPECT_EQ(item.Camera()->Renders(), 2) << "the new texture's render and the refresh";
    EXPECT_NE(item.outputRenderTexture.get(), first);
    EXPECT_EQ(item.Camera()->LastRenderTarget(), item.outputRenderTexture.get());
    EXPECT_EQ(item.Camera()->LastRenderFrame(), engine.Time().frameCount);

    const std::vector<int> frames = RenderFrames(item, 120);
    ASSERT_GE(frames.size(), 20u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const int gap = frames[i] - frames[i - 1];
        EXPECT_TRUE(gap == 5 || gap == 6)
            << "between renders at frames " << frames[i - 1] << " and " << frames[i];
    }
    EXPECT_FALSE(Body(model).IsEnabled()) << "the model's own renderer is off between renders";

    // A character at zoom percent 0.7 (level 0: 4 fps, 128 px), then at 0.2 (level 1: 12 fps, 512 px).
    engine::GameObject& character = Model({1.0f, 0.0f, 0.0f});
    CameraRendererItem& walker = Add(character, "characters");
    zoom.ZoomTo(0.7f);
    Frame();
    EXPECT_EQ(walker.TargetFPS(), 4);
    EXPECT_EQ(walker.outputRenderTexture->Width(), 128);
    const std::vector<int> slow = RenderFrames(walker, 60);
    EXPECT_GE(slow.size(), 3u);
    EXPECT_LE(slow.size(), 4u);
    zoom.ZoomTo(0.2f);
    const int before = walker.Camera()->Renders();
    Frame();
    EXPECT_GT(walker.Camera()->Renders(), before) << "a level change renders on the next frame";
    EXPECT_EQ(walker.outputRenderTexture->Width(), 512);

    // A level of rate 0 never refreshes.
    source.settings->groups[0]->renderGroupLODs[0].frameRate = 0;
    zoom.ZoomTo(0.7f);
    Frame();
    EXPECT_TRUE(RenderFrames(walker, 60).empty());
}

// Only items whose quad lies in the main camera's view, of an enabled group, and whose object is
// shown, are refreshed.
TEST_F(CameraRendererTest, OnlyItemsInViewOfEnabledGroupsAndShownAreRefreshed) {
    CameraRendererItem& inView = Add(Model({0.0f, 0.0f, 0.0f}));
    CameraRendererItem& farRight = Add(Model({40.0f, 0.0f, 0.0f}));
    engine::GameObject& hiddenModel = Model({0.0f, 2.0f, 0.0f});
    CameraRendererItem& hidden = Add(hiddenModel);
    hiddenModel.SetActive(false);
    engine::GameObject& carModel = Model({0.0f, -2.0f, 0.0f}, 16);
    CameraRendererItem& car = Add(carModel, "cars");
    source.settings->groups[1]->enabled = false;

    RenderFrames(inView, 30);
    EXPECT_GT(inView.Camera()->Renders(), 0);
    EXPECT_EQ(farRight.Camera()->Renders(), 0);
    EXPECT_EQ(hidden.Camera()->Renders(), 0);
    EXPECT_EQ(car.Camera()->Renders(), 0);

    // The camera moves over the far one.
    main->GetTransform().SetPosition({40.0f, 0.0f, -10.0f});
    RenderFrames(inView, 30);
    EXPECT_GT(farRight.Camera()->Renders(), 0);
}

// A name no group bears takes the first group; an object off the group's layer is moved to it, with
// its children, and the warning names both layers.
TEST_F(CameraRendererTest, AnUnknownGroupFallsBackToTheFirstAndTheLayerIsFixed) {
    source.settings->groups = {Group("characters", 15)};
    engine::GameObject& car = Model({0.0f, 0.0f, 0.0f}, 16);
    CameraRendererItem& item = Add(car, "cars");
    EXPECT_EQ(item.options, source.settings->groups[0].get());
    EXPECT_EQ(car.Layer(), 15);
    EXPECT_EQ(car.GetChild(0).Layer(), 15);
    EXPECT_EQ(car.GetChild(1).Layer(), 15);
    EXPECT_EQ(
        CountLogged(log, "[Camera Renderer Manager] Invalid object layer Cars! Need Character. Fixing..."),
        1);
    EXPECT_EQ(item.Camera()->cullingMask, 1 << 15);

    // Registered twice, it keeps its one item.
    EXPECT_EQ(manager->AddRendererItem(car, nullptr, "characters"), &item);
    EXPECT_EQ(manager->ItemCount(), 1u);
}

// Registration turns the model's renderers off and shows a quad with a copy of the group's
// material, showing the render texture; removal turns back on only those that were on, and takes
// the camera, the quad and the texture away.
TEST_F(CameraRendererTest, RemovalRestoresEachRendererThatWasOnAndTakesTheCameraAway) {
    const int texturesBefore = input::RenderTexture::Live();
    engine::GameObject& model = Model({0.0f, 0.0f, 0.0f});
    CameraRendererItem& item = Add(model);
    EXPECT_FALSE(Body(model).IsEnabled());
    EXPECT_FALSE(Hidden(model).IsEnabled());
    EXPECT_EQ(item.RendererCount(), 2u);
    auto* quad = dynamic_cast<engine::QuadRenderer*>(item.outputMeshRenderer.Get());
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(quad->SharedMaterial(), nullptr);
    EXPECT_NE(quad->SharedMaterial(), source.settings->groups[0]->material) << "a copy of its own";
    EXPECT_EQ(quad->SharedMaterial()->mainTexture, item.outputRenderTexture.get());
    EXPECT_NEAR(quad->WorldBounds().center.x, 0.0f, 1e-4f) << "the quad stands where the model is";
    EXPECT_NEAR(quad->WorldBounds().center.y, 0.0f, 1e-4f);

    RenderFrames(item, 12);
    EXPECT_FALSE(Body(model).IsEnabled());

    engine::ObjectRef<engine::GameObject> cameraObject(&item.Camera()->GetGameObject());
    manager->RemoveRendererItem(model);
    EXPECT_TRUE(Body(model).IsEnabled());
    EXPECT_FALSE(Hidden(model).IsEnabled());
    EXPECT_EQ(manager->ItemCount(), 0u);
    Frame();
    EXPECT_FALSE(cameraObject) << "the impostor camera and its quad are destroyed";
    EXPECT_EQ(input::RenderTexture::Live(), texturesBefore);

    // Removing again, or an object never added, does nothing.
    manager->RemoveRendererItem(model);
    EXPECT_TRUE(Body(model).IsEnabled());
}

// A settings asset that could not be loaded at Init is loaded again at the first registration; with
// no group at all the object is left as it is, logged.
TEST_F(CameraRendererTest, MissingSettingsAreLoadedAgainAndNoGroupLeavesTheObjectAlone) {
    auto settings = source.settings;
    source.settings = nullptr;
    manager->Init();
    EXPECT_EQ(manager->Settings(), nullptr);
    engine::GameObject& model = Model({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(manager->AddRendererItem(model, nullptr, "characters"), nullptr);
    EXPECT_TRUE(Body(model).IsEnabled());
    EXPECT_EQ(CountLogged(log, "No render group for characters"), 1);

    source.settings = settings;
    const int loads = source.loads;
    EXPECT_NE(manager->AddRendererItem(model, nullptr, "characters"), nullptr);
    EXPECT_EQ(source.loads, loads + 1);
    EXPECT_FALSE(Body(model).IsEnabled());
}

// A model destroyed without being removed leaves the list at the next frame; nothing else breaks.
TEST_F(CameraRendererTest, AModelDestroyedWithoutRemovalLeavesTheList) {
    engine::GameObject& model = Model({0.0f, 0.0f, 0.0f});
    Add(model);
    engine::DestroyImmediate(&model);
    Frame();
    EXPECT_EQ(manager->ItemCount(), 0u);
}

}  // namespace camera_renderer_tests
}  // namespace fd::test
