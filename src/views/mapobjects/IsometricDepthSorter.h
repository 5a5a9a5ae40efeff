#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace fd {
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class IIsometryObject;

// Sorts the views of one map in isometric depth (IsometryUtils), with the pair pass on a worker.
// A sort copies the objects' list, boxes, silhouettes and ignore flags on the main thread; the
// worker compares the copies in the order of the single-threaded sort; back on the main thread,
// at the dispatcher's next drain, the order is applied to the objects of the copy that are still
// on the map: they are numbered and placed (SortObject), and OnSorted gets the depth counter. The
// objects themselves are touched on the main thread only; their behind lists and visited flags
// stay to the single-threaded sort.
//
// One sort runs at a time. A request while one runs marks the map dirty, and exactly one more sort
// follows the running one, from a fresh copy, however many requests came: so objects added, moved
// or removed during a sort are ordered by that next sort. Objects added during a sort keep their
// depth until then; removed ones are never touched again (an object taken off and put back, as a
// pooled view may be, counts as present and takes the copy's order until the next sort).
//
// Without a pool or a dispatcher every sort runs whole on the calling thread.
class IsometricDepthSorter {
public:
    struct Hooks {
        // Fills the list (given empty) with the map's objects in their order. Called on the main
        // thread when a sort starts and when its result is applied.
        std::function<void(std::vector<IIsometryObject*>& objects)> Objects;
        // Called as soon as a sort has started, before its result: also for an empty map, which
        // has nothing to sort and never reaches OnSorted.
        std::function<void()> OnStarted;
        // Called with the final depth counter once a sort of a non-empty map has been applied.
        std::function<void(int depthCounter)> OnSorted;
    };

    IsometricDepthSorter(Hooks hooks, tasks::WorkerPool* pool, rx::MainThreadDispatcher* dispatcher);
    // A sort still on the worker is forgotten: its result is never applied.
    ~IsometricDepthSorter();
    IsometricDepthSorter(const IsometricDepthSorter&) = delete;
    IsometricDepthSorter& operator=(const IsometricDepthSorter&) = delete;

    // Starts a sort, or marks the map dirty when one is running.
    void RequestSort();

    bool IsSorting() const { return m_sorting; }
    bool IsDirty() const { return m_dirty; }

private:
    struct Job;

    void Start();
    void Apply(const std::exception_ptr& error);
    void Finish(int depthCounter);
    int NumberAndPlace();

    Hooks m_hooks;
    tasks::WorkerPool* m_pool;
    rx::MainThreadDispatcher* m_dispatcher;
    // The copy and the pass's result; the worker holds it while a pass runs, and the storage is
    // kept from sort to sort.
    std::shared_ptr<Job> m_job;
    // Lets a result that arrives after the sorter is gone find nothing.
    std::shared_ptr<IsometricDepthSorter*> m_self;
    bool m_sorting = false;
    bool m_dirty = false;

    // Scratch of the main-thread step, kept from sort to sort.
    std::vector<IIsometryObject*> m_live;
    std::unordered_set<const IIsometryObject*> m_present;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint32_t> m_cursor;
    std::vector<std::uint32_t> m_stack;
};

}  // namespace fd
