/*
 * Hands out clones of registered map object models, and the views that draw them, from pools kept
 * per template. AddObjectModel registers a prototype together with its model pool, and
 * GetMapObjectModel pops clones from that pool. A view request first turns the model's id into a
 * visual id through the art data of the registered prototype, then finds or builds the view pool
 * of that visual id, takes an instance and injects it. So views need both Inject and a registered
 * prototype, while the model half works without the binder. Clear empties both halves.
 */
#include "views/map/VantorMapObjectsGenerator.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/logging/Logging.h"
#include "core/pools/MObjectsPull.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/MapObjectModelsPull.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// Pools and prototypes are many: room for a catalogue without regrowing.
constexpr std::size_t kInitialCapacity = 300;
// City halls show at most this visual level.
constexpr int kCityHallMaxVisualLevel = 3;

}  // namespace

VantorMapObjectsGenerator::VantorMapObjectsGenerator() {
    ResetContainers();
}

// The containers go without destroying a pooled instance: the scene owns them, and the view pools
// tell their clones out of the pool that they are gone.
VantorMapObjectsGenerator::~VantorMapObjectsGenerator() = default;

// Starts from empty containers: prototypes registered before this call are dropped, so
// AddObjectModel has to come after it.
void VantorMapObjectsGenerator::Inject(ioc::Injector& in) {
    m_binder = &in.Binder();
    ResetContainers();
}

// Unlike Clear, this does not call ClearPull on the pools it drops. The model prototypes get no
// reserve because they live in a std::map, which allocates node by node.
void VantorMapObjectsGenerator::ResetContainers() {
    m_objectModelsPrototypes.clear();
    m_objectModelsPulls.clear();
    m_objectModelsPulls.reserve(kInitialCapacity);
    m_objectViewsPrototypes.clear();
    m_objectViewsPrototypes.reserve(kInitialCapacity);
    m_objectViewsPulls.clear();
    m_objectViewsPulls.reserve(kInitialCapacity);
}

// A linear scan in the order of adding. Prototypes with different keys can share a type id and
// level; the pool added first then answers for all of them. The pointer stays valid while the list
// holds that pool, even if the list regrows, since the list stores shared pointers.
MapObjectModelsPull* VantorMapObjectsGenerator::FindModelPull(Id_IMapObjectType id, int level) const {
    for (const auto& [typeId, pull] : m_objectModelsPulls) {
        if (typeId == id && pull->Level() == level) {
            return pull.get();
        }
    }
    return nullptr;
}

// Expects the exact level: there is no fallback to a lower one. With levels 1 and 2 registered, a
// request for 3 logs an error and returns null, so callers have to check the result.
std::shared_ptr<IMapObject> VantorMapObjectsGenerator::GetMapObjectModel(Id_IMapObjectType id, int level) {
    MapObjectModelsPull* pull = FindModelPull(id, level);
    if (pull == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "MapObject with id:" + id.ToString() +
                                              " and level:" + std::to_string(level) + " was not found!");
        return nullptr;
    }
    return pull->Pop();
}

void VantorMapObjectsGenerator::AddObjectModel(std::shared_ptr<IMapObject> prototype) {
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[MapObjectsGenerator] A missing prototype was not added.");
        return;
    }
    const MapObjectId key = prototype->Id();
    if (m_objectModelsPrototypes.contains(key)) {
        FD_LOG_ERROR(LoggingChannel::Map, "WRONG CONFIG! A second prototype of " + key.ToString() +
                                              " is left out; the first one stays.");
        return;
    }
    // The pool is built completely before either container is touched, so an exception here leaves
    // no half-registered prototype.
    auto pull = std::make_shared<MapObjectModelsPull>();
    // FindModelPull compares this level, so without it the pool would not be found under the
    // prototype's level.
    pull->Level(prototype->Level());
    pull->InstanitePull(prototype, 0);
    // Read before the next line moves `prototype` away and leaves it null.
    const Id_IMapObjectType typeId = prototype->ObjectTypeID();
    m_objectModelsPrototypes.emplace(key, std::move(prototype));
    m_objectModelsPulls.emplace_back(typeId, std::move(pull));
}

// The highest level among the registered prototypes that match the building in both map object
// type and type id, or 0 when none does. The first match seeds the maximum with its own level: for
// levels 2, 5 and 3 it goes 2, 5, 5 and returns 5.
int VantorMapObjectsGenerator::GetMaxLevel(const IMapBuilding& building) {
    std::optional<int> maxLevel;
    for (const auto& [key, prototype] : m_objectModelsPrototypes) {
        if (prototype->MapObjectType() == building.MapObjectType() &&
            prototype->ObjectTypeID() == building.ObjectTypeID()) {
            maxLevel = std::max(maxLevel.value_or(prototype->Level()), prototype->Level());
        }
    }
    return maxLevel.value_or(0);
}

// Drops every prototype and pool, models first and then views. Pointers got earlier from
// FindViewPull or FindModelPull dangle afterwards, and models have to be added again before views
// can be requested.
void VantorMapObjectsGenerator::Clear() {
    m_objectModelsPrototypes.clear();
    // Moved to a local so that the member is already empty while ClearPull runs on each pool. The
    // clear() that follows gives the moved-from vector a known state before it is reused.
    ModelPulls pulls = std::move(m_objectModelsPulls);
    m_objectModelsPulls.clear();
    m_objectModelsPulls.reserve(kInitialCapacity);
    for (const auto& entry : pulls) {
        entry.second->ClearPull();
    }
    // Taken out first, so that a clone destroyed here that asks the factory for anything finds it
    // empty rather than half cleared. The templates stay alive until their pools are gone.
    ViewPrototypes viewPrototypes = std::move(m_objectViewsPrototypes);
    // Declared after viewPrototypes, so it is also destroyed before it if an exception leaves this
    // function early.
    ViewPulls viewPulls = std::move(m_objectViewsPulls);
    m_objectViewsPrototypes.clear();
    m_objectViewsPrototypes.reserve(kInitialCapacity);
    m_objectViewsPulls.clear();
    m_objectViewsPulls.reserve(kInitialCapacity);
    for (const auto& [typeId, list] : viewPulls) {
        for (const ViewPull& pull : list) {
            pull.Pull->ClearPull();
        }
    }
    // Destroys the pools here, while viewPrototypes still holds the templates they clone from.
    viewPulls.clear();
}

// Null when the model is null, the binder is missing or no pool can supply a view. The pool is
// chosen by the visual id; the model's own id only serves the error log.
MapObjectView* VantorMapObjectsGenerator::GetMapObjectView(IMapObject* mapObject) {
    if (mapObject == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[VantorMapObjectsGenerator] No view for a missing model.");
        return nullptr;
    }
    if (m_binder == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[VantorMapObjectsGenerator] No view: the factory was not injected by a context.");
        return nullptr;
    }
    const MapObjectId visualId = CalculateBuildingVisualStyleLevel(mapObject);
    MapObjectView* view = GetViewInstance(mapObject->Id(), visualId);
    if (view != nullptr) {
        // Done for a reused view as well as a new one, so an injection has to be repeatable on the
        // same view.
        m_binder->InjectInto<MapObjectView>(*view);
    }
    return view;
}

// Runs the callback before returning, not later, and passes it null when there is no view.
void VantorMapObjectsGenerator::GetMapObjectView(IMapObject* mapObject,
                                                 const std::function<void(MapObjectView*)>& callback) {
    if (!callback) {
        return;
    }
    callback(GetMapObjectView(mapObject));
}

// The map narrows by type id, the loop by level and art id. The returned pointer survives growth
// of the list because each entry holds its pool through a unique_ptr.
MObjectsPull* VantorMapObjectsGenerator::FindViewPull(const MapObjectId& visualId) const {
    const auto found = m_objectViewsPulls.find(visualId.Id);
    if (found == m_objectViewsPulls.end()) {
        return nullptr;
    }
    for (const ViewPull& pull : found->second) {
        if (pull.Pull->Level() == visualId.Level && pull.ArtId == visualId.ArtId) {
            return pull.Pull.get();
        }
    }
    return nullptr;
}

// Finds the pool or makes it on demand. A failed attempt is not remembered, so the next request
// for the same visual id tries again.
MapObjectView* VantorMapObjectsGenerator::GetViewInstance(const MapObjectId& modelId,
                                                          const MapObjectId& visualId) {
    MObjectsPull* pull = FindViewPull(visualId);
    if (pull == nullptr) {
        if (CreateNewViewPool(visualId, 0)) {
            // CreateNewViewPool only reports success, so the new pool is looked up once more.
            pull = FindViewPull(visualId);
        } else {
            FD_LOG_ERROR(LoggingChannel::Debug, "Can't find MapObjectView for id: " + modelId.ToString());
            // The fallback pool is used only if it exists already; nothing here creates it.
            // Without one the request ends in null.
            pull = FindViewPull(MapObjectId{});
        }
        if (pull == nullptr) {
            return nullptr;
        }
    }
    IPullableObject* instance = pull->GetInstance();
    auto* view = engine::CachedDynamicCast<MapObjectView>(instance);
    if (view == nullptr && instance != nullptr) {
        // Not a view: back to its pool, so that nothing is left active and unowned.
        instance->FreeObject();
    }
    return view;
}

// The whole body sits in the try block, so a std::exception thrown by the binder, the resources
// manager, the error report or the pool becomes a log line and false instead of reaching the view
// request.
bool VantorMapObjectsGenerator::CreateNewViewPool(const MapObjectId& visualId, int preInstancesCount) {
    try {
        if (m_resourcesManager == nullptr) {
            if (m_binder == nullptr) {
                FD_LOG_ERROR(
                    LoggingChannel::Debug,
                    "[VantorMapObjectsGenerator] No view pool: the factory was not injected by a context.");
                return false;
            }
            // Kept for later calls, so the binder is asked once.
            m_resourcesManager = &m_binder->Get<IResourcesManager>();
        }
        std::shared_ptr<const MapObjectView> prefab = m_resourcesManager->GetBuildingPrefab(visualId);
        if (prefab == nullptr) {
            const std::string message = "Building prefab missing. Id: " + std::to_string(visualId.Id) + "[" +
                                        std::to_string(visualId.ArtId) +
                                        "] Level: " + std::to_string(visualId.Level);
            FD_LOG_ERROR(LoggingChannel::Debug, message);
            ReportMissingTemplate(message);
            return false;
        }
        auto pull = std::make_unique<MObjectsPull>();
        // FindViewPull matches on this level; the art id is stored beside the pool in ViewPull.
        pull->Level(visualId.Level);
        // The pool clones the template and never changes it: cloning reads the template only.
        pull->InstanitePull(const_cast<MapObjectView*>(prefab.get()), preInstancesCount);
        // Stored only after the pool was filled, so a throw while cloning registers nothing. The
        // template goes in before its pool, so a pool that can be found has its template kept
        // alive.
        m_objectViewsPrototypes.emplace_back(Id_IMapObjectType(visualId.Id), std::move(prefab));
        m_objectViewsPulls[visualId.Id].push_back(ViewPull{visualId.ArtId, std::move(pull)});
        return true;
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[VantorMapObjectsGenerator] The view pool of " +
                                                visualId.ToString() + " was not made: " + error.what());
        return false;
    }
}

// Needs the binder and does not check it: its caller gets here only with a resources manager,
// which came from that binder.
void VantorMapObjectsGenerator::ReportMissingTemplate(const std::string& message) {
    if (m_queltAnalytics == nullptr) {
        m_queltAnalytics = &m_binder->Get<IQueltAnalytics>();
    }
    m_queltAnalytics->SendRequestError(kErrorSource, nullptr, message);
    if (m_popupManager == nullptr) {
        m_popupManager = &m_binder->Get<IPopupManager>();
    }
    if (m_signalReloadApplication == nullptr) {
        m_signalReloadApplication = &m_binder->Get<SignalReloadApplication>();
    }
    // The popup's callback captures the signal rather than `this`, so it does not depend on the
    // factory still existing when the player presses reload. The signal itself has to live that
    // long.
    SignalReloadApplication* reload = m_signalReloadApplication;
    m_popupManager->Show(std::make_shared<NetworkErrorPopupSettings>(kErrorSource, kErrorMessageKey, nullptr,
                                                                     [reload] { reload->Dispatch(); }),
                         {});
}

void VantorMapObjectsGenerator::RemoveObjectModel(const std::shared_ptr<IMapObject>& prototype) {
    if (prototype == nullptr) {
        return;
    }
    const auto found = m_objectModelsPrototypes.find(prototype->Id());
    // Compares the object and not only the key, so another prototype with an equal key cannot
    // remove the registered one.
    if (found == m_objectModelsPrototypes.end() || found->second != prototype) {
        return;
    }
    m_objectModelsPrototypes.erase(found);
    const Id_IMapObjectType typeId = prototype->ObjectTypeID();
    const int level = prototype->Level();
    std::erase_if(m_objectModelsPulls,
                  [&](const auto& entry) { return entry.first == typeId && entry.second->Level() == level; });
}

MapObjectId VantorMapObjectsGenerator::CalculateBuildingVisualStyleLevel(IMapObject* mapObject) {
    if (mapObject == nullptr) {
        return {};
    }
    return CalculateBuildingVisualStyleLevel(mapObject->Id());
}

// Turns a model id into the id of the template that draws it. An unregistered id gives a default
// MapObjectId. Otherwise the type id stays, and level and art id come from the prototype's art
// data. Id 7, level 5, art 2 with art level 4 gives 7, 4, 2; for a city hall the cap makes it 7,
// 3, 2.
MapObjectId VantorMapObjectsGenerator::CalculateBuildingVisualStyleLevel(const MapObjectId& id) {
    const auto found = m_objectModelsPrototypes.find(id);
    if (found == m_objectModelsPrototypes.end()) {
        return {};
    }
    const IMapObject& prototype = *found->second;
    int level = id.Level;
    int artId = id.ArtId;
    if (const std::shared_ptr<const ArtLevelData> art = prototype.Art()) {
        // The lookup matched the whole key, art id included, so a difference here is between the
        // prototype's key and its own art data. The art data wins.
        if (id.ArtId != art->ArtId) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "[CalculateBuildingVisualStyleLevel] Possible wrong art id for " + id.ToString() +
                               ". Old ArtId: " + std::to_string(id.ArtId) +
                               ", New ArtId: " + std::to_string(art->ArtId));
        }
        level = art->ArtLevel;
        artId = art->ArtId;
    } else {
        // Without art data the level and art id of the request stay in use, and the type rules
        // below still apply to them.
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[CalculateBuildingVisualStyleLevel] No Art Object found in " + id.ToString());
    }
    switch (prototype.MapObjectType()) {
        case MapObjectintTypes::CityHall: level = std::min(level, kCityHallMaxVisualLevel); break;
        case MapObjectintTypes::None:
            FD_LOG_ERROR(LoggingChannel::Debug, "Invalid Map Object Type for " + id.ToString());
            level = 0;
            break;
        default: break;
    }
    return MapObjectId{id.Id, level, artId};
}

}  // namespace fd
