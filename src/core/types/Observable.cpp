/*
 * Keeps an ordered list of unowned listeners and a change flag, and calls the listeners when
 * asked. AddListener and RemoveListener edit the list, SetChanged raises the flag, and
 * NotifyListeners does nothing until the flag is up.
 */
#include "core/types/Observable.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace fd {

Observable::Observable() {
    // Room for three listeners without reallocating; the list still grows past that.
    m_listenersList.reserve(3);
}

void Observable::AddListener(IObserver* listener) {
    if (listener == nullptr) {
        throw std::invalid_argument("Observable::AddListener: listener is null");
    }
    // Keeping entries unique means one OnChanged per notification and a single RemoveListener to
    // detach.
    if (std::find(m_listenersList.begin(), m_listenersList.end(), listener) != m_listenersList.end()) {
        engine::Log::Error("Can't register listener. Its already exists in listeners list.");
        return;
    }
    m_listenersList.push_back(listener);
}

void Observable::RemoveListener(IObserver* listener) {
    const auto it = std::find(m_listenersList.begin(), m_listenersList.end(), listener);
    if (it == m_listenersList.end()) {
        engine::Log::Error("Listener not exists in listeners list.");
        return;
    }
    m_listenersList.erase(it);
}

void Observable::SetChanged() {
    m_isDirty = true;
}

void Observable::NotifyListeners() {
    if (!m_isDirty) {
        return;
    }
    // Walk a copy, so that a listener may change the list from OnChanged; skip any listener
    // removed meanwhile, as it may already be gone.
    const std::vector<IObserver*> listeners = m_listenersList;
    for (IObserver* listener : listeners) {
        // Compares addresses only, before the pointer is used. With A, B and C listed, if A
        // removes B, B is skipped and C is still called.
        if (std::find(m_listenersList.begin(), m_listenersList.end(), listener) != m_listenersList.end()) {
            listener->OnChanged();
        }
    }
}

void Observable::SetChangedAndNotify() {
    SetChanged();
    NotifyListeners();
}

}  // namespace fd
