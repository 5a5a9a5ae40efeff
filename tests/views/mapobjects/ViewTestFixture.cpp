#include "views/mapobjects/ViewTestFixture.h"

#include "views/rendering/RenderingBindings.h"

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

ViewFixture::ComponentServices::ComponentServices(engine::Engine& engine)
    : content({std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, contentTemplates) {}
ViewFixture::ComponentServices::~ComponentServices() = default;

void ViewFixture::ComponentServices::BindTo(ioc::InjectionBinder& binder) {
    binder.Bind<DarkModeStateChangedSignal>().ToValue(darkModeChanged);
    binder.Bind<SignalOnConstructControllerChangeState>().ToValue(constructionSwitched);
    binder.Bind<addressables::IAddressables>().ToValue(static_cast<addressables::IAddressables&>(content));
    binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
        static_cast<IGlobalMapObjectViewSettings&>(viewSettings));
    binder.Bind<IGridBlockerService>().ToValue(static_cast<IGridBlockerService&>(gridBlocker));
    binder.Bind<IMapObjectPlacementService>().ToValue(static_cast<IMapObjectPlacementService&>(placement));
    binder.Bind<SignalAddLockedBuildingLocation>().ToValue(addLocked);
    binder.Bind<SignalRemoveLockedBuildingLocation>().ToValue(removeLocked);
    binder.Bind<SignalMoveMapObjectView>().ToValue(moveView);
    binder.Bind<SignalMergeBuilding>().ToValue(mergeBuilding);
    binder.Bind<SignalMergeCompleted>().ToValue(mergeCompleted);
    binder.Bind<SignalMergeEnded>().ToValue(mergeEnded);
    binder.Bind<SignalOnMergeCancel>().ToValue(mergeCancel);
    binder.Bind<SignalOnMergePerform>().ToValue(mergePerform);
    binder.Bind<SignalEnableGrid>().ToValue(enableGrid);
    binder.Bind<SignalOnRestartToOriginalPosition>().ToValue(restartToOrigin);
    binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
    binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
    binder.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(viewTemplates));
    binder.Bind<IVfxManager>().ToValue(static_cast<IVfxManager&>(effects));
    binder.Bind<IMergeService>().ToValue(static_cast<IMergeService&>(mergeService));
}

ViewFixture::ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::All);
    BindViewComponents(binder);
    BindRenderingServices(binder);
    binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
    components.BindTo(binder);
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
    viewServices.BindMissing(binder);
}

ViewFixture::~ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::None);
}

}  // namespace fd::testing
