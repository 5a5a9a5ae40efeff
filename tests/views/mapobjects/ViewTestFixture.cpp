#include "views/mapobjects/ViewTestFixture.h"

namespace fd::testing {

ViewModel::ViewModel() = default;
ViewModel::~ViewModel() = default;
FixedCameraModel::FixedCameraModel() = default;
FixedCameraModel::~FixedCameraModel() = default;
PlacingController::PlacingController() = default;
PlacingController::~PlacingController() = default;
UnitCityMapView::UnitCityMapView() = default;
UnitCityMapView::~UnitCityMapView() = default;
MapViewGameManager::MapViewGameManager() = default;
MapViewGameManager::~MapViewGameManager() = default;
TouchSignals::TouchSignals() = default;
TouchSignals::~TouchSignals() = default;

void TouchSignals::BindTo(ioc::InjectionBinder& binder) {
    binder.Bind<SignalOnMapObjectChangedSelect>().ToValue(changedSelect);
    binder.Bind<SignalMapObjectViewTouchDown>().ToValue(touchDown);
    binder.Bind<SignalMapObjectViewDrag>().ToValue(drag);
    binder.Bind<SignalOnReleaseTouch>().ToValue(release);
    binder.Bind<SignalOnLongTapMapObjectView>().ToValue(longTap);
    binder.Bind<SignalMoveDragObject>().ToValue(moveDragObject);
    binder.Bind<SignalMoveObjectEnd>().ToValue(moveObjectEnd);
    binder.Bind<MapObjectMovedSignal>().ToValue(moved);
    binder.Bind<SignalOnSwipeEnd>().ToValue(swipeEnd);
}

ViewFixture::ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::All);
    BindViewComponents(binder);
    binder.Bind<ICityMapSettings>().ToValue(settings);
    binder.Bind<IGameCameraModel>().ToValue(camera);
    binder.Bind<IConstructionController>().ToValue(controller);
    binder.Bind<tween::Tweener>().ToValue(tweener);
    binder.Bind<SignalReloadApplication>().ToValue(reload);
    binder.Bind<IBlockService>().ToValue(blocks);
    binder.Bind<SignalOnMapBuildingUpgradeVerificated>().ToValue(upgradeVerificated);
    touch.BindTo(binder);
    gameManager.mapView = &mapView;
    binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(gameManager));
    binder.Bind<IPlayerExperience>().ToValue(static_cast<IPlayerExperience&>(experience));
    binder.Bind<ShowWindowSignal>().ToValue(showWindow);
}

ViewFixture::~ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::None);
}

}  // namespace fd::testing
