/*
 * Serves the building shop from one JSON tree in memory and keeps its purchase counts and prices
 * current. Load replaces the tree, CountPurchase changes it in place, and Handle writes it out
 * anew for each request, so a purchase shows in the next answer. The queries and CountPurchase
 * share ForEachEntry, which walks sectors, categories, sub-categories and entries in list order.
 * That walk has no early end, so the queries keep their first match by testing whether they
 * already have one.
 */
#include "localserver/ShopAnswers.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The amount field of a single-currency price kind ("cost_type"); none for any other kind.
const char* AmountField(int costType) {
    // A null result tells CountPurchase to leave the price as it is; the purchase is still
    // counted.
    switch (costType) {
        case 1: return "cost_soft";
        case 2: return "cost_hard";
        case 16: return "cost_gold";
        case 32: return "cost_bricks";
        case 64: return "cost_energy";
        default: return nullptr;
    }
}

// Calls `visit(entry)` for every entry of `sector` (any sector when `sector` is none).
template <typename Catalogue, typename Visit>
void ForEachEntry(Catalogue& catalogue, std::optional<int> sector, Visit visit) {
    // `Catalogue` is deduced as const for the queries and as mutable for CountPurchase, so one
    // walk serves both. `visit` must not add or remove entries, since the loops stand on the lists
    // they would change.
    for (auto& sectorRecord : catalogue) {
        if (sector && sectorRecord.value("id", -1) != *sector) {
            continue;
        }
        for (auto& category : sectorRecord["categories"]) {
            for (auto& sub : category["subcategories"]) {
                for (auto& entry : sub["items"]) {
                    visit(entry);
                }
            }
        }
    }
}

}  // namespace

bool ShopAnswers::Load(const std::string& dir, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(dir) / "building-shop.json";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    m_catalogue = Json::parse(buffer.str(), nullptr, false);
    // The stream test catches a file that did not open; an empty or broken file shows up as a
    // parsed value that is no list.
    if (!in || !m_catalogue.is_array()) {
        error = "cannot read " + file.string() + " as a JSON list";
        return false;
    }
    return true;
}

std::optional<ShopAnswers::Answer> ShopAnswers::Handle(std::string_view method, std::string_view path) const {
    if (path == "/v1/user/building-shop" && (method == "GET" || method == "HEAD")) {
        return Answer{200, m_catalogue.dump()};
    }
    return std::nullopt;
}

// Price = count × coefficient + init_price + count^(count × power), the last term rounded to
// cents. With count 2, coefficient 10, init_price 100 and power 0.5 that is 20 + 100 + 2 = 122; a
// max_price of 120 lowers it to 120, and a max_price below 1 sets no cap.
int ShopAnswers::PriceAfter(const Json& coefficient, int count) {
    const double power = coefficient.value("coefficient_power", 0.0);
    const double step = coefficient.value("coefficient", 0.0);
    const double initPrice = coefficient.value("init_price", 0.0);
    const int maxPrice = coefficient.value("max_price", 0);
    double extra = 0.0;
    // Without this test a count or power of 0 would add 1, since pow gives 1 for an exponent of 0.
    if (count >= 1 && power > 0.0) {
        extra = std::nearbyint(std::pow(count, count * power) * 100.0) / 100.0;
    }
    const double total = count * step + initPrice + extra;
    // The power term soon leaves the int range: count 10 with power 1 gives 10,000,000,000.
    // Converting such a double to int is undefined, so it is caught first, and the negated
    // comparison catches NaN as well.
    if (!(total <= std::numeric_limits<int>::max())) {
        return maxPrice >= 1 ? maxPrice : std::numeric_limits<int>::max();
    }
    // The fraction is cut off, not rounded, so 122.7 becomes 122, and a negative total becomes 0.
    const int whole = total < 0.0 ? 0 : static_cast<int>(total);
    return maxPrice >= 1 && whole > maxPrice ? maxPrice : whole;
}

// Updates every entry of the type in the sector, not just the first, so entries listed in several
// categories move on together. The count is raised before the price is worked out, so the first
// purchase prices the next copy with count 1.
void ShopAnswers::CountPurchase(int typeId, int sector) {
    ForEachEntry(m_catalogue, sector, [typeId](Json& entry) {
        if (entry.value("building_id", 0) != typeId || !entry.contains("instance")) {
            return;
        }
        Json& instance = entry["instance"];
        const int count = instance.value("count_buy", 0) + 1;
        instance["count_buy"] = count;
        const auto coefficient = instance.find("price_coefficient");
        if (coefficient == instance.end() || !coefficient->is_object()) {
            return;  // a fixed price
        }
        Json& price = instance["price"];
        if (const char* field = AmountField(price.value("cost_type", 0))) {
            price[field] = PriceAfter(*coefficient, count);
        }
    });
}

std::optional<int> ShopAnswers::CountBuy(int typeId, int sector) const {
    std::optional<int> found;
    ForEachEntry(m_catalogue, sector, [&](const Json& entry) {
        // An entry without "count_buy" gives 0, which differs from none, the sign that no entry
        // matched.
        if (!found && entry.value("building_id", 0) == typeId && entry.contains("instance")) {
            found = entry["instance"].value("count_buy", 0);
        }
    });
    return found;
}

std::string ShopAnswers::PriceOf(int typeId, int sector) const {
    std::string found;
    ForEachEntry(m_catalogue, sector, [&](const Json& entry) {
        // The empty text can stand for "not found yet" because the dump of a JSON value is never
        // empty; even a null price gives "null".
        if (found.empty() && entry.value("building_id", 0) == typeId && entry.contains("instance") &&
            entry["instance"].contains("price")) {
            found = entry["instance"]["price"].dump();
        }
    });
    return found;
}

int ShopAnswers::InstanceIndexOf(int typeId, int sector) const {
    int found = 0;
    ForEachEntry(m_catalogue, sector, [&](const Json& entry) {
        if (found == 0 && entry.value("building_id", 0) == typeId && entry.contains("instance") &&
            entry["instance"].is_object()) {
            const auto index = entry["instance"].find("index");
            // Checked as long long so that a number too large for int is passed over instead of
            // being cut down. An entry without a usable index does not end the search; a later one
            // may still supply it.
            if (index != entry["instance"].end() && index->is_number_integer() &&
                index->get<long long>() > 0 && index->get<long long>() <= std::numeric_limits<int>::max()) {
                found = index->get<int>();
            }
        }
    });
    return found;
}

std::optional<int> ShopAnswers::ConstructionTimeOf(int typeId, int sector) const {
    std::optional<int> found;
    ForEachEntry(m_catalogue, sector, [&](const Json& entry) {
        if (!found && entry.value("building_id", 0) == typeId && entry.contains("instance") &&
            entry["instance"].is_object()) {
            const auto time = entry["instance"].find("construction_time");
            // Zero and negative times are accepted, unlike in InstanceIndexOf. An entry whose time
            // is missing or outside int is passed over, and a later entry of the type can give the
            // answer.
            if (time != entry["instance"].end() && time->is_number_integer() &&
                time->get<long long>() >= std::numeric_limits<int>::min() &&
                time->get<long long>() <= std::numeric_limits<int>::max()) {
                found = time->get<int>();
            }
        }
    });
    return found;
}

void ShopAnswers::Register(Routes& routes) {
    routes.Add([this](const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer = Handle(request.method, request.path);
        if (!answer) {
            return std::nullopt;
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

}  // namespace fd::localserver
