#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IEditModeEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The IEditModeEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class EditModeEndpoints : public IEditModeEndpoints, public EndpointFamily {
public:
    // Binds this family under IEditModeEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetEditModeLayouts(std::function<void(std::vector<EditModeLayout>)> callback) override;
    void GetEditModeLayoutData(int layoutId, std::function<void(EditModeLayoutData)> callback) override;
    void EditModeClearMap(int layoutId, std::function<void(EditModeLayoutData)> callback) override;
    void EditModeRemoveBuilding(int layoutObjectId,
                                std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeApplyLayout(int layoutId, const std::string& screenshot,
                             std::function<void(bool)> callback) override;
    void EditModeCancelLayout(int layoutId, const std::string& screenshot,
                              std::function<void(bool)> callback) override;
    void EditModeChangeAOE(int layoutObjectId, int areaType,
                           std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeMoveBuilding(int layoutObjectId, engine::Vector2Int cell,
                              std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeRestoreBuilding(int layoutId, int mapId, engine::Vector2Int cell,
                                 std::function<void(EditModeHappinessMap)> callback) override;
    void EditModeAddRoad(int layoutId, const std::string& sectorId,
                         const std::vector<engine::Vector2Int>& cells,
                         std::function<void(EditModeCreateRoadResponse)> callback) override;
    void EditModeRemoveRoad(int layoutId, const std::string& sectorId,
                            const std::vector<Id_IMapObject>& roadIds,
                            std::function<void(EditModeDeleteRoadResponse)> callback) override;
};

}  // namespace fd
