#pragma once

#include <functional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

class BuildingAnswers;

// The answer of a warehouse product's drop onto the map (POST "/v1/user/product/drop",
// "product_id", "position" = [{"sector_id", "x", "y"}]): takes one of the product from the
// profile's "user_products" and the product's first "drop_price" (coins or hard currency) from its
// wallet, places the building the product stands for ("building") at the sent cell as a
// construction of `buildings`, and answers its map id ({"id": N}). A product the catalogue does not
// know or that stands for no building, a missing position and an unknown building are refused with
// 400; a stock or wallet short of the price with 409, changing nothing.
struct DropSources {
    std::function<std::string()> products;   // "/v1/game/product"
    std::function<std::string()> catalogue;  // "/v1/game/building"
};
void RegisterDropAnswers(Routes& routes, std::string& profile, BuildingAnswers& buildings,
                         DropSources sources);

}  // namespace fd::localserver
