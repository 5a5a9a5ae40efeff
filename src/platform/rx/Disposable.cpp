/*
 * Runs release actions at most once and passes disposal from a handle to its shared target, which
 * may itself be a group or slot holding further handles. State is updated before calling out,
 * because the code being called may come back to the same object.
 */
#include "platform/rx/Disposable.h"

#include <algorithm>
#include <utility>

namespace fd::rx {

namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : m_action(std::move(action)) {}

    void Dispose() override {
        if (m_disposed) {
            return;
        }
        m_disposed = true;
        // Released before running so that a reentrant Dispose finds nothing to do.
        std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        // An empty action is allowed: the object just becomes disposed. Captures are freed when
        // this block ends, even if copies of the handle remain.
        if (action) {
            action();
        }
    }
    bool IsDisposed() const override { return m_disposed; }

private:
    std::function<void()> m_action;
    bool m_disposed = false;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

void Disposable::Dispose() {
    // The local pointer keeps the target alive during its Dispose, even if this handle was the
    // last owner.
    if (std::shared_ptr<IDisposable> target = std::move(m_target)) {
        target->Dispose();
    }
}

void detail::DisposableGroup::Add(Disposable disposable) {
    if (m_disposed) {
        disposable.Dispose();
        return;
    }
    m_items.push_back(std::move(disposable));
    // Entries that are already disposed are dropped now and then (amortised: the threshold doubles).
    if (m_items.size() >= m_pruneAt) {
        std::erase_if(m_items, [](const Disposable& d) { return d.IsDisposed(); });
        // With 12 of 16 entries still live the next prune comes at 24; with 5 it stays at 16.
        m_pruneAt = std::max<std::size_t>(16, m_items.size() * 2);
    }
}

void detail::DisposableGroup::Clear() {
    // Taken out first: disposing an entry may add to or clear this bag again.
    std::vector<Disposable> items = std::move(m_items);
    m_items.clear();
    for (Disposable& item : items) {
        item.Dispose();
    }
}

void detail::DisposableGroup::Dispose() {
    if (m_disposed) {
        return;
    }
    // Set before Clear, so an entry added while the others are being released is disposed at once,
    // not kept.
    m_disposed = true;
    Clear();
}

std::size_t detail::DisposableGroup::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_items.begin(), m_items.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

void detail::DisposableSlot::Set(Disposable disposable) {
    if (m_disposed) {
        disposable.Dispose();
        return;
    }
    // The new entry is in place before the old one is disposed, so a Set made from that disposal
    // replaces the new entry.
    Disposable previous = std::exchange(m_current, std::move(disposable));
    previous.Dispose();
}

void detail::DisposableSlot::Dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    Disposable current = std::move(m_current);
    current.Dispose();
}

}  // namespace fd::rx
