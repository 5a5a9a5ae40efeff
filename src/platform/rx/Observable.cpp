/*
 * Releases a subscription's source once, whether Dispose runs before or after SetUpstream, and
 * throws for an Observable that has no function.
 */
#include "platform/rx/Observable.h"

#include <stdexcept>

namespace fd::rx::detail {

void SubscriptionLink::SetUpstream(Disposable upstream) {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_disposed) {
            m_upstream = std::move(upstream);
            return;
        }
    }
    // Return, for one, completes inside the subscribe call, so its handle arrives after Dispose
    // and is released here.
    upstream.Dispose();
}

void SubscriptionLink::Dispose() {
    m_stopped.store(true, std::memory_order_release);
    Disposable upstream;
    {
        const std::lock_guard lock(m_mutex);
        // The subscriber's handle may be disposed again after completion.
        if (m_disposed) {
            return;
        }
        m_disposed = true;
        upstream = std::move(m_upstream);
    }
    // Outside the lock: releasing the source may come back to this link.
    upstream.Dispose();
}

bool SubscriptionLink::IsDisposed() const {
    const std::lock_guard lock(m_mutex);
    return m_disposed;
}

void ThrowEmptyObservable() {
    throw std::logic_error("rx: subscribed to an empty Observable");
}

}  // namespace fd::rx::detail
