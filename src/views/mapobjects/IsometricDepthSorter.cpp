/*
 * Runs the depth sort as a small state machine: Start fills the shared Job and hands its pair pass
 * to the pool, and the posted result enters through Apply, which numbers and places the objects
 * and ends in Finish. Without a pool or dispatcher, Start goes straight to Finish. The flags
 * m_sorting and m_dirty tie the steps together: while a sort runs, requests leave the Job alone,
 * so the worker can fill it undisturbed.
 */
#include "views/mapobjects/IsometricDepthSorter.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "views/mapobjects/IIsometryObject.h"
#include "views/mapobjects/IsometryUtils.h"

namespace fd {

// The three lists run parallel: entries[i] is the copy of objects[i], and behind[i] holds indices
// into the same order. Entries are therefore nulled, never erased, when an object has left the
// map.
struct IsometricDepthSorter::Job {
    std::vector<IIsometryObject*> objects;  // never dereferenced off the main thread
    std::vector<IsoSortEntry> entries;
    std::vector<std::vector<std::uint32_t>> behind;
};

namespace {

// The walk's marks per copied object.
constexpr std::uint8_t kUnseen = 0;
constexpr std::uint8_t kSeen = 1;

}  // namespace

IsometricDepthSorter::IsometricDepthSorter(Hooks hooks, tasks::WorkerPool* pool,
                                           rx::MainThreadDispatcher* dispatcher)
    : m_hooks(std::move(hooks)),
      m_pool(pool),
      m_dispatcher(dispatcher),
      m_job(std::make_shared<Job>()),
      m_self(std::make_shared<IsometricDepthSorter*>(this)) {}

IsometricDepthSorter::~IsometricDepthSorter() = default;

void IsometricDepthSorter::RequestSort() {
    if (m_sorting) {
        m_dirty = true;
        return;
    }
    Start();
}

void IsometricDepthSorter::Start() {
    // Cleared before the list is read, since this copy already covers the requests made so far.
    m_dirty = false;
    if (m_job.use_count() > 1) {
        // The last pass still holds the storage (its result was dropped): take fresh storage.
        m_job = std::make_shared<Job>();
    }
    Job& job = *m_job;
    job.objects.clear();
    if (m_hooks.Objects) {
        m_hooks.Objects(job.objects);
    }
    if (job.objects.empty()) {
        if (m_hooks.OnStarted) {
            m_hooks.OnStarted();
        }
        return;
    }
    // Raised before OnStarted runs, so a request made inside that hook marks the map dirty instead
    // of starting a nested sort.
    m_sorting = true;
    if (m_pool == nullptr || m_dispatcher == nullptr) {
        if (m_hooks.OnStarted) {
            m_hooks.OnStarted();
        }
        Finish(IsometryUtils::SortObjects(job.objects));
        return;
    }
    job.entries.clear();
    job.entries.reserve(job.objects.size());
    for (const IIsometryObject* object : job.objects) {
        job.entries.push_back({object->IsoBox(), object->IsoHexagon(), object->IgnoreDepthSort()});
    }
    std::weak_ptr<IsometricDepthSorter*> self = m_self;
    // The pass lets go of the storage before its result is posted, so that the next sort reuses it.
    m_pool->Run(
        [pass = m_job]() mutable {
            IsometryUtils::ComparePairs(pass->entries, pass->behind);
            pass.reset();
        },
        *m_dispatcher,
        [self = std::move(self)](const std::exception_ptr& error) {
            if (const std::shared_ptr<IsometricDepthSorter*> sorter = self.lock()) {
                (*sorter)->Apply(error);
            }
        });
    if (m_hooks.OnStarted) {
        m_hooks.OnStarted();
    }
}

void IsometricDepthSorter::Apply(const std::exception_ptr& error) {
    if (error != nullptr) {
        // Lowered before Start, which returns without touching the flag when the map has become
        // empty.
        m_sorting = false;
        Logging::LogError(LoggingChannel::Debug,
                          "[IsometricDepthSorter] The depth sort failed; depths are kept.");
        Logging::LogException(error, LoggingChannel::Debug);
        if (m_dirty) {
            Start();
        }
        return;
    }
    Finish(NumberAndPlace());
}

void IsometricDepthSorter::Finish(int depthCounter) {
    m_sorting = false;
    if (m_hooks.OnSorted) {
        m_hooks.OnSorted(depthCounter);
    }
    // OnSorted may itself have started a sort through RequestSort; a dirty mark is then left to
    // that sort's own Finish.
    if (m_dirty && !m_sorting) {
        Start();
    }
}

int IsometricDepthSorter::NumberAndPlace() {
    Job& job = *m_job;
    m_live.clear();
    if (m_hooks.Objects) {
        m_hooks.Objects(m_live);
    }
    m_present.clear();
    m_present.insert(m_live.begin(), m_live.end());

    // Objects that left the map are marked seen, so the walk neither numbers nor passes them.
    const std::size_t count = job.objects.size();
    m_state.assign(count, kUnseen);
    m_cursor.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // The copied pointer may be dangling by now, so it is looked up by address before anything
        // dereferences it.
        if (m_present.count(job.objects[i]) == 0) {
            job.objects[i] = nullptr;
            m_state[i] = kSeen;
        }
    }

    // Everything behind an object is numbered before it (the walk of IsometryUtils::SortObjects,
    // with its own stack).
    int sortDepth = 0;
    for (std::size_t root = 0; root < count; ++root) {
        // The state is tested first because an absent object is null here, and its seen mark keeps
        // the dereference from being reached.
        if (m_state[root] != kUnseen || job.objects[root]->IgnoreDepthSort()) {
            continue;
        }
        m_state[root] = kSeen;
        m_stack.assign(1, static_cast<std::uint32_t>(root));
        while (!m_stack.empty()) {
            const std::uint32_t top = m_stack.back();
            const std::vector<std::uint32_t>& behind = job.behind[top];
            if (m_cursor[top] < behind.size()) {
                const std::uint32_t next = behind[m_cursor[top]++];
                if (m_state[next] == kUnseen) {
                    // Marked when pushed, not when numbered, so each object enters the stack at
                    // most once and a cycle of behind lists still ends.
                    m_state[next] = kSeen;
                    m_stack.push_back(next);
                }
                continue;
            }
            m_stack.pop_back();
            IIsometryObject& object = *job.objects[top];
            // The flag is read afresh: an object ignored since the copy keeps its depth, though
            // those behind it were still walked.
            if (!object.IgnoreDepthSort()) {
                object.IsoDepth(static_cast<float>(sortDepth));
                // Example: a 2x2 object with a 3x3 one behind it. The 3x3 gets depth 0 and adds 2,
                // the 2x2 gets 2 and adds 1, and 3 is returned. A 1x1 object adds 0, so the next
                // one numbered shares its depth.
                sortDepth += IsometryUtils::DepthStep(object.IsoSize());
            }
        }
    }
    for (IIsometryObject* object : job.objects) {
        if (object != nullptr) {
            object->SortObject();
        }
    }
    return sortDepth;
}

}  // namespace fd
