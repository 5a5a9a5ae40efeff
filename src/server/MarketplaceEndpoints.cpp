/*
 * Sends the marketplace reads and purchases through the shared request queue and hands results
 * back through callbacks. The two reads and the item purchase give their callback to ReadAsync,
 * which supplies the success handler; the refresh purchase takes no value from its answer.
 * Failures in all four operations go through ErrorThen. The operations dereference jServerRequest,
 * so it has to be set before the first of them is called.
 */
#include "server/MarketplaceEndpoints.h"

#include <string>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void MarketplaceEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IMarketplaceCommunicator>().To<MarketplaceEndpoints>().ToSingleton();
}

void MarketplaceEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

RequestErrorCallback MarketplaceEndpoints::ErrorThen(std::function<void()> onError) {
    // The callback keeps `this`, so this object has to live as long as a request that can still
    // fail. ReportError comes first, so the common handling has run before the caller's onError
    // reacts.
    return [this, onError = std::move(onError)](const std::shared_ptr<IErrorData>& error) {
        ReportError(error);
        if (onError) {
            onError();
        }
    };
}

void MarketplaceEndpoints::GetMarketplaceData(
    std::function<void(std::shared_ptr<IMarketplaceData>)> onSuccess, std::function<void()> onError) {
    constexpr const char* kPath = "/v1/game/marketplace";
    // Calling an empty std::function throws std::bad_function_call, so a missing callback is
    // replaced by one that does nothing before ReadAsync takes it.
    if (!onSuccess) {
        onSuccess = [](std::shared_ptr<IMarketplaceData> /*data*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(onSuccess), kPath), ErrorThen(std::move(onError)));
}

void MarketplaceEndpoints::GetMarketplaceUserData(
    std::function<void(std::vector<std::shared_ptr<IMarketplaceUserData>>)> onSuccess,
    std::function<void()> onError) {
    constexpr const char* kPath = "/v1/user/marketplace";
    if (!onSuccess) {
        onSuccess = [](std::vector<std::shared_ptr<IMarketplaceUserData>> /*data*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(onSuccess), kPath), ErrorThen(std::move(onError)));
}

void MarketplaceEndpoints::BuyMarketplaceItem(int itemId,
                                              std::function<void(std::shared_ptr<WorthData>)> onSuccess,
                                              std::function<void()> onError) {
    constexpr const char* kPath = "/v1/user/marketplace/buy";
    if (!onSuccess) {
        onSuccess = [](std::shared_ptr<WorthData> /*worth*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"market_item_id", std::to_string(itemId)}}, kPath,
                                ReadAsync(std::move(onSuccess), kPath), ErrorThen(std::move(onError)));
}

void MarketplaceEndpoints::BuyRefreshMarketplace(std::function<void()> onSuccess,
                                                 std::function<void()> onError) {
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{}, "/v1/user/marketplace/skip",
        [onSuccess = std::move(onSuccess)](const std::string& /*answer*/) {
            if (onSuccess) {
                onSuccess();
            }
            // The body is not looked at, so an answer that gets this far completes the request
            // whatever it holds, with or without a callback.
            return AnswerResult::Ok();
        },
        ErrorThen(std::move(onError)));
}

}  // namespace fd
