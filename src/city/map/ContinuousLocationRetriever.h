#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "city/map/IContinuousLocationRetriever.h"
#include "platform/engine/Vector2Int.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class IGameLoadingModel;
class IMapObject;
class IMapObjectPlacementService;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectMoved;
class SignalOnMapObjectRemoved;
class SignalOnSubSectorStartedUnlocking;

// The key of one cached search. Besides the footprint, the sector and the kind of start it holds
// the building type id and catalogue key of the search data (none for a bare size), because the
// sector's areas and the merge test make the answer depend on them.
struct SearchLocation {
    using SearchType = IContinuousLocationRetriever::SearchType;

    engine::Vector2Int Dimensions{1, 1};
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
    SearchType Type = SearchType::Camera;
    int ObjectTypeId = SearchData::kNoId;
    MapObjectId Key;

    static SearchLocation FromSearchData(const SearchData& searchData, SearchType type);
    // The object's footprint truncated to whole cells and its sector; with the object's type id
    // and catalogue key.
    static SearchLocation FromMapObjectByCamera(IMapObject& mapObject);
    static SearchLocation FromMapObjectFirst(IMapObject& mapObject);

    // Same footprint and sector, whatever the building and the kind of start.
    bool SameSizeAndSector(const SearchLocation& other) const {
        return Dimensions == other.Dimensions && Sector == other.Sector;
    }
    friend bool operator==(const SearchLocation&, const SearchLocation&) = default;
};

// One cached search.
struct SearchForAResultTask {
    SearchData Data;
    engine::Vector2Int StartPosition;
    bool InProgress = false;
    std::optional<engine::Vector2Int> Result;
    // Run, in order, when the search in progress ends.
    std::vector<std::function<void()>> Waiters;

    bool HasFreePosition() const { return Result.has_value(); }
};

// See IContinuousLocationRetriever. The searches run through the placement search's asynchronous
// calls, which answer on the main thread; `InProgress` is the only guard between an enqueue and a
// refresh of the same key. Enqueues made before the game is ready wait, frame by frame, until it
// is. Map events are heard only while the game is ready. Main thread only.
class ContinuousLocationRetriever final : public IContinuousLocationRetriever, public IGameService {
public:
    using SearchType = IContinuousLocationRetriever::SearchType;

    ContinuousLocationRetriever() = default;
    ~ContinuousLocationRetriever() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition, const SearchData& searchData,
                                              bool removeExistingTask, SearchType type,
                                              CellCallback callback) override;
    void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition, const SearchData& searchData,
                                              SearchType type, CellCallback callback) override;
    signals::Signal<>& OnFreeLocationsChanged() override { return m_onFreeLocationsChanged; }

    // The cached searches, in the order they were made.
    const std::vector<std::pair<SearchLocation, std::shared_ptr<SearchForAResultTask>>>& Tasks() const {
        return m_tasks;
    }
    bool ListenersActive() const { return m_buildFinished.IsConnected() || m_removed.IsConnected(); }

    IMapObjectPlacementService* jPlacementService = nullptr;                          // not owned
    IGameLoadingModel* jGameLoadingModel = nullptr;                                   // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;                                       // not owned
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;        // not owned
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;                    // not owned
    SignalOnSubSectorStartedUnlocking* jSignalOnSubSectorStartedUnlocking = nullptr;  // not owned
    SignalOnMapObjectMoved* jSignalOnMapObjectMoved = nullptr;                        // not owned

private:
    enum class Removal { IfFound, Never, Always };
    struct Request {
        engine::Vector2Int start;
        SearchData data;
        Removal removal = Removal::Never;
        SearchType type = SearchType::Camera;
        CellCallback callback;
    };
    using TaskPtr = std::shared_ptr<SearchForAResultTask>;

    void Enqueue(Request request);
    bool IsGameReady() const;
    void WaitForGameReady();
    void ReleaseReadyWaiters();
    void Proceed(Request request);
    TaskPtr FindTask(const SearchLocation& key) const;
    bool IsCached(const TaskPtr& task) const;
    void RemoveTask(const TaskPtr& task);
    void FindPosition(const TaskPtr& task, SearchType type);
    static void AwaitTask(const TaskPtr& task, std::function<void()> then);
    void UpdateEnqueuePosition(const TaskPtr& task, SearchType type, bool wasACellFreed);
    // Refreshes every cached Camera search of the object's footprint and sector.
    void UpdateForMapObject(IMapObject& mapObject, bool wasACellFreed);

    void OnLoadingState(int state);
    void AddListeners();
    void RemoveListeners();

    std::vector<std::pair<SearchLocation, TaskPtr>> m_tasks;
    std::vector<Request> m_waitingForReady;
    signals::Signal<> m_onFreeLocationsChanged;
    rx::SerialDisposable m_loadingState;
    rx::SerialDisposable m_readyWait;
    signals::ScopedConnection m_buildFinished;
    signals::ScopedConnection m_removed;
    signals::ScopedConnection m_subSectorUnlocking;
    signals::ScopedConnection m_moved;
    // Answers of the placement search that arrive after the service is gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
