/*
 * Finds free building cells for callers and caches each search, so that requests with the same key
 * share one answer. A request waits until the game is ready, then joins the cached search for its
 * key or starts one through the placement service, and its callback runs when that search ends.
 * While the game is ready, map signals refresh or drop cached searches, and
 * m_onFreeLocationsChanged tells listeners when to ask again. Callbacks can run inside the call
 * that caused them and may change m_tasks, so loops that trigger them walk a copy. Lambdas handed
 * to searches share m_alive and test it before they touch the service.
 */
#include "city/map/ContinuousLocationRetriever.h"

#include <algorithm>

#include "city/map/CitySectors.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "views/map/MapViewSignals.h"

namespace fd {

namespace {

// UpdateForMapObject compares only the footprint and sector of such a key; the type, type id and
// catalogue key count only in a full comparison, as in FindTask.
SearchLocation FromMapObject(IMapObject& mapObject, SearchLocation::SearchType type) {
    SearchLocation key;
    const Vector2F size = mapObject.Dimensions();
    key.Dimensions = engine::Vector2Int{size.intX(), size.intY()};
    key.Sector = static_cast<BusinessSectorsTypes>(mapObject.SectorId().Value());
    key.Type = type;
    key.ObjectTypeId = mapObject.ObjectTypeID().Value();
    key.Key = mapObject.Id();
    return key;
}

}  // namespace

// The start position is not part of the key, so two requests that differ only in their start share
// one search. Two 2x2 buildings in Town with type ids 5 and 7 get a search each.
SearchLocation SearchLocation::FromSearchData(const SearchData& searchData, SearchType type) {
    SearchLocation key;
    key.Dimensions = searchData.BuildingDimension;
    key.Sector = searchData.BusinessSector;
    key.Type = type;
    key.ObjectTypeId = searchData.ObjectTypeId;
    key.Key = searchData.MapObjectId;
    return key;
}

SearchLocation SearchLocation::FromMapObjectByCamera(IMapObject& mapObject) {
    return FromMapObject(mapObject, SearchType::Camera);
}

SearchLocation SearchLocation::FromMapObjectFirst(IMapObject& mapObject) {
    return FromMapObject(mapObject, SearchType::First);
}

// Pending lambdas hold their own reference to the flag, so it outlives the service and they can
// still read false from it.
ContinuousLocationRetriever::~ContinuousLocationRetriever() {
    *m_alive = false;
}

void ContinuousLocationRetriever::Inject(ioc::Injector& in) {
    in(jPlacementService)(jGameLoadingModel)(jFrameHooks)(jSignalOnMapObjectBuildFinished)(jSignalOnMapObjectRemoved)(jSignalOnSubSectorStartedUnlocking)(jSignalOnMapObjectMoved);
}

void ContinuousLocationRetriever::Init() {
    m_loadingState.Set(jGameLoadingModel->LoadingState().AsObservable().Subscribe(
        [this](const GameLoadingState& state) { OnLoadingState(static_cast<int>(state)); }));
}

void ContinuousLocationRetriever::Dispose() {
    // The state subscription goes first, so that no later state change can connect the listeners
    // again. The cached searches are kept.
    m_loadingState.Set(rx::Disposable());
    RemoveListeners();
}

// Any state other than GameReady disconnects the map listeners; the cached searches stay as they
// are.
void ContinuousLocationRetriever::OnLoadingState(int state) {
    if (static_cast<GameLoadingState>(state) == GameLoadingState::GameReady) {
        AddListeners();
    } else {
        RemoveListeners();
    }
}

void ContinuousLocationRetriever::AddListeners() {
    // Each connection is tested on its own, so a repeated GameReady does not add a second
    // listener.
    if (!m_buildFinished.IsConnected()) {
        m_buildFinished = jSignalOnMapObjectBuildFinished->AddListener(
            [this](const std::shared_ptr<IMapObject>& mapObject) {
                if (mapObject != nullptr) {
                    // A finished building takes cells, hence false: only searches that hold a
                    // position can be out of date and are run again.
                    UpdateForMapObject(*mapObject, false);
                }
            });
    }
    if (!m_removed.IsConnected()) {
        m_removed =
            jSignalOnMapObjectRemoved->AddListener([this](const std::shared_ptr<IMapObject>& mapObject) {
                // Objects with sector id 0 are ignored on removal; they free no cell for any
                // search.
                if (mapObject == nullptr || mapObject->SectorId().Value() == 0) {
                    return;
                }
                UpdateForMapObject(*mapObject, true);
            });
    }
    if (!m_subSectorUnlocking.IsConnected()) {
        m_subSectorUnlocking = jSignalOnSubSectorStartedUnlocking->AddListener(
            [this](const std::vector<std::shared_ptr<CityLockedSector>>& sectors) {
                // Refreshes may drop or add keys: walk a copy.
                const auto tasks = m_tasks;
                for (const auto& [key, task] : tasks) {
                    for (const auto& sector : sectors) {
                        if (sector != nullptr &&
                            sector->BusinessSectorId.Value() == static_cast<int>(key.Sector)) {
                            // Reaches both Camera and First searches, unlike the refresh for a
                            // single object. If two of the sectors share a business sector, the
                            // task is refreshed twice; the second refresh waits for the first and
                            // searches again only if there is still no cell.
                            UpdateEnqueuePosition(task, key.Type, true);
                        }
                    }
                }
            });
    }
    if (!m_moved.IsConnected()) {
        m_moved = jSignalOnMapObjectMoved->AddListener(
            [this](engine::Vector2Int, engine::Vector2Int newPosition, const std::shared_ptr<IMapObject>&) {
                // The moved object now stands on this cell, so a search that answered with it is
                // stale and is dropped; the next request searches afresh. A search without a
                // result never matches, because an empty optional is not equal to a cell.
                const auto found = std::find_if(
                    m_tasks.begin(), m_tasks.end(),
                    [newPosition](const auto& entry) { return entry.second->Result == newPosition; });
                if (found != m_tasks.end()) {
                    m_tasks.erase(found);
                }
            });
    }
}

void ContinuousLocationRetriever::RemoveListeners() {
    m_buildFinished.Disconnect();
    m_removed.Disconnect();
    m_subSectorUnlocking.Disconnect();
    m_moved.Disconnect();
}

void ContinuousLocationRetriever::EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition,
                                                                       const SearchData& searchData,
                                                                       bool removeExistingTask,
                                                                       SearchType type,
                                                                       CellCallback callback) {
    // With the flag set, a search that found a cell is dropped once it has answered, but one that
    // found none stays cached, so the same question is not searched again until a refresh.
    Enqueue({startPosition, searchData, removeExistingTask ? Removal::IfFound : Removal::Never, type,
             std::move(callback)});
}

void ContinuousLocationRetriever::EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition,
                                                                       const SearchData& searchData,
                                                                       SearchType type,
                                                                       CellCallback callback) {
    // This overload drops the search after its answer whether or not it found a cell, so nothing
    // is left cached for the next request.
    Enqueue({startPosition, searchData, Removal::Always, type, std::move(callback)});
}

void ContinuousLocationRetriever::Enqueue(Request request) {
    if (IsGameReady()) {
        Proceed(std::move(request));
        return;
    }
    m_waitingForReady.push_back(std::move(request));
    WaitForGameReady();
}

bool ContinuousLocationRetriever::IsGameReady() const {
    return jGameLoadingModel->LoadingState().Value() == GameLoadingState::GameReady;
}

void ContinuousLocationRetriever::WaitForGameReady() {
    // Setting the serial disposable replaces the earlier subscription, so however many requests
    // are waiting, one frame watcher serves them all.
    m_readyWait.Set(rx::FrameScheduler(*jFrameHooks).EveryUpdate([this](double) {
        if (IsGameReady()) {
            ReleaseReadyWaiters();
        }
    }));
}

void ContinuousLocationRetriever::ReleaseReadyWaiters() {
    // Stops the frame watcher before any request runs; if a callback enqueues while the game is
    // not ready, the new watcher is then not cancelled by this line.
    m_readyWait.Set(rx::Disposable());
    // The list is moved out because a callback run by Proceed may enqueue again, and adding to a
    // vector while walking it would invalidate the loop.
    std::vector<Request> ready = std::move(m_waitingForReady);
    m_waitingForReady.clear();
    for (Request& request : ready) {
        Proceed(std::move(request));
    }
}

void ContinuousLocationRetriever::Proceed(Request request) {
    const SearchLocation key = SearchLocation::FromSearchData(request.data, request.type);
    TaskPtr task = FindTask(key);
    // Only the first request under a key sets the start position and data. Later ones reuse them
    // and get that search's answer, even if they asked from another start.
    if (task == nullptr) {
        task = std::make_shared<SearchForAResultTask>();
        task->Data = request.data;
        task->StartPosition = request.start;
        // Cached before the search starts, so a request made from inside its answer finds this
        // task.
        m_tasks.emplace_back(key, task);
        FindPosition(task, request.type);
    }
    auto alive = m_alive;
    // A search holds its waiters: they hold it weakly.
    AwaitTask(task, [this, alive, weak = std::weak_ptr<SearchForAResultTask>(task), removal = request.removal,
                     callback = std::move(request.callback)] {
        // Keeps the task alive to the end of this lambda, so Result can still be read after
        // RemoveTask has erased the cache entry.
        const TaskPtr search = weak.lock();
        if (!*alive || search == nullptr) {
            return;
        }
        if (removal == Removal::Always || (removal == Removal::IfFound && search->HasFreePosition())) {
            // Only this search: another caller may have made a new one under the key meanwhile.
            RemoveTask(search);
        }
        if (callback) {
            callback(search->Result);
        }
    });
}

ContinuousLocationRetriever::TaskPtr ContinuousLocationRetriever::FindTask(const SearchLocation& key) const {
    const auto found = std::find_if(m_tasks.begin(), m_tasks.end(),
                                    [&key](const auto& entry) { return entry.first == key; });
    return found == m_tasks.end() ? nullptr : found->second;
}

// Compares the task pointer, not the key: a newer search under the same key does not count as this
// one.
bool ContinuousLocationRetriever::IsCached(const TaskPtr& task) const {
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&task](const auto& entry) { return entry.second == task; });
}

void ContinuousLocationRetriever::RemoveTask(const TaskPtr& task) {
    // Does nothing if the task has already gone, as when two callers share a search and the first
    // to be answered removes it.
    std::erase_if(m_tasks, [&task](const auto& entry) { return entry.second == task; });
}

void ContinuousLocationRetriever::FindPosition(const TaskPtr& task, SearchType type) {
    // Other types start no search: InProgress stays false, so AwaitTask answers at once with the
    // result the task already has.
    if (type != SearchType::Camera && type != SearchType::First) {
        return;
    }
    // Set before the call to the service: if the answer came inside that call, setting it
    // afterwards would leave the task in progress for good.
    task->InProgress = true;
    auto alive = m_alive;
    auto done = [alive, task](std::optional<engine::Vector2Int> cell) {
        if (!*alive) {
            return;
        }
        // The result and flag are settled before the waiters run, because they read Result and may
        // start a new search on this task.
        task->Result = cell;
        task->InProgress = false;
        // Moved out first, since a waiter may queue another on the same task; that one then waits
        // for the next search instead of changing the list being walked.
        std::vector<std::function<void()>> waiters = std::move(task->Waiters);
        task->Waiters.clear();
        for (const auto& waiter : waiters) {
            waiter();
        }
    };
    if (type == SearchType::Camera) {
        jPlacementService->GetConstructableCameraPositionAsync(task->StartPosition, task->Data, {},
                                                               std::move(done));
    } else {
        jPlacementService->GetFirstConstructablePositionAsync(task->StartPosition, task->Data, {},
                                                              std::move(done));
    }
}

// Without a search in progress the step runs at once, inside the caller's own call, so a cached
// answer can reach a callback before the enqueue returns.
void ContinuousLocationRetriever::AwaitTask(const TaskPtr& task, std::function<void()> then) {
    if (task->InProgress) {
        task->Waiters.push_back(std::move(then));
    } else {
        then();
    }
}

void ContinuousLocationRetriever::UpdateEnqueuePosition(const TaskPtr& task, SearchType type,
                                                        bool wasACellFreed) {
    // No cached search is affected, but listeners are still told that the free cells may have
    // changed.
    if (task == nullptr) {
        m_onFreeLocationsChanged.Dispatch();
        return;
    }
    auto alive = m_alive;
    // Waits for a running search first, so the test below sees its final result and two searches
    // never overlap on one task.
    AwaitTask(task, [this, alive, weak = std::weak_ptr<SearchForAResultTask>(task), type, wasACellFreed] {
        const TaskPtr search = weak.lock();
        if (!*alive || search == nullptr) {
            return;
        }
        // A freed cell cannot spoil a position already found, and a taken cell cannot help a
        // search that found none. So freed with a position (true == true) or taken without one
        // (false == false) needs no new search; the mixed cases do.
        const bool unchanged = wasACellFreed == search->HasFreePosition();
        // A search dropped meanwhile has no callers left to serve.
        if (unchanged || !IsCached(search)) {
            m_onFreeLocationsChanged.Dispatch();
            return;
        }
        // Searches again from the task's stored start and data. The old Result stays readable
        // until the new answer replaces it.
        FindPosition(search, type);
        // Queued after the search has started, so the signal is sent only once the new result is
        // in place.
        AwaitTask(search, [this, alive] {
            if (*alive) {
                m_onFreeLocationsChanged.Dispatch();
            }
        });
    });
}

void ContinuousLocationRetriever::UpdateForMapObject(IMapObject& mapObject, bool wasACellFreed) {
    const SearchLocation changed = SearchLocation::FromMapObjectByCamera(mapObject);
    // Gathered first, because a refresh may dispatch the signal at once and a listener that
    // enqueues could change m_tasks during the loop. The shared pointers also keep the tasks alive
    // if they are dropped meanwhile.
    std::vector<TaskPtr> matching;
    for (const auto& [key, task] : m_tasks) {
        if (key.Type == SearchType::Camera && key.SameSizeAndSector(changed)) {
            matching.push_back(task);
        }
    }
    if (matching.empty()) {
        // Sends the signal once. With matches, each refreshed search sends its own, so three
        // matching searches lead to three signals.
        UpdateEnqueuePosition(nullptr, SearchType::Camera, wasACellFreed);
        return;
    }
    for (const TaskPtr& task : matching) {
        UpdateEnqueuePosition(task, SearchType::Camera, wasACellFreed);
    }
}

}  // namespace fd
