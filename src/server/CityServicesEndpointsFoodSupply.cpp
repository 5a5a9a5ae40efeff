/*
 * Sends the food supply requests, in a normal and a tutorial variant, and builds the text that
 * describes a feeding. Reads carry no parameters; cooking, feeding and unlocking send their ids as
 * decimal text in RequestParameters. Status and feeding answer with a FoodSupplyCityInfo, the
 * other requests with a FoodSupplyData, and ReadAsync passes the decoded value to the caller's
 * callback. No food supply state is kept here, so a caller must take the new state from that
 * callback.
 */
#include <string>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "data/foodsupply/FoodSupplyCityInfoJson.h"
#include "data/foodsupply/FoodSupplyDataJson.h"
#include "server/CityServicesEndpoints.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

// Each route is used twice per request, as the address for SendRequest and as the second argument
// of ReadAsync, so one constant keeps the two equal.
constexpr const char* kStatus = "/v1/user/food-supply/status";
constexpr const char* kData = "/v1/game/food-supply";
constexpr const char* kTutorialData = "/v1/tutorial/food-supply";
constexpr const char* kCooking = "/v1/user/food-supply/cooking";
constexpr const char* kTutorialCooking = "/v1/tutorial/food-supply/cooking";
constexpr const char* kFeeding = "/v1/user/food-supply/feeding";
constexpr const char* kUnlockSlot = "/v1/user/food-supply/feeding/unlock-slot";

}  // namespace

// Slots 1 and 2 with products 205 and 310 give {"1":205,"2":310}. The text is built by hand to
// keep the order of productIds; a default nlohmann::json object would sort its keys as text,
// putting "10" before "2".
std::string CityServicesEndpoints::MealsText(const SlotMeals& productIds) {
    std::string text = "{";
    for (const auto& [slotId, productId] : productIds) {
        // Only the opening brace is there before the first meal, so size 1 means no comma yet.
        // After {"1":205 the size is 8 and a comma goes in before the next pair.
        if (text.size() > 1) {
            text += ',';
        }
        // JSON keys must be strings, hence the quotes around the slot id, while the product id
        // stays a bare number. Both are integers, so nothing needs escaping.
        text += '"' + std::to_string(slotId) + "\":" + std::to_string(productId);
    }
    return text + '}';
}

void CityServicesEndpoints::GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> onComplete) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kStatus,
                                ReadAsync(std::move(onComplete), kStatus), CommonErrorCallback());
}

void CityServicesEndpoints::GetFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kData,
                                ReadAsync(std::move(onComplete), kData), CommonErrorCallback());
}

void CityServicesEndpoints::GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> onComplete) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kTutorialData,
                                ReadAsync(std::move(onComplete), kTutorialData), CommonErrorCallback());
}

void CityServicesEndpoints::CookFoodSupplyProducts(int recipeId,
                                                   std::function<void(FoodSupplyData)> callback) {
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"recipe_id", std::to_string(recipeId)}}, kCooking,
                                ReadAsync(std::move(callback), kCooking), CommonErrorCallback());
}

void CityServicesEndpoints::CookTutorialFoodSupplyProducts(int recipeId,
                                                           std::function<void(FoodSupplyData)> callback) {
    // Takes the same "recipe_id" as CookFoodSupplyProducts but differs in verb as well as route,
    // so a helper shared by the two would need both as arguments.
    jServerRequest->SendRequest(RequestMethod::GET,
                                RequestParameters{{"recipe_id", std::to_string(recipeId)}}, kTutorialCooking,
                                ReadAsync(std::move(callback), kTutorialCooking), CommonErrorCallback());
}

void CityServicesEndpoints::FoodSupplyFeedingProducts(int buildingId, const SlotMeals& productIds,
                                                      std::function<void(FoodSupplyCityInfo)> callback) {
    // MealsText runs before SendRequest is entered, so the request holds its own text and
    // productIds need not outlive this call.
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"building_id", std::to_string(buildingId)}, {"meals", MealsText(productIds)}},
        kFeeding, ReadAsync(std::move(callback), kFeeding), CommonErrorCallback());
}

void CityServicesEndpoints::UnlockFoodSupplySlot(int buildingId, int slotId,
                                                 std::function<void(FoodSupplyData)> callback) {
    // The slot travels as a parameter of its own here, whereas a feeding carries its slots as the
    // keys inside "meals".
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"building_id", std::to_string(buildingId)}, {"slot_id", std::to_string(slotId)}},
        kUnlockSlot, ReadAsync(std::move(callback), kUnlockSlot), CommonErrorCallback());
}

}  // namespace fd
