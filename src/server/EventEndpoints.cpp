#include "server/EventEndpoints.h"

#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "store/BaseEventDataJson.h"

namespace fd {

void EventEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IEventBaseDataProvider>().To<EventEndpoints>().ToSingleton();
}

void EventEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void EventEndpoints::GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                                      std::function<void()> onError) {
    constexpr const char* kPath = "/v1/event";
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, kPath,
        [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](std::string&& answer) {
            if (answer == "[]") {
                // No event is running.
                if (onError) {
                    onError();
                }
                return;
            }
            const auto invalid = [onError] {
                FD_LOG_ERROR(LoggingChannel::Debug, "The Event data is not valid");
                if (onError) {
                    onError();
                }
            };
            jStringSerializer->DeserializeAnswer<BaseEventData>(
                std::move(answer),
                [onSuccess, invalid](BaseEventData data) {
                    if (!IsValidEventData(&data)) {
                        invalid();
                        return;
                    }
                    if (onSuccess) {
                        onSuccess(std::make_shared<BaseEventData>(std::move(data)));
                    }
                },
                [invalid](const DeserializationFailure& /*failure*/) { invalid(); }, kPath);
        },
        CommonErrorCallback());
}

void EventEndpoints::PurchaseEventProduct(int productId, int count, std::function<void()> callback) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"amount", std::to_string(count)}},
        "/v1/event/product/" + std::to_string(productId),
        [callback = std::move(callback)](std::string&& /*answer*/) {
            if (callback) {
                callback();
            }
        },
        CommonErrorCallback());
}

}  // namespace fd
