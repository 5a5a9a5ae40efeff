#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class IFrameHooks;
}
class BuildingConstructor;
class GameCameraSettings;
class IGameCamera;
class IGameCameraModel;
class IGameManager;
class IGeneralTutorial;
class IMapObject;
class MapObjectView;

// The names of the camera state machine's parameters.
namespace camera_parameters {
inline constexpr std::string_view kIsGameLoading = "isGameLoading";
inline constexpr std::string_view kIsSelectingBuilding = "isSelectingBuilding";
inline constexpr std::string_view kIsMovingBuilding = "isMovingBuilding";
inline constexpr std::string_view kIsBuildingRoad = "isBuildingRoad";
inline constexpr std::string_view kIsNearMergeBuilding = "isNearMergeBuilding";
inline constexpr std::string_view kIsMergingBuilding = "isMergingBuilding";
inline constexpr std::string_view kIsTouchingGround = "isTouchingGround";
inline constexpr std::string_view kSkipMoveBuildingZoom = "skipMoveBuildingZoom";
inline constexpr std::string_view kSelectedMapObjectId = "selectedMapObjectId";
}  // namespace camera_parameters

// The base of the camera's state behaviours. A behaviour registers with the IoC context at its
// first entry (the context of the nearest ContextView above the state machine's object, else the
// current one), which injects it; it moves the camera only through IGameCamera and changes state
// only by writing the state machine's parameters. Listeners are added on entering and removed on
// leaving; timers a state starts are owned by the behaviour, so they end with the camera object.
class CameraBaseState : public engine::StateMachineBehaviour {
public:
    // The message of a registration without a context, after a walk of kMaxParentSteps parents.
    static constexpr int kMaxParentSteps = 100;

    CameraBaseState();
    ~CameraBaseState() override;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    virtual void Inject(ioc::Injector& in);
    // Registers with the context at the first entry (see the class); raises ioc::MediationError
    // when no context can be found.
    void InjectBindings(engine::Animator& animator);
    bool registeredWithContext() const { return m_registered; }

    // The camera move on entering, chosen by the flags below.
    void InitializeFocus();
    // Starts an automatic zoom to `value`; its duration, or none when no zoom started.
    virtual std::optional<float> AutoZoom(float value);
    void AutoZoomWithTimer(float value);
    void AutoZoomAndSwipe(float value);
    float GetClampedZoomValue() const;
    bool CanSelect(const std::shared_ptr<IMapObject>& model) const;
    virtual void OnInitialZoomFinished() {}

    // The parameters.
    bool IsGameLoading() const;
    void IsGameLoading(bool value);
    bool IsSelectingBuilding() const;
    void IsSelectingBuilding(bool value);
    bool IsMovingBuilding() const;
    void IsMovingBuilding(bool value);
    bool IsBuildingRoad() const;
    void IsBuildingRoad(bool value);
    bool IsNearMergingBuilding() const;
    void IsNearMergingBuilding(bool value);
    bool IsMergingBuilding() const;
    void IsMergingBuilding(bool value);
    bool IsTouchingGround() const;
    void IsTouchingGround(bool value);
    bool SkipMoveBuildingZoom() const;
    void SkipMoveBuildingZoom(bool value);
    int SelectedMapObjectId() const;
    void SelectedMapObjectId(int value);
    std::shared_ptr<IMapObject> SelectedMapObject() const;
    MapObjectView* SelectedMapObjectView() const;

    engine::Animator* StateMachine() const { return m_animator.Get(); }

    // Set per instance in the controller description.
    bool moveCameraToObject = false;
    float moveCameraSpeed = 1.0f;
    bool zoomCamera = false;
    bool calculateZoomFromObject = true;
    float zoomValue = 50.0f;
    float zoomObjectSizeMultiplier = 1.0f;
    float zoomCameraSpeed = 1.0f;
    bool requiresContext = true;
    bool autoRegisterWithContext = true;

    static const std::vector<MapObjectintTypes>& kTypesCanSelect();

    GameCameraSettings* jSettings = nullptr;              // not owned
    IGameCamera* jGameCamera = nullptr;                   // not owned
    IGameCameraModel* jGameCameraModel = nullptr;         // not owned
    IGameManager* jGameManager = nullptr;                 // not owned
    BuildingConstructor* jBuildingConstructor = nullptr;  // not owned
    // Optional: without the general tutorial the camera is never under its control.
    IGeneralTutorial* jGeneralTutorial = nullptr;  // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;    // not owned

protected:
    // The frame's scaled duration.
    float DeltaTime() const;
    bool Bool(std::string_view name) const;
    void Bool(std::string_view name, bool value);

    // Timers started by the state end with it; a state keeps this alive as its liveness token.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    engine::ObjectRef<engine::Animator> m_animator;
    bool m_registered = false;
    // The zoom timer of AutoZoomWithTimer.
    rx::SerialDisposable m_zoomTimer;
};

}  // namespace fd
