#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The food supply, kept as the server keeps it. "food-supply.json" gives the recipes
// ("available_products", and "tutorial_products" for the tutorial twins), the feeding slots and the
// calorie bar's settings ("status_bar": its capacity, the buff's length, the coin rate, the rewards
// along it) with its zones. The answers:
// - GET "/v1/user/food-supply/status": the zones, the bar and the active effects (none);
// - GET "/v1/game/food-supply" and "/v1/tutorial/food-supply": the recipes and the slots;
// - POST "/v1/user/food-supply/cooking" and GET "/v1/tutorial/food-supply/cooking" ("recipe_id"):
//   the recipe's ingredients leave the profile's "user_products", its meal enters them; the data;
// - POST "/v1/user/food-supply/feeding" ("building_id", a food supply building; "meals", a JSON
//   object of slot id to product id): each meal leaves "user_products" and adds its calories (the
//   configuration's "duration") times its slot's "time_multiplier", rounded down, to the bar; a bar
//   that reaches its capacity stays full and starts the buff, which ends "buff_time" seconds later;
//   the status;
// - POST "/v1/user/food-supply/feeding/unlock-slot" ("building_id", "slot_id"): the locked slot
//   opens and its "cost_hard" leaves the profile's "premium_coins"; the data.
// Once the buff's end has passed the bar starts empty again. An unknown recipe or slot, or a
// building that is no food supply, answers 404; a parameter that is no number (or meals that are
// no object of numbers) 400; missing ingredients or meals, a locked or unknown slot among the
// meals, a slot already open, too few premium coins or a feeding while the buff runs 409; each
// changes nothing. Deterministic; not thread-safe (the server calls it under its lock).
class FoodSupplyAnswers {
public:
    struct Sources {
        // The server's clock, in Unix seconds.
        std::function<std::int64_t()> now;
        // The "/v1/game/config" answer, whose "food_supply" lists each meal's calories.
        std::function<std::string()> config;
        // The record of a map's building as JSON text; none when it stands nowhere.
        std::function<std::optional<std::string>(int mapId)> findBuilding;
    };

    // Reads "food-supply.json" of `dataDir`; false, with the reason in `error`, when it is missing
    // or no JSON object.
    bool Load(const std::string& dataDir, std::string& error);

    // Registers Handle among the routes; `profile` is the server's "/v1/user" answer, which the
    // answers change.
    void Register(Routes& routes, std::string& profile, Sources sources);

    // The answer of a request, or none when it is no food supply request.
    std::optional<RouteAnswer> Handle(const RouteRequest& request, std::string& profile);

private:
    nlohmann::json Data(bool tutorial) const;
    nlohmann::json Status();
    std::optional<RouteAnswer> Cook(const RouteRequest& request, std::string& profile, bool tutorial);
    std::optional<RouteAnswer> Feed(const RouteRequest& request, std::string& profile);
    std::optional<RouteAnswer> UnlockSlot(const RouteRequest& request, std::string& profile);
    std::optional<RouteAnswer> CheckBuilding(const std::string& buildingId) const;
    // The meal's calories in the configuration; 0 for a product that is no meal.
    int Calories(int productId) const;
    // Ends a buff whose end has passed: the bar starts empty again.
    void Settle();

    Sources m_sources;
    nlohmann::json m_recipes = nlohmann::json::array();
    nlohmann::json m_tutorialRecipes = nlohmann::json::array();
    nlohmann::json m_slots = nlohmann::json::array();
    nlohmann::json m_bar = nlohmann::json::object();
    nlohmann::json m_zones = nlohmann::json::array();
    int m_calories = 0;
    std::int64_t m_buffEnd = 0;
};

}  // namespace fd::localserver
