#pragma once

#include <functional>
#include <optional>

#include "contracts/city/map/SearchData.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"

namespace fd {

// Tells many callers at once where an object of a given size could be built in a sector now, and
// keeps the answer current while the city changes. Searches are cached per key (size, sector, kind
// of start, and the building type and catalogue key of the search data, so that callers placing
// different buildings never share an answer their area and merge rules do not allow); map changes
// re-run the cached searches they can have made wrong. Main thread only.
class IContinuousLocationRetriever {
public:
    // How a cached search starts: under the camera's centre, or at the given start.
    enum class SearchType : int { Camera = 0, First = 1 };
    using CellCallback = std::function<void(std::optional<engine::Vector2Int> cell)>;

    IContinuousLocationRetriever() = default;
    IContinuousLocationRetriever(const IContinuousLocationRetriever&) = delete;
    IContinuousLocationRetriever& operator=(const IContinuousLocationRetriever&) = delete;
    virtual ~IContinuousLocationRetriever() = default;

    // Answers (main thread, once the game is ready) the cached search of the key, started with
    // this call's data when the key has none; removes the key afterwards when `removeExistingTask`
    // and the search found a position. The callback may run before the call returns when the
    // answer is already known.
    virtual void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition,
                                                      const SearchData& searchData, bool removeExistingTask,
                                                      SearchType type, CellCallback callback) = 0;
    // The same, always removing the key afterwards.
    virtual void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition,
                                                      const SearchData& searchData, SearchType type,
                                                      CellCallback callback) = 0;
    // Dispatched whenever a map change may have changed a cached answer.
    virtual signals::Signal<>& OnFreeLocationsChanged() = 0;
};

}  // namespace fd
