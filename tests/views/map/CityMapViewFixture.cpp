/*
 * Builds the world a city map view test runs in: real registrations of the map and building
 * subsystems, with test doubles bound for the services around them. The constructor declares the
 * signals and binds the subsystems, then binds the doubles and starts recording depth updates and
 * tutorial road signals. A test then makes a view and a gridded map for a sector, creates models,
 * and hands them to Load, which replays the map's start, add, lock and finish signals. Results are
 * read from the fixture's counters and lists and from the doubles.
 */
#include "views/map/CityMapViewFixture.h"

namespace fd::test::city_map_view_fixture {

CityMapViewFixture::CityMapViewFixture() {
    Logging::ActiveChannels(LoggingChannel::All);
    // The camera's signal of a changed selection, which the map view hears (the camera's
    // registration binds it in the game; the camera is not in this program).
    context.GetCommandBinder().BindSignal<SignalOnMapObjectChangedSelect>();
    // The debug service the map view warns through.
    CoreServicesBinds(context);
    BuildingsBinds(context);
    BuildingSystemBinds(context);
    // The map views' registrations (their components, rendering services and mediators).
    for (const Subsystem& registration :
         {ViewsMapObjectsSubsystem(), ViewsRenderingSubsystem(), ViewsMapSubsystem()}) {
        registration.bind(context);
    }
    TutorialBinds(context);
    // The input layer's signal (its group binds it in the game).
    context.GetCommandBinder().BindSignal<SignalOnMapObjectViewTap>();
    ioc::InjectionBinder& binder = Binder();
    binder.Bind<IMapObjectsGenerator>().ToValue(factory);
    binder.Bind<IGameManager>().ToValue(manager);
    binder.Bind<ICityMapSettings>().ToValue(settings);
    binder.Bind<IConstructionController>().ToValue(controller);
    binder.Bind<IEditModeService>().ToValue(editMode);
    binder.Bind<IUnlockSectorService>().ToValue(unlock);
    binder.Bind<IRoadConstructorContext>().ToValue(roadConstructor);
    binder.Bind<tasks::WorkerPool>().ToValue(workers);
    binder.Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
    viewServices.BindMissing(binder);
    // These lambdas capture this and write into the fixture, so the connections kept in
    // m_connections must not outlive it. The road lists hold plain pointers that do not keep a
    // view alive.
    m_connections += Get<UpdateWorldSpaceDepth>().AddListener([this] { ++depthUpdates; });
    m_connections += Get<SignalTutorialRoadCreate>().AddListener(
        [this](MapObjectView* view) { roadsCreated.push_back(view); });
    m_connections += Get<SignalTutorialRoadRemove>().AddListener(
        [this](MapObjectView* view) { roadsRemoved.push_back(view); });
}

CityMapViewFixture::~CityMapViewFixture() {
    // The channel setting is shared rather than per fixture: destroying one fixture also silences
    // another that is still alive.
    Logging::ActiveChannels(LoggingChannel::None);
}

CityMapView& CityMapViewFixture::MakeMapView(Sector sector) {
    engine::GameObject& object =
        engine.CreateGameObject("CityMapView " + std::to_string(static_cast<int>(sector)));
    // The object stays inactive until both sector fields are set, so code that runs on activation
    // finds the right sector and not the defaults.
    object.SetActive(false);
    auto& view = object.AddComponent<CityMapView>();
    view.BusinessSector = sector;
    view.SectorIdValue = static_cast<int>(sector);
    object.SetActive(true);
    return view;
}

std::shared_ptr<GriddedMap> CityMapViewFixture::MakeMap(Sector sector, int width, int height) {
    auto grid = Binder().GetInstance<ICityGrid>();
    grid->CreateGrid(width, height);
    auto map = std::make_shared<GriddedMap>(sector, grid);
    // The manager gets only a raw pointer, so the caller must hold the returned map for as long as
    // the manager may look it up. A second map for the same sector replaces the first.
    manager.maps[sector] = map.get();
    return map;
}

std::shared_ptr<MapModel> CityMapViewFixture::Model(int mapId, Kind kind, engine::Vector2Int cell, int typeId,
                                                    Sector sector) {
    auto model = std::make_shared<MapModel>(mapId, kind, typeId, sector);
    model->position = Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
    m_models.push_back(model);
    return model;
}

void CityMapViewFixture::Load(const std::shared_ptr<GriddedMap>& map,
                              const std::vector<std::shared_ptr<MapModel>>& models,
                              const std::vector<std::shared_ptr<CityLockedSector>>& locked) {
    // Signal order matters here: models and locked sectors are announced between the start and the
    // finish of the same map.
    Get<StartCityMapInitializationSignal>().Dispatch(map);
    for (const auto& model : models) {
        Add(model);
    }
    for (const auto& sector : locked) {
        Get<LockedSectorAddedSignal>().Dispatch(sector);
    }
    Get<FinishCityMapInitSignal>().Dispatch(map);
}

void CityMapViewFixture::Add(const std::shared_ptr<MapModel>& model) {
    // The cell is read back from the model's position, so a model made at cell (3, 4) is announced
    // at {3, 4} unless the test has moved it since. The counter rises only when a receiver calls
    // the callback, not on the dispatch itself.
    Get<MapObjectAddedSignal>().Dispatch({model->position.intX(), model->position.intY()}, model,
                                         [this] { ++completions; });
}

}  // namespace fd::test::city_map_view_fixture
