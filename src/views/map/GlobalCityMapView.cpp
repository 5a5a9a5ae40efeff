/*
 * Places a view for each global building model that has a scene marker, then keeps those views
 * current through upgrades, repairs and taps. Start subscribes to the signals; the map signal
 * starts a routine that waits for the resources and calls PlaceModel per model. m_globalCityViews
 * is the shared state: placing and upgrading append to it, GetView searches it, the depth sorter
 * reads it through a hook and Clear empties it. Both ways of placing run InitializeView before the
 * final position is set, because the footprint comes from the model.
 */
#include "views/map/GlobalCityMapView.h"

#include <algorithm>
#include <string>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/IsometricDepthSorter.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace {

// The sector as an int, the form in which SectorId().Value() is compared with it.
constexpr int kGlobalSector = static_cast<int>(BusinessSectorsTypes::Global);

}  // namespace

GlobalCityMapView::GlobalCityMapView()
    : GlobalObjectsRotation(engine::Quaternion::Euler(kRotationPitchDegrees, kRotationYawDegrees, 0.0f)) {}

GlobalCityMapView::~GlobalCityMapView() = default;

void GlobalCityMapView::Inject(ioc::Injector& in) {
    in(jGameManager)(jMapObjectsGenerator)(jConstructionController)(jEditModeService)(jBuildingService)(jPlayerExperience)(jQueltAnalytics)(jUpdateWorldSpaceDepth)(jSignalOnInitGlobalCityMap)(jGameResourcesLoadedSignal)(jCityMapViewInitializedSignal)(jSignalOnMapObjectViewTap)(jSignalOnMapObjectUpgradedOnMap)(jSignalOnBuildingRepaired)(jSignalOnMapObjectBuildFinished)(jWorkerPool)(jDispatcher);
}

void GlobalCityMapView::Start() {
    // m_registered keeps a second Start from adding every listener twice. Without a game manager
    // nothing is subscribed, so the view stays idle.
    if (m_registered || !IsRegistered() || jGameManager == nullptr) {
        return;
    }
    m_registered = true;
    jGameManager->RegisterGlobalCityMapView(this);
    m_connections += jSignalOnInitGlobalCityMap->AddListener(
        [this](const std::shared_ptr<IGlobalCityMap>& map) { OnInitGlobalCityMap(map); });
    m_connections +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnMapObjectViewTap(view); });
    m_connections += jSignalOnMapObjectUpgradedOnMap->AddListener(
        [this](const std::shared_ptr<IMapObject>& model) { UpgradeMapObject(model); });
    m_connections += jSignalOnBuildingRepaired->AddListener(
        [this](Id_IMapObjectType typeId, Id_IMapObject mapId) { OnBuildingRepaired(typeId, mapId); });
    // The flag is never set back to false, so a map initialised again later goes straight to
    // placing its views.
    m_connections += jGameResourcesLoadedSignal->AddOnce([this] { m_resourcesLoaded = true; });
}

void GlobalCityMapView::OnDestroy() {
    // The listeners and the sorter's hooks capture this object, so both are dropped before the
    // base class finishes the teardown.
    m_connections.DisconnectAll();
    m_sorter.reset();
    View::OnDestroy();
}

void GlobalCityMapView::OnInitGlobalCityMap(const std::shared_ptr<IGlobalCityMap>& map) {
    m_model = map;
    // An earlier run may still be waiting for the resources. Left alone, it would wake beside the
    // new one and place a second view for each model.
    StopRoutine(m_initialization);
    m_initialization = StartRoutine(InitializeMap());
}

engine::Routine GlobalCityMapView::InitializeMap() {
    engine::WaitUntil loaded([this] { return m_resourcesLoaded; });
    co_await std::move(loaded);
    // The model is read after the wait, not before it.
    if (m_model != nullptr) {
        // A copy: placing a view may change the map's list.
        const auto models = m_model->GetMapObjects();
        for (const std::shared_ptr<IMapObject>& model : models) {
            if (model != nullptr) {
                PlaceModel(model);
            }
        }
    }
    // Sent even when there is no model or no view was placed, so whoever waits for this sector is
    // not held up.
    jCityMapViewInitializedSignal->Dispatch(BusinessSectorsTypes::Global);
    SortDepthObjects();
}

// The first entry wins when a type is listed twice. The pointer goes into GlobalObjectsInitDatas
// and holds only while that vector is unchanged.
const GlobalObjectInitData* GlobalCityMapView::InitDataOf(Id_IMapObjectType typeId) const {
    const auto found = std::find_if(
        GlobalObjectsInitDatas.begin(), GlobalObjectsInitDatas.end(),
        [typeId](const GlobalObjectInitData& data) { return Id_IMapObjectType(data.buildingId) == typeId; });
    return found != GlobalObjectsInitDatas.end() ? &*found : nullptr;
}

void GlobalCityMapView::PlaceModel(const std::shared_ptr<IMapObject>& model) {
    const GlobalObjectInitData* data = InitDataOf(model->ObjectTypeID());
    // Null both for a type without an entry and for an entry whose marker object is gone. Checked
    // before the factory is asked, so no view is taken that could not be placed.
    const engine::GameObject* marker = data != nullptr ? data->worldPosition.Get() : nullptr;
    if (marker == nullptr) {
        return;
    }
    MapObjectView* view = jMapObjectsGenerator->GetMapObjectView(model.get());
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[GlobalCityMapView] Can't find map object view. MapObject: " + model->Id().ToString());
        return;
    }
    // The map plane is the scene's x and z, and the marker's height is dropped: a marker at (12,
    // 3, 40) puts the view at (12, 40).
    const engine::Vector3 position = marker->GetTransform().Position();
    view->GetGameObject().SetParent(&GetGameObject(), false);
    view->WorldSpacePosition({position.x, position.z});
    view->GetTransform().SetRotation(GlobalObjectsRotation);
    view->InitializeView(model);
    // Its box and silhouette follow from the footprint the model gave it, which the depth sort
    // compares: placed again now that it has one.
    view->SetWorldSpacePosition({position.x, position.z});
    // Views of another kind are placed but not listed, so GetView, upgrades and the depth sort do
    // not see them.
    if (dynamic_cast<AGlobalCityBuildingView*>(view) != nullptr) {
        m_globalCityViews.emplace_back(view);
    }
}

AGlobalCityBuildingView* GlobalCityMapView::GetView(Id_IMapObjectType typeId) const {
    for (const auto& entry : m_globalCityViews) {
        // A destroyed view reads as null, and the cast of null is null, so the same test skips
        // dead entries and views of another kind.
        if (auto* view = dynamic_cast<AGlobalCityBuildingView*>(entry.Get());
            view != nullptr && view->ObjectTypeId == typeId) {
            return view;
        }
    }
    return nullptr;
}

AGlobalCityBuildingView* GlobalCityMapView::GetView(Id_IMapObject mapId) const {
    for (const auto& entry : m_globalCityViews) {
        if (auto* view = dynamic_cast<AGlobalCityBuildingView*>(entry.Get());
            view != nullptr && view->MapId() == mapId) {
            return view;
        }
    }
    return nullptr;
}

// Built on first use because the worker pool and the dispatcher arrive by injection, after the
// constructor has run.
IsometricDepthSorter& GlobalCityMapView::Sorter() {
    if (m_sorter == nullptr) {
        IsometricDepthSorter::Hooks hooks;
        hooks.Objects = [this](std::vector<IIsometryObject*>& objects) {
            objects.reserve(m_globalCityViews.size());
            for (const auto& entry : m_globalCityViews) {
                // Destroyed views stay in the list as empty entries, so they are left out here.
                if (MapObjectView* view = entry.Get()) {
                    objects.push_back(view);
                }
            }
        };
        hooks.OnSorted = [this](int depthCounter) { CurrentMaxDepth = static_cast<float>(depthCounter); };
        m_sorter = std::make_unique<IsometricDepthSorter>(std::move(hooks), jWorkerPool, jDispatcher);
    }
    return *m_sorter;
}

// CurrentMaxDepth changes only when the sorter calls OnSorted, so a listener to this signal may
// still read the value of the sort before.
void GlobalCityMapView::SortDepthObjects() {
    Sorter().RequestSort();
    jUpdateWorldSpaceDepth->Dispatch();
}

bool GlobalCityMapView::IsGlobal(const IMapObject& model) const {
    return model.SectorId().Value() == kGlobalSector;
}

void GlobalCityMapView::UpgradeMapObject(const std::shared_ptr<IMapObject>& model) {
    if (model == nullptr || !IsGlobal(*model)) {
        return;
    }
    // The old view is found by the upgraded model's type id, so the swap relies on the type
    // staying the same across levels. With no view on the map there is nothing to replace.
    AGlobalCityBuildingView* old = GetView(model->ObjectTypeID());
    if (old == nullptr) {
        return;
    }
    // Taken before the old view is touched, so a failure below leaves the map as it was.
    MapObjectView* made = jMapObjectsGenerator->GetMapObjectView(model.get());
    auto* next = dynamic_cast<AGlobalCityBuildingView*>(made);
    if (next == nullptr) {
        // Without a view of the new level the old one goes on showing the building.
        FD_LOG_ERROR(LoggingChannel::Debug, "[GlobalCityMapView] No view for the upgraded global building " +
                                                model->Id().ToString() + "; the old view stays.");
        // A view of the wrong kind was still handed out by the factory, so it is given back.
        if (made != nullptr) {
            made->FreeObject();
        }
        return;
    }
    // Position and depth are read while the old view is still intact, ahead of DisposeView.
    const engine::Vector2 position = old->WorldSpacePosition();
    next->Depth = old->Depth;
    // Taken off the list before it is disposed, so neither GetView nor a sort can reach it
    // afterwards. The new view joins at the end: upgrading A in A, B, C leaves B, C, A.
    std::erase_if(m_globalCityViews, [old](const auto& entry) { return entry.Get() == old; });
    old->DisposeView();
    AddMapObjectView(*next, model, position);
    // A view outside the common sort sets its own depth through SortObject. In that case no full
    // sort is requested and UpdateWorldSpaceDepth is not raised.
    if (next->IgnoreDepthSort()) {
        next->SortObject();
    } else {
        SortDepthObjects();
    }
}

void GlobalCityMapView::AddMapObjectView(AGlobalCityBuildingView& view,
                                         const std::shared_ptr<IMapObject>& model,
                                         engine::Vector2 worldSpacePosition) {
    // The model comes first, so the footprint is known and one SetWorldSpacePosition is enough,
    // where PlaceModel needs two.
    view.InitializeView(model);
    view.GetGameObject().SetParent(&GetGameObject(), false);
    view.GetTransform().SetRotation(GlobalObjectsRotation);
    view.SetWorldSpacePosition(worldSpacePosition);
    m_globalCityViews.emplace_back(&view);
}

// The building is looked up by type alone; the map id plays no part.
void GlobalCityMapView::OnBuildingRepaired(Id_IMapObjectType typeId, Id_IMapObject /*mapId*/) {
    AGlobalCityBuildingView* view = GetView(typeId);
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (model == nullptr) {
        // Only a global building's view holds the model whose construction reward is granted.
        FD_LOG_WARNING(LoggingChannel::Debug, "[GlobalCityMapView] A repair of type " +
                                                  std::to_string(typeId.Value()) +
                                                  " has no global view; no reward is granted.");
        return;
    }
    // The same amount goes to the player and to analytics. The finished signal follows once the
    // experience is added, and the view is told last.
    const int experience = jBuildingService->GetBuildingConstructionReward(model->Id());
    jPlayerExperience->AddExperience(experience, true, false);
    jQueltAnalytics->OnExperienceUpdate(AwardSourcePlace::BuildingRepaired, experience);
    jSignalOnMapObjectBuildFinished->Dispatch(model);
    view->OnMapObjectBuildingRepaired();
}

void GlobalCityMapView::OnMapObjectViewTap(MapObjectView* view) {
    if (view == nullptr || jConstructionController->IsBuildModeEnabled() ||
        jEditModeService->IsEditModeEnable()) {
        return;
    }
    const std::shared_ptr<IMapObjectViewModel> model = view->Model();
    // Taps on views of other sectors end here, as do those on a view that has no model yet.
    if (model == nullptr || model->SectorId().Value() != kGlobalSector) {
        return;
    }
    view->OnMapObjectViewTap();
}

void GlobalCityMapView::Clear() {
    // Stopped first, since a routine still waiting would otherwise fill the map again after it was
    // cleared. The model and the listeners stay, so a new map signal can place views anew.
    StopRoutine(m_initialization);
    m_initialization = {};
    // The list is moved out before any view is freed, so a call that comes back here from
    // FreeObject meets an empty list and cannot change the one being walked.
    std::vector<engine::ObjectRef<MapObjectView>> views = std::move(m_globalCityViews);
    m_globalCityViews.clear();
    for (const auto& entry : views) {
        if (MapObjectView* view = entry.Get()) {
            view->FreeObject();
        }
    }
}

}  // namespace fd
