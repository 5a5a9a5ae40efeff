#include "camera/CameraBindings.h"
#include "city/map/CitySectors.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/mapobjects/IMapObject.h"  // the signals carry models and views: their type tags need the classes
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The input layer checker binds itself when it registers (it is a component of the game scene);
// this group binds the input signals. Those that other groups may bind as well (the views' tap, the
// swipe end, the simulated long tap, the ruin drop, the shown panel) are bound once.
void BindInputLayer(ioc::Context& context) {
    auto& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnBeginTouch>();
    commands.BindSignal<SignalOnTouchGround>();
    commands.BindSignal<BuildingDragBegin>();
    commands.BindSignal<SignalOnGroundTap>();
    commands.BindSignal<SignalOnTerrainTap>();
    commands.BindSignal<SignalOnUiTap>();
    commands.BindSignal<SignalOnNonPlayableBuildTap>();
    commands.BindSignal<SignalCameraSwipe>();
    commands.BindSignal<SignalOnSwipe>();
    commands.BindSignal<SignalDragObject>();
    commands.BindSignal<SignalOnPinch>();
    commands.BindSignal<SignalOnPinchEnd>();
    commands.BindSignal<SignalOnTouchNotSwipeEnd>();
    commands.BindSignal<SignalOnLockedSubSectorTap>();
    commands.BindSignal<SignalOnPlatformDropped>();
    commands.BindSignal<SignalOnMapObjectViewDebugTap>();
    commands.BindSignal<SignalOnMapObjectViewHold>();
    commands.BindSignal<SignalOnInputEnable>();
    commands.BindSignal<SignalStopWaitServerMapObjectView>();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Their owners' groups (the camera view, the load waiting, the booster panel) come later.
    ioc::BindSignalOnce<SignalStartWaitServerMapObjectView>(binder);
    ioc::BindSignalOnce<SignalOnMapMovedUnderTouch>(binder);
    ioc::BindSignalOnce<OnItemDragStartedSignal>(binder);
    ioc::BindSignalOnce<OnItemDragEndedSignal>(binder);
    ioc::BindSignalOnce<SignalOnMapObjectViewTap>(binder);
    ioc::BindSignalOnce<SignalOnSwipeEnd>(binder);
    ioc::BindSignalOnce<SignalSimulateLongTap>(binder);
    ioc::BindSignalOnce<SignalDragRuinRequirement>(binder);
    ioc::BindSignalOnce<SignalOnShownPanel>(binder);
}

}  // namespace fd
