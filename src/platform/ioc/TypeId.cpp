/*
 * Hands out type numbers from one atomic counter, so concurrent first requests still get different
 * values.
 */
#include "platform/ioc/TypeId.h"

#include <atomic>

namespace fd::ioc::detail {

std::uint32_t NextTypeIndex() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace fd::ioc::detail
