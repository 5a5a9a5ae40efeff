/*
 * Fetches the maintenance notice and the local notification plan through the shared request queue.
 * Both operations follow one pattern: the success handler parses the body on the spot with
 * ReadAnswerNow, returns Failed with the parse message when that does not work, and otherwise runs
 * the caller's callback and returns Ok. The result it returns decides whether the queue treats the
 * request as answered or failed.
 */
#include "server/NotificationEndpoints.h"

#include "analytics/notifications/LocalNotificationDataJson.h"
#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/MaintenanceDataJson.h"

namespace fd {

void NotificationEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<INotificationEndpoints>().To<NotificationEndpoints>().ToSingleton();
}

void NotificationEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void NotificationEndpoints::GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) {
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
                // The reference points into `data`, which ends with this handler, so a callback
                // that needs the notice later has to copy it.
                callback(data.Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void NotificationEndpoints::GetLocalNotificationsConfig(
    std::function<void(const std::vector<LocalNotificationData>&)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/notification",
        [callback = std::move(callback)](const std::string& answer) {
            const auto plan = answers::ReadAnswerNow<std::vector<LocalNotificationData>>(
                answer,
                [](const nlohmann::json& json) { return json.get<std::vector<LocalNotificationData>>(); });
            if (!plan.Ok()) {
                // An entry whose conversion throws ends the whole conversion, so the callback gets
                // the complete list or is not called.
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
