#pragma once

#include <vector>

#include "core/types/IObserver.h"

namespace fd {

// Base of models that tell listeners about changes. Listeners are not owned: a listener removes
// itself before it is destroyed. Main thread only.
//
// Once SetChanged has been called the model stays dirty for the rest of its life, so every later
// NotifyListeners call notifies. A model is not copyable: its listeners belong to this object.
class Observable {
public:
    virtual ~Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Appends `listener` (not null). A listener that is already registered stays once and the
    // engine log gets the error "Can't register listener. Its already exists in listeners list.".
    void AddListener(IObserver* listener);
    // Removes `listener`; when it is not registered the engine log gets the error
    // "Listener not exists in listeners list.".
    void RemoveListener(IObserver* listener);

    void SetChanged();
    // When dirty, calls OnChanged on every listener in the order they were added; otherwise does
    // nothing. A listener may add or remove listeners from OnChanged: one added during the walk
    // is first called by the next notification, one removed before its turn is not called.
    void NotifyListeners();
    void SetChangedAndNotify();

    bool IsDirty() const { return m_isDirty; }
    const std::vector<IObserver*>& ListenersList() const { return m_listenersList; }

protected:
    Observable();

private:
    std::vector<IObserver*> m_listenersList;
    bool m_isDirty = false;
};

}  // namespace fd
