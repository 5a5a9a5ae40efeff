#include "server/CityServicesEndpoints.h"

namespace fd {

// TODO(food supply): the food supply rows.
void CityServicesEndpoints::GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> /*onComplete*/) {}
void CityServicesEndpoints::GetFoodSupplyData(std::function<void(FoodSupplyData)> /*onComplete*/) {}
void CityServicesEndpoints::GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> /*onComplete*/) {}
void CityServicesEndpoints::CookFoodSupplyProducts(int /*recipeId*/,
                                                   std::function<void(FoodSupplyData)> /*callback*/) {}
void CityServicesEndpoints::CookTutorialFoodSupplyProducts(int /*recipeId*/,
                                                           std::function<void(FoodSupplyData)> /*callback*/) {
}
void CityServicesEndpoints::FoodSupplyFeedingProducts(int /*buildingId*/, const SlotMeals& /*productIds*/,
                                                      std::function<void(FoodSupplyCityInfo)> /*callback*/) {}
void CityServicesEndpoints::UnlockFoodSupplySlot(int /*buildingId*/, int /*slotId*/,
                                                 std::function<void(FoodSupplyData)> /*callback*/) {}

}  // namespace fd
