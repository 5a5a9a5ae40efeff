/*
 * Fetches the maintenance data and the local notification list with GET requests that carry no
 * parameters. Both handlers work in the same order: read the answer, fail the request if that did
 * not succeed, call the callback if there is one, then return Ok. The callback therefore runs
 * inside the success handler, before the request learns its outcome.
 */
#include "analytics/notifications/LocalNotificationDataJson.h"
#include "contracts/server/IServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/MaintenanceDataJson.h"

namespace fd {

void ServerCommunicator::GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/notification/reward",
        [callback = std::move(callback)](const std::string& answer) {
            // Read at once; an answer that cannot be read fails the request.
            const auto data = answers::ReadAnswerNow<MaintenanceData>(
                answer, [](const nlohmann::json& json) { return json.get<MaintenanceData>(); });
            if (!data.Ok()) {
                return AnswerResult::Failed(data.Error().message);
            }
            if (callback) {
                // The callback gets a reference to a local of this handler, so it has to copy what
                // it wants to keep.
                callback(data.Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void ServerCommunicator::GetLocalNotificationsConfig(
    std::function<void(const std::vector<LocalNotificationData>&)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/notification",
        [callback = std::move(callback)](const std::string& answer) {
            // The list is converted as one value: an element whose conversion throws fails all of
            // it.
            const auto plan = answers::ReadAnswerNow<std::vector<LocalNotificationData>>(
                answer,
                [](const nlohmann::json& json) { return json.get<std::vector<LocalNotificationData>>(); });
            if (!plan.Ok()) {
                return AnswerResult::Failed(plan.Error().message);
            }
            if (callback) {
                callback(plan.Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

}  // namespace fd
