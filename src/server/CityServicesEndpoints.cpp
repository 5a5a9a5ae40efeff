/*
 * Turns calls about status effects, citizens' gifts and taxes into server requests. Each request
 * method picks a verb and a route, wraps the caller's callback in a handler for the answer, and
 * passes both to jServerRequest with the common error callback. The plain reads leave decoding to
 * ReadAsync, while CollectTaxes decodes through ReadCollectTaxes because its callback takes two
 * values. Results come back only through the callbacks, and Inject has to run before the first
 * request.
 */
#include "server/CityServicesEndpoints.h"

#include <optional>
#include <string>
#include <utility>

#include "city/map/CityRecordsJson.h"
#include "city/production/CityServiceRecordsJson.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/server/IServerRequest.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

// The answer of a taxes collection: the coins collected and the record after it.
struct CollectTaxesNetworkResponse {
    int CollectedCoins = 0;
    CityTaxes Taxes{};
};

// A collection's answer, none for JSON null; anything else that is no such object throws.
std::optional<CollectTaxesNetworkResponse> ReadCollectTaxes(const nlohmann::json& json) {
    // Null is kept apart from a malformed answer: CollectTaxes ends the request as Ok on null,
    // whereas the throw below makes it end as Failed.
    if (json.is_null()) {
        return std::nullopt;
    }
    if (!json.is_object()) {
        throw JsonSerializationError("the taxes collection answer is no JSON object");
    }
    CollectTaxesNetworkResponse response;
    ReadMember(json, "coins", response.CollectedCoins);
    ReadMember(json, "city_taxes", response.Taxes);
    return response;
}

}  // namespace

void CityServicesEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ICityServicesEndpoints>().To<CityServicesEndpoints>().ToSingleton();
}

// The class adds no dependencies of its own. The request methods dereference jServerRequest
// without a check, so they rely on this having run.
void CityServicesEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void CityServicesEndpoints::GetStatusEffectsBalanceData(
    std::function<void(std::vector<CityStatusEffectSettings>)> onComplete) {
    constexpr const char* kPath = "/v1/game/status-effect";
    // The path is a string literal with static storage, so the pointer given to ReadAsync stays
    // valid after this method has returned.
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

void CityServicesEndpoints::GetCityStatusEffects(
    std::function<void(std::vector<CityStatusEffect>)> onComplete) {
    constexpr const char* kPath = "/v1/user/status-effects";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

void CityServicesEndpoints::LoadAvailableCitizensGifts(
    std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> onComplete) {
    constexpr const char* kPath = "/v1/user/gift";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

void CityServicesEndpoints::ClaimCitizenGift(int giftId, std::function<void()> onComplete) {
    // The gift is named in the path alone, without parameters: giftId 7 gives PUT
    // "/v1/user/gift/7". onComplete takes no arguments, so the caller gets no data from the
    // answer.
    jServerRequest->SendRequest(RequestMethod::PUT, std::nullopt, "/v1/user/gift/" + std::to_string(giftId),
                                answers::CallWithoutArguments(std::move(onComplete)), CommonErrorCallback());
}

void CityServicesEndpoints::GetTaxesInfo(std::function<void(CityTaxes)> callback) {
    constexpr const char* kPath = "/v1/user/taxes";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

void CityServicesEndpoints::CollectTaxes(std::function<void(int coins, CityTaxes taxes)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::PUT, std::nullopt, "/v1/user/taxes/1",
        [callback = std::move(callback)](const std::string& answer) {
            // Decoded inside the delegate itself, because the outcome of the read decides the
            // AnswerResult returned for this request.
            Result<std::optional<CollectTaxesNetworkResponse>> read =
                answers::ReadAnswerNow<std::optional<CollectTaxesNetworkResponse>>(answer, &ReadCollectTaxes);
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            std::optional<CollectTaxesNetworkResponse> response = std::move(read).Value();
            // An answer with "coins" 120 calls back with 120 and the record from "city_taxes". A
            // null answer skips the callback but still counts as a completed request, and so does
            // an empty callback.
            if (response && callback) {
                callback(response->CollectedCoins, response->Taxes);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

}  // namespace fd
