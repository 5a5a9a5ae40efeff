/*
 * Builds the shared setup of the map object view tests: it makes the doubles and binds them, with
 * the real component and rendering bindings, into one binder. The fixture's constructor runs those
 * bindings in order, handing groups of them to the two BindTo methods. A test then makes a view,
 * has the binder inject it, and steers it through the fixture's own members.
 */
#include "views/mapobjects/ViewTestFixture.h"

#include "views/rendering/RenderingBindings.h"

namespace fd::testing {

// The header only declares these constructors and destructors, so a test that makes one of the
// doubles has to link with the definitions here.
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

// Each signal is bound under its own type, so a test reaches what injected SignalMapObjectViewDrag
// by dispatching touch.drag.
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

// The content takes a reference to contentTemplates, which must therefore stay declared before it
// in the struct.
ViewFixture::ComponentServices::ComponentServices(engine::Engine& engine)
    : content({std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, contentTemplates) {}
ViewFixture::ComponentServices::~ComponentServices() = default;

void ViewFixture::ComponentServices::BindTo(ioc::InjectionBinder& into) {
    into.Bind<DarkModeStateChangedSignal>().ToValue(darkModeChanged);
    into.Bind<SignalOnConstructControllerChangeState>().ToValue(constructionSwitched);
    into.Bind<addressables::IAddressables>().ToValue(static_cast<addressables::IAddressables&>(content));
    into.Bind<IGlobalMapObjectViewSettings>().ToValue(
        static_cast<IGlobalMapObjectViewSettings&>(viewSettings));
    into.Bind<IGridBlockerService>().ToValue(static_cast<IGridBlockerService&>(gridBlocker));
    into.Bind<IMapObjectPlacementService>().ToValue(static_cast<IMapObjectPlacementService&>(placement));
    into.Bind<SignalAddLockedBuildingLocation>().ToValue(addLocked);
    into.Bind<SignalRemoveLockedBuildingLocation>().ToValue(removeLocked);
    into.Bind<SignalMoveMapObjectView>().ToValue(moveView);
    into.Bind<SignalMergeBuilding>().ToValue(mergeBuilding);
    into.Bind<SignalMergeCompleted>().ToValue(mergeCompleted);
    into.Bind<SignalMergeEnded>().ToValue(mergeEnded);
    into.Bind<SignalOnMergeCancel>().ToValue(mergeCancel);
    into.Bind<SignalOnMergePerform>().ToValue(mergePerform);
    into.Bind<SignalEnableGrid>().ToValue(enableGrid);
    into.Bind<SignalOnRestartToOriginalPosition>().ToValue(restartToOrigin);
    into.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
    into.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
    into.Bind<IResourcesManager>().ToValue(static_cast<IResourcesManager&>(viewTemplates));
    into.Bind<IVfxManager>().ToValue(static_cast<IVfxManager&>(effects));
    into.Bind<IMergeService>().ToValue(static_cast<IMergeService&>(mergeService));
}

ViewFixture::ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::All);
    // A derived fixture's constructor runs after this one, so to replace a named component it
    // first unbinds the one bound here, as the worker animation tests do.
    BindViewComponents(binder);
    BindRenderingServices(binder);
    // The engine a test ticks is also the one behind the frame hooks.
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
    // Every sector now answers with this one map, which truncates toward zero: world (2.7, 0, 3.2)
    // is cell (2, 3), and x = -0.5 still gives 0. A test can set the pointer to null for a city
    // without a map view.
    gameManager.mapView = &mapView;
    binder.Bind<IGameManager>().ToValue(static_cast<IGameManager&>(gameManager));
    binder.Bind<IPlayerExperience>().ToValue(static_cast<IPlayerExperience&>(experience));
    binder.Bind<ShowWindowSignal>().ToValue(showWindow);
    viewServices.BindMissing(binder);
}

// Runs after a derived fixture's members are gone but before this fixture's own, so the channels
// are already off while the engine and the doubles are destroyed.
ViewFixture::~ViewFixture() {
    Logging::ActiveChannels(LoggingChannel::None);
}

}  // namespace fd::testing
