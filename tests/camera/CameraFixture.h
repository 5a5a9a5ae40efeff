#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "camera/CameraBindings.h"
#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "camera/MGameCamera.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/Context.h"
#include "platform/signals/Signal.h"
#include "support/GameManagerStub.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {

// A context with the camera's group bound by the game's own BindingCamera, over an engine the
// test ticks, an empty preference store and a settings asset of defaults.
class CameraFixture : public ::testing::Test {
protected:
    struct AutoZoom {
        float zoom = 0.0f;
        CameraDuration duration;
        bool hard = false;
    };
    struct AutoSwipe {
        Vector3F position;
        CameraSwipeMode mode = CameraSwipeMode::Jump;
        CameraDuration duration;
        bool hard = false;
    };

    static constexpr float kHeight = 50.0f;
    static constexpr float kPitch = 30.0f;

    CameraFixture() { engine::PlayerPrefs::DeleteAll(); }
    ~CameraFixture() override {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
    }

    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        StartContext(context, settings);
        connections += Get<StartCameraAutoZoomSignal>().AddListener(
            [this](float zoom, CameraDuration duration, bool hard) {
                autoZooms.push_back({zoom, duration, hard});
            });
        connections += Get<SignalOnAutoSwipeCamera>().AddListener(
            [this](Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard) {
                autoSwipes.push_back({position, mode, duration, hard});
            });
        connections += Get<ZoomCameraSignal>().AddListener([this](float zoom) { zooms.push_back(zoom); });
        connections += Get<InertiaCameraSignal>().AddListener(
            [this](Vector3F position) { inertiaSteps.push_back(position); });
        connections += Get<SignalOnCameraSwiped>().AddListener(
            [this](Vector3F position) { swipes.push_back(position); });
    }

    void StartContext(ioc::Context& into, const std::shared_ptr<GameCameraSettings>& asset) {
        ioc::InjectionBinder& binder = into.GetInjectionBinder();
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<GameCameraSettings>().ToValue(asset);
        // The game manager's registration is not in this program: a manager with no map object views.
        binder.Bind<IGameManager>().ToValue(std::make_shared<fd::testing::GameManagerStub>());
        // The game binds the reload with its command; here the signal alone.
        into.GetCommandBinder().BindSignal<SignalReloadApplication>();
        BindingCamera(into);
        into.Start();
    }

    template <typename T>
    T& Get() {
        return *context.GetInjectionBinder().GetInstance<T>();
    }
    IGameCamera& Camera() { return Get<IGameCamera>(); }
    IGameCameraModel& State() { return Get<IGameCameraModel>(); }

    // The engine camera at (0, kHeight, 0) with `zoom` as its size, and the service initialised
    // with it (and `bounds`, when given).
    void Init(float zoom, CameraBounds* bounds = nullptr) {
        engine::GameObject& object = engine.CreateGameObject("Main Camera");
        object.GetTransform().SetPosition({0.0f, kHeight, 0.0f});
        input::Camera& camera = object.AddComponent<input::Camera>();
        camera.orthographicSize = zoom;
        Camera().Init(bounds, {0.0f, kHeight, 0.0f}, kPitch, &camera);
    }

    // The ground offset of the initialised camera: a map position (X, Y) is shown by the camera at
    // (X - g, h, Y - g).
    float GroundOffset() { return -Camera().Map2WorldPosition({0.0f, 0.0f}).X; }

    // Frames of `delta` seconds until `done` holds, at most `limit` frames; false when it never held.
    template <typename Done>
    bool TickUntil(Done done, int limit = 1000, float delta = 0.016f) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) {
                return true;
            }
            engine.Tick(delta);
        }
        return done();
    }

    engine::Engine engine;
    GamePrefs prefs;
    std::shared_ptr<GameCameraSettings> settings = std::make_shared<GameCameraSettings>();
    ioc::Context context;
    signals::ConnectionGroup connections;
    std::vector<AutoZoom> autoZooms;
    std::vector<AutoSwipe> autoSwipes;
    std::vector<float> zooms;
    std::vector<Vector3F> inertiaSteps;
    std::vector<Vector3F> swipes;
};

}  // namespace fd::test
