#pragma once

#include <functional>

#include "contracts/server/IDepositEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IDepositEndpoints family on the common route (see EndpointFamily). Main thread only.
class DepositEndpoints : public IDepositEndpoints, public EndpointFamily {
public:
    // Binds this family under IDepositEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void AddLockedSectorDeposit(int lockedSectorId, int providerMapId, engine::Vector2Int providerPosition,
                                BusinessSectorsTypes sector, std::function<void()> onComplete) override;
    void AddDeposit(int consumerMapId, int providerMapId, engine::Vector2Int providerPosition,
                    BusinessSectorsTypes sector, std::function<void()> onComplete) override;
    void AddRequiredMapObject(int mapId, int buildingMapId, engine::Vector2Int buildingPosition,
                              BusinessSectorsTypes sector, std::function<void()> onComplete) override;
    void AddPlatformRequiredMapObject(int platformMapId, int buildingMapId,
                                      engine::Vector2Int buildingPosition, BusinessSectorsTypes sector,
                                      int requirementId, std::function<void()> onComplete) override;

private:
    // Sends one use request of `targetType` for the used object `usedMapId`; `extra` goes between
    // "target_type" and "target_id" when not empty.
    void SendUse(int usedMapId, engine::Vector2Int usedPosition, BusinessSectorsTypes sector,
                 const char* targetType, int targetId, const char* extraName, int extraValue,
                 std::function<void()> onComplete);
};

}  // namespace fd
