/*
 * Answers the food supply requests: Handle picks one handler by method and path, and each handler
 * returns either a refusal or the finished answer. Cooking and feeding take products out of the
 * profile, and unlocking a slot takes premium coins. The profile is JSON text that a handler
 * parses, checks against, changes as a local copy and writes back only once no refusal can follow.
 * The bar's calories, the buff's end and the slots' locks live in members instead, outside the
 * profile. Load fills the recipes, slots and bar settings, and Register stores the sources that
 * the handlers call, so both come before the first request.
 */
#include "localserver/FoodSupplyAnswers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kStatus = "/v1/user/food-supply/status";
constexpr std::string_view kData = "/v1/game/food-supply";
constexpr std::string_view kTutorialData = "/v1/tutorial/food-supply";
constexpr std::string_view kCooking = "/v1/user/food-supply/cooking";
constexpr std::string_view kTutorialCooking = "/v1/tutorial/food-supply/cooking";
constexpr std::string_view kFeeding = "/v1/user/food-supply/feeding";
constexpr std::string_view kUnlockSlot = "/v1/user/food-supply/feeding/unlock-slot";
// The building kind of the food supply.
constexpr int kFoodSupplyKind = 11;

// When a name occurs twice the first value counts. Callers turn a missing parameter into empty
// text, so that missing and malformed input are refused by the same check.
std::optional<std::string> OptionalParam(const Parameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// A member that is missing or no integer, such as 2.5 or "3", gives the fallback, and so does an
// `object` that is no JSON object. The library's own value() would throw on a wrong type instead.
int IntMember(const Json& object, const char* key, int fallback = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// The first entry of `list` whose `key` is `id`; null when none is.
Json* FindBy(Json& list, const char* key, int id) {
    // The result points into `list`, so a change through it changes the list itself; UnlockSlot
    // relies on that. An entry without the key counts as -1 and is passed over for every id from 0
    // up.
    for (Json& entry : list) {
        if (entry.is_object() && IntMember(entry, key, -1) == id) {
            return &entry;
        }
    }
    return nullptr;
}

// The profile's "user_products" as product id to count.
std::map<int, int> Products(const Json& profile) {
    std::map<int, int> products;
    const auto it = profile.find("user_products");
    if (it == profile.end() || !it->is_object()) {
        return products;
    }
    // Entries whose key is no number or whose count is no integer stay out of the map.
    // StoreProducts rebuilds the member from this map, so they are not written back either.
    for (const auto& [key, count] : it->items()) {
        const std::optional<int> id = Int32(key);
        if (id && count.is_number_integer()) {
            products[*id] = count.get<int>();
        }
    }
    return products;
}

// Replaces the whole member. Counts of 0 are dropped, which also removes the entries that looking
// up an unowned product with [] creates: {5: 0, 7: 2} is stored as {"7": 2}.
void StoreProducts(Json& profile, const std::map<int, int>& products) {
    Json stored = Json::object();
    for (const auto& [id, count] : products) {
        if (count > 0) {
            stored[std::to_string(id)] = count;
        }
    }
    profile["user_products"] = std::move(stored);
}

}  // namespace

bool FoodSupplyAnswers::Load(const std::string& dataDir, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / "food-supply.json";
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With exceptions off, text that does not parse gives a discarded value, which is no object,
    // so the test below covers a missing file, bad JSON and a wrong top level alike. The members
    // are still untouched at that point.
    const Json data = Json::parse(text, nullptr, false);
    if (!file || !data.is_object()) {
        error = "cannot read " + path.string() + " as a JSON object";
        return false;
    }
    // A missing key gives an empty list or object, so a file holding just {} loads and offers no
    // recipes and no slots. Loading again replaces the slots with their locks as the file has
    // them, but leaves the calories and a running buff alone.
    m_recipes = data.value("available_products", Json::array());
    m_tutorialRecipes = data.value("tutorial_products", Json::array());
    m_slots = data.value("feeding_slots", Json::array());
    m_bar = data.value("status_bar", Json::object());
    m_zones = data.value("zones", Json::array());
    return true;
}

void FoodSupplyAnswers::Register(Routes& routes, std::string& profile, Sources sources) {
    m_sources = std::move(sources);
    // The route keeps `this` and a reference to the profile, so both must outlive the routes.
    routes.Add([this, &profile](const RouteRequest& request) { return Handle(request, profile); });
}

// Paths are compared whole, and a known path with another method falls through to none as well.
std::optional<RouteAnswer> FoodSupplyAnswers::Handle(const RouteRequest& request, std::string& profile) {
    const std::string_view method = request.method;
    const std::string_view path = request.path;
    if (method == "GET" && path == kStatus) {
        return RouteAnswer{200, Status().dump()};
    }
    if (method == "GET" && (path == kData || path == kTutorialData)) {
        return RouteAnswer{200, Data(path == kTutorialData).dump()};
    }
    // The tutorial cooks with a GET, yet it changes the profile just as the POST does; the path
    // only chooses which recipe list is searched and sent back.
    if ((method == "POST" && path == kCooking) || (method == "GET" && path == kTutorialCooking)) {
        return Cook(request, profile, path == kTutorialCooking);
    }
    if (method == "POST" && path == kFeeding) {
        return Feed(request, profile);
    }
    if (method == "POST" && path == kUnlockSlot) {
        return UnlockSlot(request, profile);
    }
    return std::nullopt;
}

Json FoodSupplyAnswers::Data(bool tutorial) const {
    // Both variants share the same slots, so a slot unlocked in the game is open in the tutorial
    // data too.
    return Json{{"available_products", tutorial ? m_tutorialRecipes : m_recipes}, {"feeding_slots", m_slots}};
}

// No timer ends the buff: Status and Feed call this before they read the bar. An end of 0 means
// that no buff runs. The end second itself no longer belongs to the buff: with an end of 1000 it
// still runs at 999 and is cleared at 1000.
void FoodSupplyAnswers::Settle() {
    if (m_buffEnd != 0 && m_sources.now() >= m_buffEnd) {
        m_buffEnd = 0;
        m_calories = 0;
    }
}

Json FoodSupplyAnswers::Status() {
    Settle();
    Json bar = Json::object();
    bar["calories_to_coin_rate"] = m_bar.value("calories_to_coin_rate", 0.0);
    bar["current_zone"] = 0;
    bar["bar_value"] = m_calories;
    bar["bar_max_value"] = IntMember(m_bar, "bar_max_value");
    bar["bar_level"] = IntMember(m_bar, "bar_level");
    bar["buff_time"] = IntMember(m_bar, "buff_time");
    bar["buff_time_end"] = m_buffEnd;
    bar["additional_reward"] = m_bar.value("additional_reward", Json::array());
    return Json{{"zones", m_zones}, {"status_bar", std::move(bar)}, {"effects", Json::array()}};
}

// The configuration is fetched and parsed on each call, so a changed configuration counts from the
// next meal on.
int FoodSupplyAnswers::Calories(int productId) const {
    const Json config = Json::parse(m_sources.config(), nullptr, false);
    // The contains test must come first, because [] on a constant object requires the key to
    // exist.
    if (!config.is_object() || !config.contains("food_supply") || !config["food_supply"].is_object()) {
        return 0;
    }
    const Json& products = config["food_supply"].value("products", Json::array());
    for (const Json& product : products) {
        if (product.is_object() && IntMember(product, "id", -1) == productId) {
            return IntMember(product, "duration");
        }
    }
    return 0;
}

// The result is the refusal, so none means that the building passed. A building that is missing,
// unreadable or of another kind gets the same 404.
std::optional<RouteAnswer> FoodSupplyAnswers::CheckBuilding(const std::string& buildingId) const {
    const std::optional<int> mapId = Int32(buildingId);
    if (!mapId) {
        return ErrorAnswer(400, "\"building_id\" is no number");
    }
    const std::optional<std::string> record = m_sources.findBuilding(*mapId);
    const Json building = record ? Json::parse(*record, nullptr, false) : Json();
    if (!building.is_object() || IntMember(building, "building_logic_type", -1) != kFoodSupplyKind) {
        return ErrorAnswer(404, "no food supply building " + buildingId);
    }
    return std::nullopt;
}

std::optional<RouteAnswer> FoodSupplyAnswers::Cook(const RouteRequest& request, std::string& profileText,
                                                   bool tutorial) {
    const std::optional<int> recipeId = Int32(OptionalParam(request.parameters, "recipe_id").value_or(""));
    if (!recipeId) {
        return ErrorAnswer(400, "\"recipe_id\" is no number");
    }
    Json& recipes = tutorial ? m_tutorialRecipes : m_recipes;
    const Json* recipe = FindBy(recipes, "recipe_id", *recipeId);
    if (recipe == nullptr) {
        return ErrorAnswer(404, "no recipe " + std::to_string(*recipeId));
    }
    Json profile = Json::parse(profileText, nullptr, false);
    if (!profile.is_object()) {
        return ErrorAnswer(500, "the profile is no JSON object");
    }
    std::map<int, int> products = Products(profile);
    // The ingredients are taken from the local map one by one, so a product listed twice needs the
    // sum: with 3 owned and two entries of 2, the first leaves 1 and the second is refused. The
    // profile text is unchanged by then.
    for (const Json& ingredient : recipe->value("products", Json::array())) {
        const int id = IntMember(ingredient, "product_id", -1);
        const int count = IntMember(ingredient, "product_count");
        if (products[id] < count) {
            return ErrorAnswer(409, "not enough of product " + std::to_string(id));
        }
        products[id] -= count;
    }
    // A recipe is found by its "recipe_id", but the meal it yields is the product named by its
    // "id".
    products[IntMember(*recipe, "id", -1)] += 1;
    StoreProducts(profile, products);
    profileText = profile.dump();
    return RouteAnswer{200, Data(tutorial).dump()};
}

std::optional<RouteAnswer> FoodSupplyAnswers::Feed(const RouteRequest& request, std::string& profileText) {
    if (std::optional<RouteAnswer> refused =
            CheckBuilding(OptionalParam(request.parameters, "building_id").value_or(""))) {
        return refused;
    }
    const Json meals = Json::parse(OptionalParam(request.parameters, "meals").value_or(""), nullptr, false);
    if (!meals.is_object()) {
        return ErrorAnswer(400, "\"meals\" is no JSON object");
    }
    // Must come before the test below, or a buff that has already ended would still refuse the
    // feeding.
    Settle();
    if (m_buffEnd != 0) {
        return ErrorAnswer(409, "the buff runs until " + std::to_string(m_buffEnd));
    }
    Json profile = Json::parse(profileText, nullptr, false);
    if (!profile.is_object()) {
        return ErrorAnswer(500, "the profile is no JSON object");
    }
    std::map<int, int> products = Products(profile);
    double gained = 0.0;
    for (const auto& [slotKey, product] : meals.items()) {
        const std::optional<int> slotId = Int32(slotKey);
        if (!slotId || !product.is_number_integer()) {
            return ErrorAnswer(400, "\"meals\" holds no slot id and product id at \"" + slotKey + "\"");
        }
        const Json* slot = FindBy(m_slots, "id", *slotId);
        if (slot == nullptr || slot->value("is_locked", false)) {
            return ErrorAnswer(409, "slot " + slotKey + " is not open");
        }
        const int productId = product.get<int>();
        // Each slot uses up one product, so the same meal in two slots needs two of it.
        if (products[productId] < 1) {
            return ErrorAnswer(409, "no product " + std::to_string(productId) + " for slot " + slotKey);
        }
        products[productId] -= 1;
        // The fractions are summed and cut once after the loop: two meals of 15 calories at a
        // multiplier of 1.5 add 22.5 each and give 45, not 44.
        gained += Calories(productId) * slot->value("time_multiplier", 1.0);
    }
    StoreProducts(profile, products);
    profileText = profile.dump();
    const int capacity = IntMember(m_bar, "bar_max_value");
    m_calories += static_cast<int>(gained);
    // What exceeds the capacity is lost: a bar at 80 of 100 that gains 45 stands at 100, not 125.
    // The full bar starts the buff, so 600 seconds from a clock of 1000 end at 1600.
    if (m_calories >= capacity) {
        m_calories = capacity;
        m_buffEnd = m_sources.now() + IntMember(m_bar, "buff_time");
    }
    return RouteAnswer{200, Status().dump()};
}

std::optional<RouteAnswer> FoodSupplyAnswers::UnlockSlot(const RouteRequest& request,
                                                         std::string& profileText) {
    if (std::optional<RouteAnswer> refused =
            CheckBuilding(OptionalParam(request.parameters, "building_id").value_or(""))) {
        return refused;
    }
    const std::optional<int> slotId = Int32(OptionalParam(request.parameters, "slot_id").value_or(""));
    if (!slotId) {
        return ErrorAnswer(400, "\"slot_id\" is no number");
    }
    Json* slot = FindBy(m_slots, "id", *slotId);
    if (slot == nullptr) {
        return ErrorAnswer(404, "no feeding slot " + std::to_string(*slotId));
    }
    // A slot without "is_locked" counts as open, here and in Feed.
    if (!slot->value("is_locked", false)) {
        return ErrorAnswer(409, "feeding slot " + std::to_string(*slotId) + " is open already");
    }
    Json profile = Json::parse(profileText, nullptr, false);
    if (!profile.is_object()) {
        return ErrorAnswer(500, "the profile is no JSON object");
    }
    const Json price = slot->value("unlock_price", Json::object());
    // A slot without a readable price costs nothing.
    const int hard = price.is_object() ? IntMember(price, "cost_hard") : 0;
    const int coins = IntMember(profile, "premium_coins");
    if (coins < hard) {
        return ErrorAnswer(409, "not enough premium coins");
    }
    // Coins equal to the price are enough: 30 coins against a price of 30 leave 0. `slot` points
    // into m_slots, so opening it below shows in the data answered here and lets Feed use it.
    profile["premium_coins"] = coins - hard;
    profileText = profile.dump();
    (*slot)["is_locked"] = false;
    return RouteAnswer{200, Data(false).dump()};
}

}  // namespace fd::localserver
