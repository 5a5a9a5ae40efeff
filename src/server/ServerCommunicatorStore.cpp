/*
 * Sends the request that restores purchases and passes the rewards read by ReadAsync to the
 * caller. RestoreIAP is the only function here that reaches the server.
 * LoadMapBuildingsPremiumSkipData hands the caller's own data straight back.
 */
#include "server/IServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void ServerCommunicator::RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback,
                                    bool claim) {
    RequestParameters parameters;
    // Without a claim the parameter is left out altogether; it is not sent as "0".
    if (claim) {
        parameters.emplace_back("push_reward", "1");
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/purchase/offer/restore",
                                ReadAsync(std::move(onSuccessCallback), "/v1/purchase/offer/restore"),
                                CommonErrorCallback());
}

void ServerCommunicator::IndicationWatchCategory(int categoryId) {
    // Prepared for a report the server does not take yet: nothing is sent.
    const RequestParameters parameters{{"category_id", std::to_string(categoryId)}};
    static_cast<void>(parameters);
}

void ServerCommunicator::IndicationWatchBuilding(int buildingId) {
    const RequestParameters parameters{{"building_id", std::to_string(buildingId)}};
    static_cast<void>(parameters);
}

void ServerCommunicator::LoadMapBuildingsPremiumSkipData(
    std::shared_ptr<IMapBuildingsSkipData> data,
    std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) {
    // The callback runs before this function returns, so the caller's state has to be ready for it
    // at the call.
    if (callback) {
        callback(std::move(data));
    }
}

}  // namespace fd
