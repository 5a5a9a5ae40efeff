/*
 * Tells the server that one map object is used for another, the target. The four public methods
 * differ only in the target type, in which argument is the target and in an optional extra
 * parameter; all pass through SendUse, which builds the parameter list and sends a PUT. The used
 * object is named by the path and its position, the target by "target_type" and "target_id".
 * onComplete takes no arguments, so callers get no data from the answer.
 */
#include "server/DepositEndpoints.h"

#include <string>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/SubCommunicatorBuildingBaseData.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

void DepositEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IDepositEndpoints>().To<DepositEndpoints>().ToSingleton();
}

void DepositEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void DepositEndpoints::SendUse(int usedMapId, engine::Vector2Int usedPosition, BusinessSectorsTypes sector,
                               const char* targetType, int targetId, const char* extraName, int extraValue,
                               std::function<void()> onComplete) {
    // The sector is sent as the enum's number, so renumbering BusinessSectorsTypes would change
    // what the server receives.
    RequestParameters parameters{{"source_x", std::to_string(usedPosition.x)},
                                 {"source_y", std::to_string(usedPosition.y)},
                                 {"bss_id", std::to_string(static_cast<int>(sector))},
                                 {"action", "use"},
                                 {"target_type", targetType}};
    // A null name means no extra, and extraValue is then ignored; the zeros passed by the callers
    // below are mere fillers. With a name, a value of 0 is still sent.
    if (extraName != nullptr) {
        parameters.emplace_back(extraName, std::to_string(extraValue));
    }
    // Added last so that the extra stays in front of it. Requirement 7 on platform 12 ends the
    // list with target_type=4, requirement_id=7, target_id=12.
    parameters.emplace_back("target_id", std::to_string(targetId));
    jServerRequest->SendRequest(RequestMethod::PUT, std::move(parameters),
                                "/v1/user/building/" + SubCommunicatorBuildingBaseData::AbsoluteId(usedMapId),
                                answers::CallWithoutArguments(std::move(onComplete)), CommonErrorCallback());
}

void DepositEndpoints::AddLockedSectorDeposit(int lockedSectorId, int providerMapId,
                                              engine::Vector2Int providerPosition,
                                              BusinessSectorsTypes sector, std::function<void()> onComplete) {
    // The provider is the used object and goes into the path; the locked sector is the target, of
    // type "1".
    SendUse(providerMapId, providerPosition, sector, "1", lockedSectorId, nullptr, 0, std::move(onComplete));
}

void DepositEndpoints::AddDeposit(int consumerMapId, int providerMapId, engine::Vector2Int providerPosition,
                                  BusinessSectorsTypes sector, std::function<void()> onComplete) {
    // The consumer comes first in this signature but is the target in SendUse. Both ids are plain
    // ints, so the compiler would not notice a swap.
    SendUse(providerMapId, providerPosition, sector, "3", consumerMapId, nullptr, 0, std::move(onComplete));
}

void DepositEndpoints::AddRequiredMapObject(int mapId, int buildingMapId, engine::Vector2Int buildingPosition,
                                            BusinessSectorsTypes sector, std::function<void()> onComplete) {
    // Here the building is the used object and mapId the target, again in the reverse of the
    // signature's order.
    SendUse(buildingMapId, buildingPosition, sector, "2", mapId, nullptr, 0, std::move(onComplete));
}

void DepositEndpoints::AddPlatformRequiredMapObject(int platformMapId, int buildingMapId,
                                                    engine::Vector2Int buildingPosition,
                                                    BusinessSectorsTypes sector, int requirementId,
                                                    std::function<void()> onComplete) {
    // The one caller with an extra: the platform alone does not say which requirement is meant, so
    // its id goes along.
    SendUse(buildingMapId, buildingPosition, sector, "4", platformMapId, "requirement_id", requirementId,
            std::move(onComplete));
}

}  // namespace fd
