#pragma once

namespace fd::engine {

class ChangeWatch;

// The side of a change notice that is watched: an object that announces when a value its readers
// cached has changed, so that they need not compare it every frame. It keeps its watches in a list
// of their own nodes (nothing is allocated); a copy starts with none.
//
// Owners call NotifyWatches() after a change. A watch's callback must not start or stop watches,
// nor destroy the source or a watcher: it only notes that its owner has work to do. A source that
// goes first leaves its watches stopped, without calling them.
class ChangeSource {
public:
    // Told +1 when a watch starts and -1 when it stops (the transform hierarchy counts them).
    using CountHook = void (*)(void* owner, int delta);

    ChangeSource() = default;
    ChangeSource(CountHook hook, void* owner) : m_hook(hook), m_owner(owner) {}
    ChangeSource(const ChangeSource& /*other*/) {}
    ChangeSource& operator=(const ChangeSource&) = delete;
    ~ChangeSource();

    bool Watched() const { return m_head != nullptr; }
    // Calls every watch's callback, in the order they started.
    void NotifyWatches() const;

private:
    friend class ChangeWatch;

    ChangeWatch* m_head = nullptr;
    ChangeWatch* m_tail = nullptr;
    CountHook m_hook = nullptr;
    void* m_owner = nullptr;
};

// The watcher's side: one callback on one source at a time. It stops when stopped, restarted,
// destroyed, or when its source goes. A copy starts stopped, so that a component holding one can
// be cloned.
class ChangeWatch {
public:
    using Callback = void (*)(void* context);

    ChangeWatch() = default;
    ChangeWatch(const ChangeWatch& /*other*/) {}
    ChangeWatch& operator=(const ChangeWatch&) = delete;
    ~ChangeWatch() { Stop(); }

    // Watches `source` from now on (a watch already running stops first).
    void Start(ChangeSource& source, Callback callback, void* context);
    void Stop();
    bool Watching() const { return m_source != nullptr; }
    bool Watches(const ChangeSource& source) const { return m_source == &source; }

private:
    friend class ChangeSource;

    ChangeSource* m_source = nullptr;
    ChangeWatch* m_previous = nullptr;
    ChangeWatch* m_next = nullptr;
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};

}  // namespace fd::engine
