/*
 * Builds the container, the models and the signal log that the map object tests run on. The
 * context binds the real groups and then puts its own fakes over the looked-up services, and the
 * fixture makes objects from that container. Read fills such an object from JSON text, and Heard
 * turns signals and events into text lines whose order a test can compare.
 */
#include "city/mapobjects/MMapObjectFixture.h"

namespace fd::test::m_map_object_fixture {

CatalogueBuilding::CatalogueBuilding() = default;
CatalogueBuilding::~CatalogueBuilding() = default;
ModelCountingGenerator::ModelCountingGenerator() = default;
ModelCountingGenerator::~ModelCountingGenerator() = default;
RecordingPool::RecordingPool() = default;
RecordingPool::~RecordingPool() = default;
MapModelContext::MapModelContext() = default;
MapModelContext::~MapModelContext() = default;
MMapObjectTest::~MMapObjectTest() = default;

// googletest constructs a new fixture for each test, so fakes, counters and bindings do not carry
// over from one test to the next.
MMapObjectTest::MMapObjectTest() {
    context.Start();
}

// Malformed text makes the parse throw, and an object that is not IJsonReadable makes the
// reference cast throw, so neither ends in a half-made result. The conversion context has no model
// factory here.
std::shared_ptr<IMapObject> MMapObjectTest::Read(const std::string& text) {
    auto object = Make();
    ConversionContext plain;
    dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(text), plain);
    return object;
}

void MapModelContext::MapBindings() {
    // The real groups first; the doubles replace the services the models look up.
    BuildingsBinds(*this);
    BuildingSystemBinds(*this);
    ioc::InjectionBinder& binder = GetInjectionBinder();
    // The bound values are members of this context, so they exist as long as it does. The cast
    // picks the interface under which the fake is registered.
    binder.Bind<IGridBlockerService>().ToValue(static_cast<IGridBlockerService&>(grid));
    binder.Bind<ITimerManager>().ToValue(static_cast<ITimerManager&>(clock));
    binder.Bind<IBuildingService>().ToValue(static_cast<IBuildingService&>(buildings));
    binder.Bind<ISoundManager>().ToValue(static_cast<ISoundManager&>(sounds));
    binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
    binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
    binder.Bind<localization::TranslationTable>().ToValue(table);
}

// The listeners capture this, so a Heard has to stay where it was constructed. Its connections are
// declared after the lines and therefore destroyed before them.
Heard::Heard(ioc::InjectionBinder& binder, IMapObject& object) {
    // Signals taken from the binder are game-wide: these listeners ignore which object is passed,
    // so other objects' dispatches are logged too.
    m_connections.emplace_back(binder.Get<SignalOnMapObjectBuildFinished>().AddListener(
        [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("BuildFinished"); }));
    m_connections.emplace_back(binder.Get<SignalOnMapObjectBlockedStateChange>().AddListener(
        [this](const std::shared_ptr<IMapObject>&, bool blocked) {
            lines.push_back(std::string("Blocked(") + (blocked ? "true" : "false") + ")");
        }));
    m_connections.emplace_back(binder.Get<SignalOnBuildingRoadConnectionChanged>().AddListener(
        [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("Road"); }));
    m_connections.emplace_back(binder.Get<SignalMoveMapObjectView>().AddListener(
        [this](engine::Vector2Int cell, const std::shared_ptr<IMapObject>&, const std::function<void()>&) {
            // A move to cell 3, 4 is logged as "MoveView(3,4)".
            lines.push_back("MoveView(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")");
        }));
    m_connections.emplace_back(binder.Get<SignalOnMapObjectRemoved>().AddListener(
        [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("Removed"); }));
    // From here on the listeners sit on the given object, and the "event:" prefix tells its lines
    // apart from the game-wide ones.
    m_connections.emplace_back(object.EventOnMapObjectBuildStarted().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:BuildStarted"); }));
    m_connections.emplace_back(object.EventOnMapObjectBuildFinished().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:BuildFinished"); }));
    m_connections.emplace_back(object.EventOnMapObjectTimerStarted().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:TimerStarted"); }));
    m_connections.emplace_back(object.EventOnMapObjectTimerFinished().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:TimerFinished"); }));
    m_connections.emplace_back(object.EventOnMapObjectBuildMoved().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:Moved"); }));
    m_connections.emplace_back(object.EventOnBuildingRoadConnectionChanged().AddListener(
        [this](IMapObject&) { lines.emplace_back("event:Road"); }));
    m_connections.emplace_back(
        object.EventOnCommitBuilding().AddListener([this](Id_IMapObject previous, IMapObject&) {
            // Logs the id held before the commit, so a previous id of 5 gives "event:Commit(5)".
            lines.push_back("event:Commit(" + std::to_string(previous.Value()) + ")");
        }));
    m_connections.emplace_back(
        object.OnInited().AddListener([this](IMapObject&) { lines.emplace_back("event:Inited"); }));
}

}  // namespace fd::test::m_map_object_fixture
