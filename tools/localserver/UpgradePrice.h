#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fd::localserver {

// The price of raising a building of type `typeId` (its copy `instance`) to `level`, as the
// instance unlocks list it ("/v1/game/building-instances-unlock", the "price" of that level's row):
// the price the client takes from the player's wallet and warehouse when it sends the upgrade.
// None when the list has no such row or the row no price.
std::optional<nlohmann::json> UnlockPriceOf(std::string_view instanceUnlocks, int typeId, int instance,
                                            int level);

// Takes `price` ({"cost_type", "cost_soft", "cost_hard", "cost_gold", "cost_bricks",
// "cost_resources"}) from the profile's wallet and "user_products". Only the parts its
// "cost_type" names are paid, the kinds as the client reads them (1 coins, 2 hard currency, 3
// products, 4..7 their sums, 8 a product list, 10 keys, 12 bricks; energy is not kept here).
// When the profile does not hold the whole price, nothing is taken and the shortage is returned
// ("not enough product 2: 1 held, 3 needed").
std::optional<std::string> PayPrice(nlohmann::json& profile, const nlohmann::json& price);

}  // namespace fd::localserver
