/*
 * Keeps the watches of a source in a doubly linked list threaded through the watches themselves,
 * so starting and stopping take constant time. Either side may be destroyed first, as each clears
 * the pointers the other holds.
 */
#include "platform/engine/ChangeWatch.h"

namespace fd::engine {

ChangeSource::~ChangeSource() {
    for (ChangeWatch* watch = m_head; watch != nullptr;) {
        ChangeWatch* next = watch->m_next;
        // With its source null, a watch that outlives the source returns early from its own Stop;
        // the count hook is not called here.
        watch->m_source = nullptr;
        watch->m_previous = nullptr;
        watch->m_next = nullptr;
        watch = next;
    }
}

void ChangeSource::NotifyWatches() const {
    for (const ChangeWatch* watch = m_head; watch != nullptr; watch = watch->m_next) {
        watch->m_callback(watch->m_context);
    }
}

void ChangeWatch::Start(ChangeSource& source, Callback callback, void* context) {
    Stop();
    m_source = &source;
    m_callback = callback;
    m_context = context;
    m_previous = source.m_tail;
    if (source.m_tail != nullptr) {
        source.m_tail->m_next = this;
    } else {
        source.m_head = this;
    }
    source.m_tail = this;
    if (source.m_hook != nullptr) {
        source.m_hook(source.m_owner, +1);
    }
}

void ChangeWatch::Stop() {
    ChangeSource* source = m_source;
    if (source == nullptr) {
        return;
    }
    (m_previous != nullptr ? m_previous->m_next : source->m_head) = m_next;
    (m_next != nullptr ? m_next->m_previous : source->m_tail) = m_previous;
    m_source = nullptr;
    m_previous = nullptr;
    m_next = nullptr;
    // Called after the unlinking, so Watched() no longer counts this watch when the hook runs.
    if (source->m_hook != nullptr) {
        source->m_hook(source->m_owner, -1);
    }
}

}  // namespace fd::engine
