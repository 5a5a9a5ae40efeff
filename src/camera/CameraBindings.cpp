#include "camera/CameraBindings.h"

#include "camera/CameraMediator.h"
#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/MediationBinder.h"
#include "views/mapobjects/MapObjectView.h"  // the signals carry views: their type tags need the class

namespace fd {

void BindingCamera(ioc::Context& context) {
    auto& commands = context.GetCommandBinder();
    // The camera view's mediator answers the screenshot.
    commands.BindSignal<GetScreenshotSignal>();
    context.GetMediationBinder().Bind<CameraView>().To<CameraMediator>();
    // The touch signals over map object views, dispatched by the input layer.
    commands.BindSignal<SignalMapObjectViewTouchDown>();
    commands.BindSignal<SignalMapObjectViewDrag>();
    commands.BindSignal<SignalOnReleaseTouch>();
    commands.BindSignal<SignalOnAfterReleaseTouch>();
    commands.BindSignal<SignalOnLongTapMapObjectView>();
    commands.BindSignal<SignalMoveDragObject>();
    commands.BindSignal<SignalMoveObjectEnd>();
    commands.BindSignal<MapObjectMovedSignal>();
    commands.BindSignal<SignalOnStartLongTapMapObjectView>();
    commands.BindSignal<SignalOnEndLongTapMapObjectView>();
    // The camera's signals.
    commands.BindSignal<SignalOnCameraSwiped>();
    commands.BindSignal<ZoomCameraSignal>();
    commands.BindSignal<InertiaCameraSignal>();
    commands.BindSignal<StartCameraAutoZoomSignal>();
    commands.BindSignal<SignalOnAutoSwipeCamera>();
    commands.BindSignal<SignalOnManualSwipe>();
    commands.BindSignal<SignalOnManualZoom>();
    commands.BindSignal<SignalEnableCamera>();
    commands.BindSignal<SignalDisableCamera>();
    commands.BindSignal<SignalOnCameraAutoSwipeStarted>();
    commands.BindSignal<SignalOnCameraAutoSwipe>();
    commands.BindSignal<SignalOnCameraAutoSwipeEnded>();
    commands.BindSignal<OnCameraAutoZoomedSignal>();
    commands.BindSignal<SignalOnCameraAutoZoomEnded>();
    commands.BindSignal<SignalCameraIgnoreStartZoomOnce>();
    // What the build mode asks of the camera: follow the selected object, return to where it was,
    // and a long tap simulated on a view.
    commands.BindSignal<SignalOnMapObjectChangedSelect>();
    commands.BindSignal<SignalOnRestartToOriginalPosition>();
    commands.BindSignal<SignalSimulateLongTap>();
    BindGameCamera(context);
    BindInputLayer(context);
}

}  // namespace fd
