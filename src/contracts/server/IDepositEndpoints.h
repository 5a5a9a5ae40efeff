#pragma once

#include <functional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// The requests that report an object used on behalf of another (deposits, requirements). Declared
// as far as the code built so far uses it; the facade implements it with a later family.
class IDepositEndpoints {
public:
    IDepositEndpoints() = default;
    IDepositEndpoints(const IDepositEndpoints&) = delete;
    IDepositEndpoints& operator=(const IDepositEndpoints&) = delete;
    virtual ~IDepositEndpoints() = default;

    // PUT "/v1/user/building/<|providerMapId|>" with "source_x", "source_y", "bss_id", "action"
    // "use", "target_type" "1" and "target_id" = the locked sector: the provider paid into it.
    virtual void AddLockedSectorDeposit(int lockedSectorId, int providerMapId,
                                        engine::Vector2Int providerPosition, BusinessSectorsTypes sector,
                                        std::function<void()> onComplete) = 0;
};

}  // namespace fd
