/*
 * Turns the configured data of five step kinds into the tutorial actions that carry them out. Each
 * AddTutorialActions runs the base version first, then reads Data() and adds what it needs. Most
 * of the work is settled at that moment, but a tap on an object that is not on the map yet is
 * added later, from the completion of a wait action. Listeners capture the step itself, so it must
 * outlive the actions it adds.
 */
#include "tutorial/configurable/kinds/CameraWaitTapKinds.h"

#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/triggers/IDarkModeService.h"
#include "core/logging/Logging.h"
#include "data/tutorial/DialogData.h"
#include "data/tutorial/VeilParams.h"
#include "platform/ioc/InjectionBinder.h"
#include "tutorial/configurable/StepKinds.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// Compared with x * x + y * y, so it stands for a length of 0.00001 without needing a square root.
// A target of (0, 0) counts as not set, while (0.001, 0) gives 0.000001 and is used.
constexpr float kZeroTargetSquared = 1e-10f;

const StepKind kCameraWaitTapKinds[] = {
    {ConfigurableType::MoveCamera, "MoveCameraActionStep", &MakeStepKind<MoveCameraActionStep>},
    {ConfigurableType::WaitForSeconds, "WaitForSecond", &MakeStepKind<WaitForSecond>},
    {ConfigurableType::TapOnMapObject, "TapOnMapObject", &MakeStepKind<TapOnMapObject>},
    {ConfigurableType::ShowBubble, "ShowBubbleActionStep", &MakeStepKind<ShowBubbleActionStep>},
    {ConfigurableType::EnableDarkMode, "EnableDarkModeActionStep", &MakeStepKind<EnableDarkModeActionStep>},
};

}  // namespace

std::span<const StepKind> CameraWaitTapStepKinds() {
    return kCameraWaitTapKinds;
}

// An object found on the map takes precedence over the configured position; the position is used
// only when there is no view or the view has no model. With neither, no camera action is added.
void MoveCameraActionStep::AddTutorialActions() {
    ConfigurableActionStep::AddTutorialActions();
    const fd::ActionData& data = Data();
    // An object of the building type id in the sector: its first instance, else the first of them.
    MapObjectView* view = jGameManager->FindMapObjectViewOnMapByInstance(
        data.BusinessSectorsType, data.MapObjectType, data.MapObjId, 0);
    std::shared_ptr<TutorialActionMoveCamera> action;
    if (view != nullptr && view->MapObjectModel() != nullptr) {
        action = AddMoveCameraActionsAction();
        // A speed of zero selects the overload without zoom and speed, so the configured Zoom is
        // not passed on in that case.
        if (data.Speed != 0.0f) {
            action->SetCamera(view->MapObjectModel(), data.Zoom, data.Speed, data.BoolValue);
        } else {
            action->SetCamera(view->MapObjectModel(), data.BoolValue);
        }
    } else {
        const float x = data.TargetPosition.x;
        const float y = data.TargetPosition.y;
        if (x * x + y * y >= kZeroTargetSquared) {
            action = AddMoveCameraActionsAction();
            action->SetCameraInSector(Vector2F{x, y}, data.BusinessSectorsType, data.Zoom, data.Speed,
                                      data.BoolValue);
        }
    }
    if (action != nullptr) {
        action->Data = data;
    }
    // Also reached when no camera action was made; the pointer is then null.
    AddMessageData(action.get());
}

void WaitForSecond::AddTutorialActions() {
    ConfigurableActionStep::AddTutorialActions();
    const fd::ActionData& data = Data();
    std::shared_ptr<TutorialActionWaitForSecond> wait = AddWaitForSecondsAction(data.Delay, data.BoolValue);
    AddMessageData(wait.get());
}

void TapOnMapObject::Inject(ioc::Injector& in) {
    ConfigurableActionStep::Inject(in);
    in(jDarkModeService);
}

void TapOnMapObject::AddTutorialActions() {
    ConfigurableActionStep::AddTutorialActions();
    const fd::ActionData& data = Data();
    // Global2 is looked up as Global, both in the search and in the wait below. The data copied
    // into the actions keeps the configured sector.
    const BusinessSectorsTypes sector = data.BusinessSectorsType == BusinessSectorsTypes::Global2
                                            ? BusinessSectorsTypes::Global
                                            : data.BusinessSectorsType;
    if (data.MapObjectType == MapObjectintTypes::Character) {
        // The map characters are not in the game: no character can be pointed at.
        Logging::Log(LoggingChannel::Tutorial, "Object not found. HintStep: TapOnMapObject skipped.");
        return;
    }
    MapObjectView* view = jGameManager->FindMapObjectViewOnMapByInstance(sector, data.MapObjectType,
                                                                         data.MapObjId, data.InstanceIndex);
    if (view != nullptr) {
        AddTap(*view);
        return;
    }
    Logging::LogWarning(
        LoggingChannel::Tutorial,
        "Building not found. HintStep: TapOnMapObject inserting action to wait for the building "
        "to be spawned!");
    std::shared_ptr<TutorialActionWaitMapObject> wait =
        AddWaitForMapObject(sector, data.MapObjectType, data.MapObjId, data.InstanceIndex);
    wait->Data = data;
    wait->SetInputState(InputActionType::None);
    // The listener is stored in the action's own signal, so it captures a plain pointer; a
    // shared_ptr there would make the action keep itself alive.
    TutorialActionWaitMapObject* waiting = wait.get();
    wait->OnComplete
        .AddListener([this, waiting] {
            // The view is looked up afresh, since none existed when the wait was set up. If there
            // is still none, no tap is added.
            MapObjectView* found = waiting->FindTargetMapObjectView();
            if (found == nullptr) {
                return;
            }
            Logging::Log(LoggingChannel::Tutorial, "Building Found After waiting for it to be spawned.");
            AddTap(*found);
        })
        .Forget();
}

// Shared by the immediate path and the one after the wait, so it may run while the step is already
// under way.
void TapOnMapObject::AddTap(MapObjectView& view) {
    const fd::ActionData& data = Data();
    std::shared_ptr<TutorialActionClickOnMapObject> tap =
        AddClickOnMapObject(&view, VeilParams::WithTutorialData(data), false);
    tap->Data = data;
    tap->SetInputState(InputActionType::Tap);
    // The camera moves only for a positive speed and a view with a model; otherwise the tap is
    // added without camera movement.
    if (data.Speed > 0.0f && view.MapObjectModel() != nullptr) {
        tap->SetCamera(view.MapObjectModel(), data.Zoom, data.Speed, true);
    }
    // The listeners run later, when the view may have been destroyed, so they hold this reference
    // and test it on each use instead of keeping the raw pointer.
    engine::ObjectRef<MapObjectView> target(&view);
    tap->OnActivate
        .AddListener([this, target] {
            if (MapObjectView* alive = target.Get()) {
                jDarkModeService->AddMapObjectView(*alive, true, true, true);
            }
        })
        .Forget();
    // Undoes the dark mode entry made on activation.
    tap->OnComplete
        .AddListener([this, target] {
            if (MapObjectView* alive = target.Get()) {
                jDarkModeService->RemoveMapObjectView(*alive);
            }
        })
        .Forget();
    AddMessageData(tap.get());
}

void ShowBubbleActionStep::AddTutorialActions() {
    ConfigurableActionStep::AddTutorialActions();
    const fd::ActionData& data = Data();
    // Must precede the dereference of MessageData below; without a bubble the step logs the error
    // and adds no bubble action.
    if (!data.HasBubble()) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "No bubble data, action id : " + std::to_string(ActionId));
        return;
    }
    AddOnlyBubbleAction(fd::DialogData(*data.MessageData));
}

void EnableDarkModeActionStep::Inject(ioc::Injector& in) {
    ConfigurableActionStep::Inject(in);
    in(jDarkModeService);
}

void EnableDarkModeActionStep::AddTutorialActions() {
    ConfigurableActionStep::AddTutorialActions();
    // Takes effect while the actions are being gathered, not as a queued action of its own.
    jDarkModeService->EnterDarkMode(true);
}

}  // namespace fd
