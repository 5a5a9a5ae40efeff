// The routine scheduler: starting, resuming and stopping routines.

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {
Routine::Handle Engine::Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().m_child) {
        leaf = leaf.promise().m_child;
    }
    return leaf;
}

RoutineHandle Engine::StartRoutineOf(Component& owner, Routine routine) {
    if (!routine.m_handle) {
        Log::Error("StartRoutine: the routine is empty", &owner);
        return {};
    }
    if (routine.m_handle.promise().m_started) {
        Log::Error("StartRoutine: the routine has already been started", &owner);
        return {};
    }
    auto slot = std::make_shared<detail::RoutineSlot>();
    slot->owner = &owner;
    slot->routine = std::move(routine);
    const Routine::Handle root = slot->routine.m_handle;
    root.promise().m_started = true;
    if (owner.m_routines == nullptr) {
        owner.m_routines = std::make_unique<std::vector<std::shared_ptr<detail::RoutineSlot>>>();
    }
    owner.m_routines->push_back(slot);
    slot->index = m_routines.size();
    m_routines.push_back({slot});
    {
        BusyScope busy(*this);
        Resume(slot, root);
    }
    return RoutineHandle(slot);
}

void Engine::StopSlot(detail::RoutineSlot& slot) {
    if (slot.stopped) {
        return;
    }
    slot.stopped = true;
    if (slot.owner != nullptr) {
        // Its entry leaves the engine's list at the end of the frame. (An owner no longer in a
        // scene leaves it skipped until the next stop.)
        if (Engine* engine = EngineOf(*slot.owner)) {
            engine->m_routinesStopped = true;
        }
    }
    if (Component* owner = slot.owner; owner != nullptr && owner->m_routines != nullptr) {
        std::erase_if(*owner->m_routines,
                      [&slot](const std::shared_ptr<detail::RoutineSlot>& s) { return s.get() == &slot; });
    }
    if (!slot.running) {
        // Moved out first: the frame's destructors may call back into the scheduler.
        Routine frame = std::move(slot.routine);
    }
}

void Engine::Resume(const std::shared_ptr<detail::RoutineSlot>& slot, std::coroutine_handle<> point) {
    slot->running = true;
    point.resume();
    slot->running = false;
    if (slot->stopped) {
        // Stopped from inside its own step (by itself, or by its owner going away).
        Routine frame = std::move(slot->routine);
        return;
    }
    const Routine::Handle root = slot->routine.m_handle;
    if (root.done()) {
        const std::exception_ptr failure = root.promise().m_exception;
        Component* owner = slot->owner;
        StopSlot(*slot);
        if (failure) {
            Log::Exception(failure, owner);
        }
        return;
    }
    Arm(*slot, Leaf(root).promise().m_wait);
}

void Engine::Arm(const detail::RoutineSlot& slot, detail::WaitRequest& wait) {
    const std::int64_t frame = m_time.frameCount;
    wait.armed = true;
    wait.frame = frame + 1;
    switch (wait.kind) {
        case detail::WaitKind::EndOfFrame:
            wait.frame = m_endOfFrameRoutinesFrame == frame ? frame + 1 : frame;
            break;
        case detail::WaitKind::Seconds: wait.until = m_time.time + wait.seconds; break;
        case detail::WaitKind::SecondsRealtime: wait.until = m_time.unscaledTime + wait.seconds; break;
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Until:
        case detail::WaitKind::While: break;
    }
    if (slot.index < m_routines.size() && m_routines[slot.index].slot.get() == &slot) {
        RoutineEntry& entry = m_routines[slot.index];
        entry.armed = true;
        entry.kind = wait.kind;
        entry.frame = wait.frame;
        entry.until = wait.until;
        ++entry.arming;
        FileWait(slot.index);
    }
}

namespace {

// The order of the timed waits' heaps: the soonest end on top.
bool EndsLater(const auto& a, const auto& b) {
    return a.until > b.until;
}

}  // namespace

void Engine::FileWait(std::size_t index) {
    const RoutineEntry& entry = m_routines[index];
    const WaitRecord record{entry.until, index, entry.arming};
    switch (entry.kind) {
        case detail::WaitKind::Seconds:
            m_secondsWaits.push_back(record);
            std::push_heap(m_secondsWaits.begin(), m_secondsWaits.end(), EndsLater<WaitRecord, WaitRecord>);
            m_secondsWaitsEnd = m_secondsWaits.front().until;
            break;
        case detail::WaitKind::SecondsRealtime:
            m_realtimeWaits.push_back(record);
            std::push_heap(m_realtimeWaits.begin(), m_realtimeWaits.end(), EndsLater<WaitRecord, WaitRecord>);
            m_realtimeWaitsEnd = m_realtimeWaits.front().until;
            break;
        case detail::WaitKind::EndOfFrame: m_endOfFrameWaits.push_back(record); break;
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Until:
        case detail::WaitKind::While: m_frameWaits.push_back(record); break;
    }
}

bool Engine::IsWaitOver(detail::RoutineSlot& slot, detail::WaitRequest& wait, bool endOfFrame) const {
    if (!wait.armed || (wait.kind == detail::WaitKind::EndOfFrame) != endOfFrame ||
        m_time.frameCount < wait.frame) {
        return false;
    }
    switch (wait.kind) {
        case detail::WaitKind::Seconds: return m_time.time >= wait.until;
        case detail::WaitKind::SecondsRealtime: return m_time.unscaledTime >= wait.until;
        case detail::WaitKind::Until:
        case detail::WaitKind::While: {
            // Marked running so that a predicate stopping its own routine does not free the frame
            // (and the predicate) while it runs.
            bool value = false;
            std::exception_ptr failure;
            slot.running = true;
            try {
                value = wait.predicate();
            } catch (...) {
                failure = std::current_exception();
            }
            slot.running = false;
            if (slot.stopped) {
                Routine frame = std::move(slot.routine);
                return false;
            }
            if (failure) {
                Component* owner = slot.owner;
                StopSlot(slot);
                Log::Exception(failure, owner);
                return false;
            }
            return wait.kind == detail::WaitKind::Until ? value : !value;
        }
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::EndOfFrame: return true;
    }
    return true;
}

double Engine::SoonestEnd(const std::vector<WaitRecord>& heap) {
    return heap.empty() ? std::numeric_limits<double>::infinity() : heap.front().until;
}

void Engine::StepRoutines(bool endOfFrame) {
    // Tick calls the step only when a wait may end (RoutinesMayGoOn, or a wait for the end of
    // the frame), and marks the frame whose end-of-frame step has come before it.
    // The waits this step may end, taken out of their lists: those armed during the step (routines
    // started or resumed by it) are filed anew and wait for a later step.
    std::vector<WaitRecord>& due = m_dueWaits;
    due.clear();
    const auto takeEnded = [&due](std::vector<WaitRecord>& heap, double now) {
        while (!heap.empty() && heap.front().until <= now) {
            std::pop_heap(heap.begin(), heap.end(), EndsLater<WaitRecord, WaitRecord>);
            due.push_back(heap.back());
            heap.pop_back();
        }
    };
    if (endOfFrame) {
        due.swap(m_endOfFrameWaits);
    } else {
        due.swap(m_frameWaits);
        takeEnded(m_secondsWaits, m_time.time);
        takeEnded(m_realtimeWaits, m_time.unscaledTime);
        m_secondsWaitsEnd = SoonestEnd(m_secondsWaits);
        m_realtimeWaitsEnd = SoonestEnd(m_realtimeWaits);
    }
    // In start order, as the routines' list holds them.
    std::sort(due.begin(), due.end(),
              [](const WaitRecord& a, const WaitRecord& b) { return a.index < b.index; });
    for (const WaitRecord& record : due) {
        {
            const RoutineEntry& entry = m_routines[record.index];
            if (!entry.armed || entry.arming != record.arming || entry.slot->stopped) {
                continue;  // resumed or stopped since: the record is stale
            }
            // What the wait's arming copied tells waits that go on apart without reading the routine.
            if ((entry.kind == detail::WaitKind::EndOfFrame) != endOfFrame ||
                m_time.frameCount < entry.frame ||
                (entry.kind == detail::WaitKind::Seconds && m_time.time < entry.until) ||
                (entry.kind == detail::WaitKind::SecondsRealtime && m_time.unscaledTime < entry.until)) {
                FileWait(record.index);
                continue;
            }
        }
        // The list does not shrink during a frame, so the place still holds this routine (it may
        // grow: no reference into it is kept across a resume).
        const std::shared_ptr<detail::RoutineSlot> slot = m_routines[record.index].slot;
        if (slot->running) {
            FileWait(record.index);
            continue;
        }
        const Routine::Handle leaf = Leaf(slot->routine.m_handle);
        detail::WaitRequest& wait = leaf.promise().m_wait;
        if (!IsWaitOver(*slot, wait, endOfFrame)) {
            if (!slot->stopped) {
                FileWait(record.index);
            }
            continue;
        }
        wait = {};
        m_routines[record.index].armed = false;
        Resume(slot, leaf);
    }
    due.clear();
}

void Engine::CompactRoutines() {
    // Only after a routine stopped: reading every routine's slot each frame was most of an idle
    // frame in a large city.
    if (!m_routinesStopped) {
        return;
    }
    m_routinesStopped = false;
    std::erase_if(m_routines, [](const RoutineEntry& entry) { return entry.slot->stopped; });
    // The places have moved: the wait records are made again from the entries.
    m_frameWaits.clear();
    m_endOfFrameWaits.clear();
    m_secondsWaits.clear();
    m_realtimeWaits.clear();
    m_secondsWaitsEnd = SoonestEnd(m_secondsWaits);
    m_realtimeWaitsEnd = SoonestEnd(m_realtimeWaits);
    for (std::size_t i = 0; i < m_routines.size(); ++i) {
        m_routines[i].slot->index = i;
        if (m_routines[i].armed) {
            FileWait(i);
        }
    }
}

}  // namespace fd::engine
