/*
 * Sends the event requests through the serial queue and hands each outcome to the caller. Answers
 * that carry data are converted by the string serializer: the base data directly, with its own
 * checks, the finish and stage reward data through ReadAsync. The other operations give their
 * callback no data. A request that fails in the queue goes to CommonErrorCallback, so onError of
 * GetEventBaseData does not hear of it.
 */
#include "server/EventEndpoints.h"

#include "contracts/server/IServerRequest.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "store/BaseEventDataJson.h"
#include "store/liveevent/LiveEventRecordsJson.h"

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
            // The match is on the exact text; an answer such as "[ ]" would go on to the
            // conversion.
            if (answer == "[]") {
                // No event is running.
                if (onError) {
                    onError();
                }
                return;
            }
            // Owns a copy of onError, because the conversion may finish after this handler has
            // returned and both of its callbacks use it.
            const auto invalid = [onError] {
                FD_LOG_ERROR(LoggingChannel::Debug, "The Event data is not valid");
                if (onError) {
                    onError();
                }
            };
            // Unlike UnreadableAnswerHandler, the failure callback here reports nothing to the
            // session: an unreadable answer is logged and ends in onError.
            jStringSerializer->DeserializeAnswer<BaseEventData>(
                std::move(answer),
                [onSuccess, invalid](BaseEventData data) {
                    // An answer can convert well and still be refused here; the caller then gets
                    // onError instead of onSuccess.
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
    // Product 7 with count 3 becomes a POST to "/v1/event/product/7" with "amount" = "3".
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"amount", std::to_string(count)}},
        "/v1/event/product/" + std::to_string(productId),
        [callback = std::move(callback)](std::string&& /*answer*/) {
            // Calling an empty std::function throws, hence the test.
            if (callback) {
                callback();
            }
        },
        CommonErrorCallback());
}

void EventEndpoints::GetEventFinishedData(std::function<void(FinishEventData)> callback) {
    constexpr const char* kPath = "/v1/event/status";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync<FinishEventData>(std::move(callback), kPath),
                                CommonErrorCallback());
}

void EventEndpoints::ClaimDailyReward(int rewardId, std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt,
                                "/v1/event/reward/claim/" + std::to_string(rewardId),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void EventEndpoints::ClaimStageReward(int stageId, std::function<void(ClaimStageRewardData)> callback) {
    std::string path = "/v1/event/reward/claim-stage/" + std::to_string(stageId);
    // The path is needed twice, for sending and for the failure report. Argument evaluation order
    // is unspecified, so moving it into one could leave the other empty.
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, path,
                                ReadAsync<ClaimStageRewardData>(std::move(callback), path),
                                CommonErrorCallback());
}

void EventEndpoints::FinalizeEvent(std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/event/finalise",
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

}  // namespace fd
