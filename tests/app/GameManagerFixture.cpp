// The game manager fixture's doubles and set-up, compiled once in a file of their own.

#include "GameManagerFixture.h"

namespace fd::test::game_manager {

// The sector's enum number serves as its id, so id lookups and enum lookups name the same sector.
fd::Id<IBusinessSector> Piece::SectorId() const {
    return fd::Id<IBusinessSector>(static_cast<int>(m_sector));
}

// Filling the list through SetMapObjects builds the indexes too. The 10 by 10 size bounds the grid
// that position lookups are tested against.
ListMap::ListMap(BusinessSectorsTypes mapSector, Objects list) {
    sector = mapSector;
    size = {10, 10};
    SetMapObjects(std::move(list));
}

// Rebuilds both indexes from scratch, in list order, so the front of each index list is the first
// such object on the map. List pointers handed out earlier are invalid after this call.
void ListMap::SetMapObjects(MapObjects value) {
    objects = std::move(value);
    m_byKind.clear();
    m_byType.clear();
    for (const auto& object : objects) {
        m_byKind[object->MapObjectType()].push_back(object);
        m_byType[object->ObjectTypeID().Value()].push_back(object);
    }
}

std::shared_ptr<IMapObject> ListMap::FindMapObject(MapObjectintTypes kind) const {
    const auto* list = FindAllMapObjects(kind);
    // No check for an empty list is needed: an index list exists only once an object has been
    // pushed into it.
    return list != nullptr ? list->front() : nullptr;
}

std::shared_ptr<IMapObject> ListMap::FindMapObject(Id_IMapObjectType typeId) const {
    const auto* list = FindAllMapObjects(typeId);
    return list != nullptr ? list->front() : nullptr;
}

// A kind the map lacks gives null, never an empty list. The pointer leads into the index itself,
// which lets tests compare it by address.
const ListMap::MapObjects* ListMap::FindAllMapObjects(MapObjectintTypes kind) const {
    const auto found = m_byKind.find(kind);
    return found != m_byKind.end() ? &found->second : nullptr;
}

const ListMap::MapObjects* ListMap::FindAllMapObjects(Id_IMapObjectType typeId) const {
    const auto found = m_byType.find(typeId.Value());
    return found != m_byType.end() ? &found->second : nullptr;
}

// Scans the list instead of using an index, because map ids can change after the objects are
// indexed. With duplicate ids the first object wins.
std::shared_ptr<IMapObject> ListMap::GetMapObjectById(Id_IMapObject mapId) const {
    for (const auto& object : objects) {
        if (object->MapID() == mapId) {
            return object;
        }
    }
    return nullptr;
}

void ListMap::ChangeBuildingId(int oldId, int newId) {
    // An unknown old id is ignored. The shared object itself is changed, so all its holders see
    // the new id, and neither index needs rebuilding as both are keyed by other values.
    if (auto object = GetMapObjectById(Id_IMapObject(oldId))) {
        object->MapID(Id_IMapObject(newId));
    }
}

void ListMap::ClearMap() {
    calls.emplace_back("clear map");
    SetMapObjects({});
}

// Only keeps the callback: the restore counts as done when the test calls pendingRestore. A second
// call replaces a callback still held.
void ListMap::RestoreMap(std::function<void()> callback) {
    calls.emplace_back("restore");
    pendingRestore = std::move(callback);
}

std::shared_ptr<IMapObject> ListGlobalMap::FindMapObject(Id_IMapObject mapId) const {
    for (const auto& object : m_objects) {
        if (object->MapID() == mapId) {
            return object;
        }
    }
    return nullptr;
}

std::shared_ptr<IMapObject> ListGlobalMap::FindMapObject(MapObjectintTypes kind) const {
    const auto* list = FindAllMapObjects(kind);
    return list != nullptr ? list->front() : nullptr;
}

std::shared_ptr<IMapObject> ListGlobalMap::FindMapObject(Id_IMapObjectType typeId) const {
    const auto* list = FindAllMapObjects(typeId);
    return list != nullptr ? list->front() : nullptr;
}

const ListGlobalMap::MapObjects* ListGlobalMap::FindAllMapObjects(MapObjectintTypes kind) const {
    // The index is built on the first lookup, not in the constructor.
    Index();
    const auto found = m_byKind.find(kind);
    return found != m_byKind.end() ? &found->second : nullptr;
}

const ListGlobalMap::MapObjects* ListGlobalMap::FindAllMapObjects(Id_IMapObjectType typeId) const {
    Index();
    const auto found = m_byType.find(typeId.Value());
    return found != m_byType.end() ? &found->second : nullptr;
}

// The indexes must go with the objects: Index() takes a filled m_byKind as up to date and would
// otherwise keep answering with removed objects.
void ListGlobalMap::Clear() {
    m_objects.clear();
    m_byKind.clear();
    m_byType.clear();
    ++clears;
}

void ListGlobalMap::Index() const {
    // Both indexes are filled in one pass, so checking one covers both. Objects must be in the
    // list before the first lookup; later additions are not indexed until Clear has emptied the
    // maps.
    if (!m_byKind.empty() || m_objects.empty()) {
        return;
    }
    for (const auto& object : m_objects) {
        m_byKind[object->MapObjectType()].push_back(object);
        m_byType[object->ObjectTypeID().Value()].push_back(object);
    }
}

void GameManagerTest::SetUp() {
    // Preferences outlive a single test, so they are wiped here and again in TearDown.
    engine::PlayerPrefs::DeleteAll();
    testing::GameContextValues values;
    values.engine = &engine;
    values.platform = &platform;
    testing::StartGameContext(context, std::move(values));
    // The doubles are bound before the city and the manager are asked for below.
    binder().Bind<IClockEnvironment>().ToValue(clock);
    binder().Bind<IServerTransport>().ToValue(transport);
    tasks.BindTo(binder());
    ServerFacadeKeys::Bind(binder()).ToValue(testing::Unowned(endpoints));
    city = binder().GetInstance<IUserCity>();
    manager = &binder().Get<GameManager>();
    viewServices.BindAll(binder());
    // Bound after the view services, so that the interface resolves to this manager whatever
    // BindAll has bound.
    binder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(*manager));
    // The last numbers are level, instance and blocked. Type 100 has levels 1, 2 and 0 at
    // instances 1, 2 and 3; type 101 has a blocked object, 14, ahead of a free one, 15.
    town = std::make_shared<ListMap>(
        BusinessSectorsTypes::Town,
        Objects{Make<Piece>(11, BusinessSectorsTypes::Town, kHouse, 100, 1, 1),
                Make<Piece>(12, BusinessSectorsTypes::Town, kHouse, 100, 2, 2),
                Make<Piece>(13, BusinessSectorsTypes::Town, kHouse, 100, 0, 3),
                Make<Piece>(14, BusinessSectorsTypes::Town, kHouse, 101, 2, 1, true),
                Make<Piece>(15, BusinessSectorsTypes::Town, kHouse, 101, 2, 2)});
    // Object 51 shares kind and type with 52 but has its own class and comes first. Type 200 is
    // missing from the town.
    farm =
        std::make_shared<ListMap>(BusinessSectorsTypes::Farm,
                                  Objects{Make<OtherPiece>(51, BusinessSectorsTypes::Farm, kFactory, 300, 1),
                                          Make<Piece>(52, BusinessSectorsTypes::Farm, kFactory, 300, 2),
                                          Make<Piece>(53, BusinessSectorsTypes::Farm, kHouse, 200, 2)});
    // Kinds and types repeat those of the farm, so the id found tells which map answered.
    global = std::make_shared<ListGlobalMap>(
        Objects{Make<Piece>(1, BusinessSectorsTypes::Global, kFactory, 300, 1),
                Make<Piece>(2, BusinessSectorsTypes::Global, kHouse, 200, 1)});
    city->CityMaps({town, farm});
    city->GlobalCityMap(global);
    // The city is set first because FinishSequence announces the current city.
    manager->CurrentUserCity(city);
    manager->FinishSequence({{BusinessSectorsTypes::Town, town}, {BusinessSectorsTypes::Farm, farm}},
                            {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm});
}

// Log channels, layer names and preferences are shared beyond the fixture, so changes made by one
// test would reach the next.
void GameManagerTest::TearDown() {
    Logging::ActiveChannels(LoggingChannel::None);
    input::LayerMask::ResetNames();
    engine::PlayerPrefs::DeleteAll();
}

void GameManagerTest::ShowSectors() {
    for (auto [sector, map] :
         {std::pair{BusinessSectorsTypes::Town, town}, {BusinessSectorsTypes::Farm, farm}}) {
        auto& mapView = engine.CreateGameObject("map").AddComponent<CityMapView>();
        manager->RegisterMapView(sector, mapView);
        for (const auto& object : map->GetMapObjects()) {
            auto& view = engine.CreateGameObject("object").AddComponent<MapObjectView>();
            mapView.AddMapObjectView(view, object,
                                     {object->MapPosition().intX(), object->MapPosition().intY()});
            // Keyed by the map id at this moment; a later id change does not move the entry.
            views[object->MapID().Value()] = &view;
        }
    }
}

int GameManagerTest::ViewId(const MapObjectView* view) const {
    for (const auto& [id, shown] : views) {
        if (shown == view) {
            return id;
        }
    }
    // Null gives 0 and a view that ShowSectors did not make gives -1, so a stray view cannot pass
    // for none.
    return view == nullptr ? 0 : -1;
}

std::vector<int> GameManagerTest::Ids(const Objects* list) {
    std::vector<int> ids;
    // A null list reads as an empty one, so callers cannot tell the two apart by the result.
    if (list != nullptr) {
        for (const auto& object : *list) {
            ids.push_back(object->MapID().Value());
        }
    }
    return ids;
}

}  // namespace fd::test::game_manager
