#pragma once

#include <functional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// The requests that report an object used on behalf of another: a deposit paid into a locked
// sector or a dwelling, a building delivered to a consumer that requires it or to a platform's slot.
// Each is a PUT of "/v1/user/building/<|used object's map id|>" with "source_x", "source_y" (the
// used object's cell), "bss_id" (its sector), "action" "use", a "target_type" naming the delivery and
// "target_id" (the target, with its sign). The answers are not read; a callback, when given, runs
// once the server has answered, and none runs on a failure (the common error handling takes it).
class IDepositEndpoints {
public:
    IDepositEndpoints() = default;
    IDepositEndpoints(const IDepositEndpoints&) = delete;
    IDepositEndpoints& operator=(const IDepositEndpoints&) = delete;
    virtual ~IDepositEndpoints() = default;

    // "target_type" "1", "target_id" = the locked sector: the provider paid into it.
    virtual void AddLockedSectorDeposit(int lockedSectorId, int providerMapId,
                                        engine::Vector2Int providerPosition, BusinessSectorsTypes sector,
                                        std::function<void()> onComplete) = 0;
    // "target_type" "3", "target_id" = the consumer: the provider paid a deposit into it.
    virtual void AddDeposit(int consumerMapId, int providerMapId, engine::Vector2Int providerPosition,
                            BusinessSectorsTypes sector, std::function<void()> onComplete) = 0;
    // "target_type" "2", "target_id" = the requiring building: the building was delivered to it.
    virtual void AddRequiredMapObject(int mapId, int buildingMapId, engine::Vector2Int buildingPosition,
                                      BusinessSectorsTypes sector, std::function<void()> onComplete) = 0;
    // "target_type" "4", "target_id" = the platform, "requirement_id" = the slot the building fills.
    virtual void AddPlatformRequiredMapObject(int platformMapId, int buildingMapId,
                                              engine::Vector2Int buildingPosition,
                                              BusinessSectorsTypes sector, int requirementId,
                                              std::function<void()> onComplete) = 0;
};

}  // namespace fd
