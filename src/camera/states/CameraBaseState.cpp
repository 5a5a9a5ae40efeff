/*
 * Gives every camera state its link to the state machine, its injected services and the shared
 * moves that focus the camera. Entering a state walks up from the animator's object to a context
 * and injects the state once; the other methods then work on the injected pointers. The state
 * machine's parameters are read and written directly on the animator, so no copy of them is kept
 * here. The selected object is found from its id parameter, with the building constructor as a
 * second source for negative ids. InitializeFocus picks a zoom, a swipe, both or neither from the
 * per-instance flags, and a zoom without a move can report its end through a timer.
 */
#include "camera/states/CameraBaseState.h"

#include <algorithm>
#include <typeinfo>

#include "camera/GameCameraSettings.h"
#include "city/map/BuildingConstructor.h"
#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationError.h"
#include "platform/ioc/View.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Observable.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace cp = camera_parameters;

CameraBaseState::CameraBaseState() = default;

// Clears the shared flag before the members are destroyed, so a callback that still reaches the
// token sees false and leaves the object alone.
CameraBaseState::~CameraBaseState() {
    *m_alive = false;
}

const std::vector<MapObjectintTypes>& CameraBaseState::kTypesCanSelect() {
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid and CanSelect does not allocate a list per check.
    static const std::vector<MapObjectintTypes> kTypes = {
        MapObjectintTypes::DwellingHouse,     MapObjectintTypes::Decoration,
        MapObjectintTypes::AgriculturalField, MapObjectintTypes::Debris,
        MapObjectintTypes::CityHall,          MapObjectintTypes::Seaport,
        MapObjectintTypes::PlatformMapObject};
    return kTypes;
}

void CameraBaseState::Inject(ioc::Injector& in) {
    in(jSettings)(jGameCamera)(jGameCameraModel)(jGameManager)(jBuildingConstructor)(jFrameHooks);
    // May stay null, unlike the services above, so CanSelect tests it before use.
    in.IfBound(jGeneralTutorial);
}

void CameraBaseState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                   int /*layer*/) {
    // A derived state that overrides this must still get here before it uses any injected pointer
    // or parameter.
    InjectBindings(animator);
}

void CameraBaseState::InjectBindings(engine::Animator& animator) {
    // Later entries return here, so the animator and the services from the first registration are
    // kept. With autoRegisterWithContext off, m_animator is not set either: parameters then read
    // as false or 0 and writes do nothing.
    if (!autoRegisterWithContext || m_registered) {
        return;
    }
    // Set before the search, so a state that ends up without a context can still read and write
    // parameters.
    m_animator = &animator;
    engine::GameObject* object = &animator.GetGameObject();
    int steps = 0;
    ioc::Context* context = nullptr;
    // The animator's own object counts as the first step, so at most 100 objects are examined:
    // itself and 99 parents. A ContextView whose context is still null does not end the walk.
    while (object != nullptr && steps < kMaxParentSteps) {
        if (const ioc::ContextView* root = object->GetComponent<ioc::ContextView>()) {
            context = root->GetContext();
            if (context != nullptr) {
                break;
            }
        }
        object = object->Parent();
        ++steps;
    }
    // Without a context above it the state is not injected: game code keeps no global lookup of
    // "the first context", so a state machine outside every context's hierarchy is an error when
    // the state requires one, and stays unregistered otherwise.
    if (context == nullptr && !requiresContext) {
        return;
    }
    if (context == nullptr) {
        const std::string reason =
            steps >= kMaxParentSteps
                ? "A Object couldn't find a context. Loop limit reached."
                : "A Object was added with no context. Views must be added into the hierarchy of their "
                  "ContextView lest all hell break loose.";
        // The object is polymorphic, so typeid names the derived state and not this base class.
        throw ioc::MediationError(ioc::MediationExceptionType::NoContext,
                                  reason + "\nView: " + typeid(*this).name());
    }
    context->GetInjectionBinder().InjectInto(*this);
    // Set only after injection returns; if that throws, the next entry tries again.
    m_registered = true;
}

float CameraBaseState::DeltaTime() const {
    // Zero before injection, so movement scaled by it stands still.
    return jFrameHooks != nullptr ? jFrameHooks->Time().deltaTime : 0.0f;
}

bool CameraBaseState::Bool(std::string_view name) const {
    const engine::Animator* animator = m_animator.Get();
    return animator != nullptr && animator->GetBool(name);
}

void CameraBaseState::Bool(std::string_view name, bool value) {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetBool(name, value);
    }
}

bool CameraBaseState::IsGameLoading() const {
    return Bool(cp::kIsGameLoading);
}
void CameraBaseState::IsGameLoading(bool value) {
    Bool(cp::kIsGameLoading, value);
}
bool CameraBaseState::IsSelectingBuilding() const {
    return Bool(cp::kIsSelectingBuilding);
}
void CameraBaseState::IsSelectingBuilding(bool value) {
    Bool(cp::kIsSelectingBuilding, value);
}
bool CameraBaseState::IsMovingBuilding() const {
    return Bool(cp::kIsMovingBuilding);
}
void CameraBaseState::IsMovingBuilding(bool value) {
    Bool(cp::kIsMovingBuilding, value);
}
bool CameraBaseState::IsBuildingRoad() const {
    return Bool(cp::kIsBuildingRoad);
}
void CameraBaseState::IsBuildingRoad(bool value) {
    Bool(cp::kIsBuildingRoad, value);
}
bool CameraBaseState::IsNearMergingBuilding() const {
    return Bool(cp::kIsNearMergeBuilding);
}
void CameraBaseState::IsNearMergingBuilding(bool value) {
    Bool(cp::kIsNearMergeBuilding, value);
}
bool CameraBaseState::IsMergingBuilding() const {
    return Bool(cp::kIsMergingBuilding);
}
void CameraBaseState::IsMergingBuilding(bool value) {
    Bool(cp::kIsMergingBuilding, value);
}
bool CameraBaseState::IsTouchingGround() const {
    return Bool(cp::kIsTouchingGround);
}
void CameraBaseState::IsTouchingGround(bool value) {
    Bool(cp::kIsTouchingGround, value);
}
bool CameraBaseState::SkipMoveBuildingZoom() const {
    return Bool(cp::kSkipMoveBuildingZoom);
}
void CameraBaseState::SkipMoveBuildingZoom(bool value) {
    Bool(cp::kSkipMoveBuildingZoom, value);
}

int CameraBaseState::SelectedMapObjectId() const {
    const engine::Animator* animator = m_animator.Get();
    // Without an animator the id is 0, which is not negative, so the lookups below do not turn to
    // the building constructor.
    return animator != nullptr ? animator->GetInteger(cp::kSelectedMapObjectId) : 0;
}

void CameraBaseState::SelectedMapObjectId(int value) {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetInteger(cp::kSelectedMapObjectId, value);
    }
}

std::shared_ptr<IMapObject> CameraBaseState::SelectedMapObject() const {
    if (jGameManager == nullptr) {
        return nullptr;
    }
    const int id = SelectedMapObjectId();
    if (std::shared_ptr<IMapObject> found =
            jGameManager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(id))) {
        return found;
    }
    // A negative id that the game manager does not know stands for the constructor's current
    // object; an unknown id of 0 or more gives null.
    return id < 0 && jBuildingConstructor != nullptr ? jBuildingConstructor->SelectedModel() : nullptr;
}

MapObjectView* CameraBaseState::SelectedMapObjectView() const {
    if (jGameManager == nullptr) {
        return nullptr;
    }
    if (MapObjectView* view = jGameManager->GetMapObjectView(SelectedMapObject())) {
        return view;
    }
    return SelectedMapObjectId() < 0 && jBuildingConstructor != nullptr
               ? jBuildingConstructor->SelectedObjectView()
               : nullptr;
}

// The order of the branches matters: the first takes a zoom without a move, so the next two always
// have both flags set. With both flags off the camera stays where it is.
void CameraBaseState::InitializeFocus() {
    if (jGameCamera == nullptr || jGameCameraModel == nullptr) {
        return;
    }
    if (zoomCamera && !moveCameraToObject) {
        AutoZoomWithTimer(GetClampedZoomValue());
    } else if (zoomCamera && calculateZoomFromObject) {
        jGameCamera->FocusOnMapObject(SelectedMapObjectView(), std::nullopt);
    } else if (zoomCamera) {
        const float min = jGameCameraModel->MinZoom();
        const float max = jGameCameraModel->MaxZoom();
        // zoomValue is a percentage of the zoom range: with a range of 2 to 10, 50 gives 6, and
        // 150 is held at 100 and gives 10.
        AutoZoomAndSwipe(min + (max - min) * std::clamp(zoomValue / 100.0f, 0.0f, 1.0f));
    } else if (moveCameraToObject) {
        const MapObjectView* view = SelectedMapObjectView();
        const Vector2F position = view != nullptr ? jGameCamera->GetMapObjectPosition(*view) : Vector2F();
        jGameCamera->FocusOnMapObject(position, jGameCameraModel->CurrentZoom(), true);
    }
}

// Reads jGameCameraModel unchecked, so call it only after injection.
float CameraBaseState::GetClampedZoomValue() const {
    const float min = jGameCameraModel->MinZoom();
    const float max = jGameCameraModel->MaxZoom();
    if (calculateZoomFromObject) {
        const MapObjectView* view = SelectedMapObjectView();
        const engine::Vector2Int grid = view != nullptr ? view->GridDimensions() : engine::Vector2Int{};
        // A larger footprint gives a larger value, up to the maximum: with a range of 5 to 12 and
        // a multiplier of 1, a 3 by 2 grid gives 10, while 5 by 5 would give 15 and is cut to 12.
        return std::min(min + zoomObjectSizeMultiplier * static_cast<float>(grid.x + grid.y), max);
    }
    return min + (max - min) * std::clamp(zoomValue / 100.0f, 0.0f, 1.0f);
}

// Needs the settings, camera and model to be injected. An override may return no value, and
// AutoZoomWithTimer then starts no timer.
std::optional<float> CameraBaseState::AutoZoom(float value) {
    const CameraDuration duration = CameraDuration::TimeByZoom(
        jGameCameraModel->CurrentZoom(), value, jSettings->TimeToZoomRatio() * zoomCameraSpeed);
    jGameCamera->AutoZoom(value, duration, true, true);
    return duration.Value();
}

void CameraBaseState::AutoZoomWithTimer(float value) {
    const std::optional<float> duration = AutoZoom(value);
    if (!duration.has_value() || jFrameHooks == nullptr) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    // Setting a new timer disposes the previous one, so a zoom restarted before its end reports
    // OnInitialZoomFinished once, for the latest call. The callback holds the token weakly and
    // checks it before touching this object.
    m_zoomTimer.Set(rx::Timer(*jFrameHooks, *duration).Subscribe([this, alive](const rx::Unit&) {
        if (const auto live = alive.lock(); live != nullptr && *live) {
            OnInitialZoomFinished();
        }
    }));
}

void CameraBaseState::AutoZoomAndSwipe(float value) {
    const MapObjectView* view = SelectedMapObjectView();
    const Vector3F target =
        view != nullptr ? Vector3F::ConverterVect3(view->GetTransform().Position()) : Vector3F();
    // One duration is built from both the zoom change and the distance to the target, and both
    // calls below receive it, so zoom and flight are given the same time.
    const CameraDuration duration = CameraDuration::MaxValue(
        CameraDuration::TimeByZoom(jGameCameraModel->CurrentZoom(), value,
                                   jSettings->TimeToZoomRatio() * zoomCameraSpeed),
        CameraDuration::TimeByDistance(target, Vector3F::ConverterVect3(jGameCameraModel->Position()),
                                       jSettings->TimeToDistanceRatio() * moveCameraSpeed));
    jGameCamera->AutoZoom(value, duration, true, true);
    jGameCamera->SwipeTo(target, CameraSwipeMode::Fly, duration, true);
}

bool CameraBaseState::CanSelect(const std::shared_ptr<IMapObject>& model) const {
    if (model == nullptr) {
        return false;
    }
    const MapObjectintTypes kind = model->MapObjectType();
    const auto& kinds = kTypesCanSelect();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        return false;
    }
    // Debris can be selected only while it is not collectable; debris that does not implement
    // ICollectable passes.
    if (kind == MapObjectintTypes::Debris) {
        if (const auto* collectable = dynamic_cast<const ICollectable*>(model.get());
            collectable != nullptr && collectable->IsCollectable()) {
            return false;
        }
    }
    if (dynamic_cast<const ISeaportBuilding*>(model.get()) != nullptr) {
        return false;
    }
    // Checked last, so the log line appears only for objects that would otherwise have been
    // selectable.
    if (jGeneralTutorial != nullptr && jGeneralTutorial->IsCameraControlledByTutorial()) {
        Logging::Log(LoggingChannel::Tutorial,
                     "Cancelled selecting " + std::to_string(model->MapID().Value()));
        return false;
    }
    return true;
}

}  // namespace fd
