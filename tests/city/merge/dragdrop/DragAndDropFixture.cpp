/*
 * Starts a real game context in which the city, construction controller, deposit registry and
 * object catalogue are replaced by the fixture's own stubs, then takes the drag-and-drop service
 * from it. Tests place views and models, which the stubs hand back when asked, and drive the
 * service through signals sent on the context's binder. What comes back is recorded in plain
 * vectors: removals, popups, deposits and delivered requirements. SetUp must finish before
 * anything is placed or lifted, because placing injects from the started context.
 */
#include "DragAndDropFixture.h"

#include "city/map/CitySectors.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectViewTemplates.h"
#include "views/map/CityMapView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::test::dragdrop {

// Records the object before dispatching, so a listener already finds it in `removed`. The grid
// cell and the city's view entry are left as they were. With no signal set, the removal is only
// recorded.
void TownMap::RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    removed.push_back(mapObject);
    if (removedSignal != nullptr) {
        removedSignal->Dispatch(mapObject);
    }
}

DragAndDropFixture::DragAndDropFixture() = default;
DragAndDropFixture::~DragAndDropFixture() = default;

void DragAndDropFixture::SetUp() {
    testing::GameContextValues values;
    values.engine = &engine;
    values.platform = &platform;
    values.popupManager = &popups;
    values.uiManager = &panels;
    values.cityMapSettings = std::make_shared<test::FakeCityMapSettings>();
    // The stubs are bound through this hook while the context starts, so the service resolved
    // afterwards is built over them.
    values.rebind = [this](FarrowdaleGameContext& game) {
        ioc::InjectionBinder& binder = game.GetInjectionBinder();
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(city));
        binder.Bind<IConstructionController>().ToValue(
            std::static_pointer_cast<IConstructionController>(construction));
        binder.Bind<IDepositService>().ToValue(std::static_pointer_cast<IDepositService>(deposits));
        binder.Bind<IMapObjectsData>().ToValue(std::static_pointer_cast<IMapObjectsData>(catalogue));
        binder.Bind<IMapObjectViewComponent>().To<CountingAttention>().ToName("BuildingAttentionComponent");
    };
    // The scene's view settings, as the game root hands them over.
    context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
    testing::StartGameContext(context, std::move(values));
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    service = dynamic_cast<DragAndDropService*>(binder.GetInstance<IDragAndDropService>().get());
    ASSERT_NE(service, nullptr) << "the merge unit binds the drag-and-drop service";
    // The town is created before the context exists, so it gets the signal here; tests dispatch
    // this same instance to simulate a removal.
    city->town->removedSignal = binder.GetInstance<SignalOnMapObjectRemoved>().get();
    listeners += binder.GetInstance<ShowInfoPopupSignal>()->AddListener(
        [this](const InfoPopupRequest& request) { popupsShown.push_back(request); });
    listeners += binder.GetInstance<SignalOnDepositAdded>()->AddListener(
        [this](IMapObjectView* view) { depositsAdded.push_back(view); });
    listeners += binder.GetInstance<SignalDragRuinRequirement>()->AddListener(
        [this](int type, int level) { requirementsDragged.emplace_back(type, level); });
    service->Init();
}

void DragAndDropFixture::TearDown() {
    // A failed assertion in SetUp returns early with `service` still null, and TearDown runs all
    // the same.
    if (service != nullptr) {
        service->Dispose();
    }
}

MapObjectView& DragAndDropFixture::Place(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell,
                                         bool onGrid) {
    // Keeps the model alive for the whole test. `city->views` is keyed by raw address, so a freed
    // model's address could be reused and match a stale entry.
    models.push_back(model);
    engine::GameObject& object = engine.CreateGameObject("View");
    auto& view = object.AddComponent<testing::NamedComponentsView>(
        std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
    context.GetInjectionBinder().InjectInto(view);
    view.MapObjectModel(model);
    view.SetGridPosition(cell);
    city->views[model.get()] = &view;
    if (onGrid) {
        city->town->grid.SetMapObject(cell, model);
    }
    return view;
}

// Only for views made by Place, which names the attention component; the lookup result is
// dereferenced directly.
CountingAttention& DragAndDropFixture::AttentionOf(const MapObjectView& view) const {
    return *view.FindComponent<CountingAttention>();
}

MapObjectView& DragAndDropFixture::PlaceDebris(int amount, int mapId) {
    auto debris = std::make_shared<AttentionDebris>();
    debris->typeId = 18;
    debris->level = 1;
    debris->mapId = Id_IMapObject(mapId);
    debris->depositAmount = amount;
    // Kept off the grid, so the debris never occupies a cell that a test wants to find empty or
    // taken by a target.
    return Place(debris, {1, 1}, false);
}

MapObjectView& DragAndDropFixture::PlaceLockedSector(LockedSectorState state) {
    auto record = std::make_shared<LockedSector>();
    record->Id = Id<ILockedSector>(2);
    record->X = 10;
    record->Y = 10;
    record->Width = 3;
    record->Height = 3;
    record->Init();
    auto cityLocked = std::make_shared<CityLockedSector>();
    cityLocked->BusinessSectorId = Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
    cityLocked->LockedSector = record;
    // Assigning the whole list means a repeated call replaces the earlier sector, which lets a
    // test loop over states.
    city->town->subLockedMap->LockedSectors = {cityLocked};
    if (mapView == nullptr) {
        mapView = &engine.CreateGameObject("Town").AddComponent<CityMapView>();
        city->mapView = mapView;
    }
    mapView->LockedSubMapView().Clear();
    mapView->LockedSubMapView().Add(cityLocked);
    // `state` is captured by value because the view keeps the callback after this method returns.
    mapView->LockedSubMapView().SetCover([state](const LockedSectorView&) { return state; });
    mapView->LockedSubMapView().UpdateMap();
    auto model = std::make_shared<SectorModel>();
    MapObjectView& view = Place(model, {10, 10}, false);
    // The key 2 matches the record's Id above and the default `sectorId` of SectorModel; change
    // all three together.
    city->sectorViews[2] = &view;
    lockedSector = cityLocked;
    return view;
}

void DragAndDropFixture::SwitchBuildMode(bool on) {
    // The flag is set before the dispatch so that listeners querying the controller see the new
    // mode. The selected view stays set when the mode goes off.
    construction->buildMode = on;
    context.GetInjectionBinder().GetInstance<SignalOnConstructControllerChangeState>()->Dispatch(on);
}

void DragAndDropFixture::LiftOnto(MapObjectView& lifted, engine::Vector2Int cell) {
    // The selection comes first, so it is already there when build mode is announced. Likewise the
    // cell is set before the move signal, so listeners read the new position.
    construction->selected = &lifted;
    SwitchBuildMode(true);
    lifted.SetGridPosition(cell);
    context.GetInjectionBinder().GetInstance<MapObjectMovedSignal>()->Dispatch(&lifted);
}

}  // namespace fd::test::dragdrop
