/*
 * Looks up what a building upgrade costs and takes a price out of a profile. UnlockPriceOf
 * searches the unlock list and hands back a copy of the price object, which PayPrice can take as
 * it is. PayPrice works in two passes: the first checks each part and notes what to take, the
 * second writes. Every refusal returns before the second pass, so a refused payment leaves the
 * profile as it was.
 */
#include "localserver/UpgradePrice.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The parts a price's "cost_type" names.
struct PriceKinds {
    bool soft = false;
    bool hard = false;
    bool products = false;
    bool keys = false;
    bool bricks = false;
};

// Turns the number into flags, so that PayPrice needs no knowledge of the combinations. An
// unlisted number sets no flag, and such a price is paid without taking anything.
PriceKinds KindsOf(int costType) {
    switch (costType) {
        case 1: return {.soft = true};
        case 2: return {.hard = true};
        case 3:
        case 8: return {.products = true};
        case 4: return {.soft = true, .hard = true};
        case 5: return {.soft = true, .products = true};
        case 6: return {.hard = true, .products = true};
        case 7: return {.soft = true, .hard = true, .products = true};
        case 10: return {.keys = true};
        case 12: return {.bricks = true};
        default: return {};
    }
}

// A missing member and one of another type, a string or 10.0 for instance, both give the fallback.
int WholeOr(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

}  // namespace

// Walks buildings, then the lists of their copies, then the rows. A copy is recognised by the
// row's own "instance_index", not by its place in the list. Parts of an unexpected type are passed
// over as if empty.
std::optional<Json> UnlockPriceOf(std::string_view instanceUnlocks, int typeId, int instance, int level) {
    const Json unlocks = Json::parse(instanceUnlocks, nullptr, false);
    for (const Json& building : unlocks.is_array() ? unlocks : Json::array()) {
        // The fallback -1 keeps an entry without an id from matching any id of 0 or more.
        if (!building.is_object() || WholeOr(building, "building_id", -1) != typeId) {
            continue;
        }
        const auto copies = building.find("unlock_instances_conditions");
        for (const Json& rows : copies != building.end() && copies->is_array() ? *copies : Json::array()) {
            for (const Json& row : rows.is_array() ? rows : Json::array()) {
                if (!row.is_object() || WholeOr(row, "instance_index", -1) != instance ||
                    WholeOr(row, "building_level", -1) != level) {
                    continue;
                }
                const auto price = row.find("price");
                // The first matching row decides: when it has no price object, later rows are not
                // searched.
                if (price == row.end() || !price->is_object()) {
                    return std::nullopt;
                }
                // Returned by value, because the loops run over temporaries that end with this
                // function.
                return *price;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> PayPrice(Json& profile, const Json& price) {
    if (!profile.is_object() || !price.is_object()) {
        return "the price or the profile is no JSON object";
    }
    // A price without "cost_type" counts as type 0, which takes nothing. With type 6, "cost_hard"
    // 5 and "cost_soft" 100, only the 5 are taken.
    const PriceKinds kinds = KindsOf(WholeOr(price, "cost_type", 0));
    // Wallet member, price member, whether the price's kind takes it.
    const std::pair<const char*, const char*> currencies[] = {
        {"quelt_coins", kinds.soft ? "cost_soft" : nullptr},
        {"premium_coins", kinds.hard ? "cost_hard" : nullptr},
        {"gold", kinds.keys ? "cost_gold" : nullptr},
        {"bricks", kinds.bricks ? "cost_bricks" : nullptr}};
    std::vector<std::pair<const char*, int>> takenCurrencies;
    for (const auto& [member, cost] : currencies) {
        if (cost == nullptr) {
            continue;
        }
        const int amount = WholeOr(price, cost, 0);
        const int held = WholeOr(profile, member, 0);
        // A negative amount would raise the balance when subtracted, so it is refused before the
        // comparison with what is held.
        if (amount < 0) {
            return std::string("a negative ") + cost;
        }
        if (held < amount) {
            return std::string("not enough ") + member + ": " + std::to_string(held) + " held, " +
                   std::to_string(amount) + " needed";
        }
        takenCurrencies.emplace_back(member, amount);
    }
    std::map<std::string, int> takenProducts;
    const auto resources = price.find("cost_resources");
    // A product kind without a "cost_resources" object takes no products.
    if (kinds.products && resources != price.end() && resources->is_object()) {
        const auto stock = profile.find("user_products");
        for (const auto& [id, amount] : resources->items()) {
            // The whole price is refused for one bad entry: a key that Int32 does not accept, or
            // an amount that is not a whole number of 0 or more.
            if (!Int32(id) || !amount.is_number_integer() || amount.get<int>() < 0) {
                return "the product amount " + id + ": " + amount.dump() + " cannot be paid";
            }
            const int held =
                stock != profile.end() && stock->is_object() ? WholeOr(*stock, id.c_str(), 0) : 0;
            if (held < amount.get<int>()) {
                return "not enough product " + id + ": " + std::to_string(held) + " held, " +
                       std::to_string(amount.get<int>()) + " needed";
            }
            // Zero amounts are left out, so each product noted here was found in stock with at
            // least one piece.
            if (amount.get<int>() > 0) {
                takenProducts[id] = amount.get<int>();
            }
        }
    }
    // From here on nothing can be refused; the balances read again are those checked above.
    for (const auto& [member, amount] : takenCurrencies) {
        profile[member] = WholeOr(profile, member, 0) - amount;
    }
    if (!takenProducts.empty()) {
        // A noted product proves that "user_products" exists and is an object, so this lookup does
        // not create it.
        Json& stock = profile["user_products"];
        for (const auto& [id, amount] : takenProducts) {
            const int left = WholeOr(stock, id.c_str(), 0) - amount;
            if (left > 0) {
                stock[id] = left;
            } else {
                // A product used up loses its key instead of staying at 0: 3 held and 3 taken
                // removes it, 5 held and 3 taken leaves 2.
                stock.erase(id);
            }
        }
    }
    return std::nullopt;
}

}  // namespace fd::localserver
