#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"

// Building blocks shared by the subjects. Main thread only.

namespace fd::rx::detail {

// The observers of a subject, called in subscription order. Reentrancy rules:
// - an observer removed during a notification is not called later in that notification;
// - an observer added during a notification is first called by the next one;
// - Terminate may run from inside a notification; the running notification then stops.
template <typename T>
class ObserverList {
public:
    ObserverList() : m_impl(std::make_shared<Impl>()) {}

    // Adds an observer; disposing the handle removes it (also after the list is gone).
    Disposable Add(const Observer<T>& observer) {
        auto entry = std::make_shared<Entry>(Entry{observer, true});
        m_impl->entries.push_back(entry);
        return Disposable::Create(
            [weakImpl = std::weak_ptr<Impl>(m_impl), weakEntry = std::weak_ptr<Entry>(entry)] {
                const std::shared_ptr<Entry> dead = weakEntry.lock();
                if (dead == nullptr || !dead->alive) {
                    return;
                }
                dead->alive = false;
                if (const std::shared_ptr<Impl> impl = weakImpl.lock()) {
                    impl->Compact();
                }
            });
    }

    // Calls `notify(observer)` for every observer present at the start and still present.
    template <typename F>
    void ForEach(F&& notify) const {
        const std::shared_ptr<Impl> impl = m_impl;
        const std::size_t count = impl->entries.size();
        const DepthGuard guard(*impl);
        for (std::size_t i = 0; i < count && i < impl->entries.size(); ++i) {
            const std::shared_ptr<Entry> entry = impl->entries[i];
            if (entry->alive) {
                notify(entry->observer);
            }
        }
    }

    // Removes every observer and calls `notify(observer)` for each one not removed meanwhile.
    template <typename F>
    void Terminate(F&& notify) {
        std::vector<std::shared_ptr<Entry>> entries = std::move(m_impl->entries);
        m_impl->entries.clear();
        for (const std::shared_ptr<Entry>& entry : entries) {
            if (entry->alive) {
                entry->alive = false;
                notify(entry->observer);
            }
        }
    }

    // Drops every observer without notifying it.
    void Clear() {
        for (const std::shared_ptr<Entry>& entry : m_impl->entries) {
            entry->alive = false;
        }
        m_impl->Compact();
    }

    std::size_t Size() const {
        std::size_t live = 0;
        for (const std::shared_ptr<Entry>& entry : m_impl->entries) {
            live += entry->alive ? 1 : 0;
        }
        return live;
    }

private:
    struct Entry {
        Observer<T> observer;
        bool alive = true;
    };
    struct Impl {
        std::vector<std::shared_ptr<Entry>> entries;
        int depth = 0;

        // Entries are only erased outside notifications, so that running loops keep valid indices.
        // The removed entries are destroyed after the list is consistent again: releasing an
        // observer may release others and come back here.
        void Compact() {
            const auto isDead = [](const std::shared_ptr<Entry>& e) { return !e->alive; };
            if (depth != 0 || std::none_of(entries.begin(), entries.end(), isDead)) {
                return;
            }
            std::vector<std::shared_ptr<Entry>> removed;
            std::vector<std::shared_ptr<Entry>> kept;
            for (std::shared_ptr<Entry>& entry : entries) {
                (entry->alive ? kept : removed).push_back(std::move(entry));
            }
            entries = std::move(kept);
        }
    };
    class DepthGuard {
    public:
        explicit DepthGuard(Impl& impl) : m_impl(impl) { ++m_impl.depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        ~DepthGuard() {
            --m_impl.depth;
            m_impl.Compact();
        }

    private:
        Impl& m_impl;
    };

    std::shared_ptr<Impl> m_impl;
};

// How a subject ended, replayed to observers that subscribe afterwards.
class StopState {
public:
    bool IsStopped() const { return m_completed || m_error != nullptr; }
    bool IsCompleted() const { return m_completed; }
    const std::exception_ptr& Error() const { return m_error; }
    void SetCompleted() { m_completed = true; }
    void SetError(std::exception_ptr error) { m_error = std::move(error); }

    // Sends the ending to `observer`; false when there is none yet.
    template <typename T>
    bool Replay(const Observer<T>& observer) const {
        if (m_error != nullptr) {
            observer.OnError(m_error);
            return true;
        }
        if (m_completed) {
            observer.OnCompleted();
            return true;
        }
        return false;
    }

private:
    bool m_completed = false;
    std::exception_ptr m_error;
};

// What every subject's shared state holds: its observers, how it ended, and whether the subject
// itself is gone. Callers of Fail and Complete hold their own handle of the state, so that an
// observer destroying the subject cannot free it in the middle of a notification.
template <typename T>
struct SubjectCore {
    ObserverList<T> observers;
    StopState stop;
    bool closed = false;

    bool IsOpen() const { return !closed && !stop.IsStopped(); }

    void Fail(std::exception_ptr error) {
        if (!IsOpen()) {
            return;
        }
        stop.SetError(error);
        observers.Terminate([&error](const Observer<T>& observer) { observer.OnError(error); });
    }

    // Ends the stream; `deliver` sends each observer its ending (OnCompleted by default).
    template <typename Deliver>
    void Complete(const Deliver& deliver) {
        if (!IsOpen()) {
            return;
        }
        stop.SetCompleted();
        observers.Terminate(deliver);
    }
    void Complete() {
        Complete([](const Observer<T>& observer) { observer.OnCompleted(); });
    }

    // The subject is destroyed: its observers are released without a word.
    void Close() {
        closed = true;
        observers.Clear();
    }
};

}  // namespace fd::rx::detail
