/*
 * Keeps the marketplace's catalogue as text and parses it anew for each request that needs it, so
 * a replaced catalogue counts from the next request on. Handle picks the answer by path and
 * method. The use counts belong to a timed period, which SettlePeriod renews when a request comes
 * in, as no timer runs here. Buying and skipping take their price through Charge, which rewrites
 * the profile text shared with the owner. Register must come before the first request, since it
 * supplies both that profile and the clock.
 */
#include "localserver/MarketplaceAnswers.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// Gives 0 when the key is absent or its value is no integer, so callers read 0 as "not set".
int MarketIntOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The offer of that id anywhere in the tree of nodes.
const Json* FindOffer(const Json& nodes, int id) {
    if (!nodes.is_array()) {
        return nullptr;
    }
    for (const Json& node : nodes) {
        if (!node.is_object()) {
            continue;
        }
        // A node with "items" is a category: only its contents are searched, and its own id is
        // never compared. The pointer returned leads into the caller's tree, which must outlive
        // it.
        if (node.contains("items")) {
            if (const Json* found = FindOffer(node["items"], id)) {
                return found;
            }
        } else if (MarketIntOf(node, "id") == id) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace

void MarketplaceAnswers::Register(Routes& routes, std::string& profile, std::function<std::int64_t()> now) {
    m_profile = &profile;
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool MarketplaceAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "marketplace.json", text, error)) {
        return false;
    }
    const Json data = Json::parse(text, nullptr, false);
    // The text "null" is valid JSON and passes; the server then starts without a catalogue and
    // without use counts.
    if (data.is_discarded()) {
        error = "marketplace.json of " + dir + " is not JSON";
        return false;
    }
    m_catalogue = std::move(text);
    m_usedCounts.clear();
    if (data.is_object()) {
        for (const Json& entry : data.value("user", Json::array())) {
            m_usedCounts[MarketIntOf(entry, "market_item_id")] = MarketIntOf(entry, "count");
        }
    }
    return true;
}

int MarketplaceAnswers::UsedCount(int itemId) const {
    const auto it = m_usedCounts.find(itemId);
    return it != m_usedCounts.end() ? it->second : 0;
}

std::optional<RouteAnswer> MarketplaceAnswers::Handle(const RouteRequest& request) {
    if (request.path == "/v1/game/marketplace" && request.method == "GET") {
        return Catalogue();
    }
    if (request.path == "/v1/user/marketplace" && request.method == "GET") {
        SettlePeriod();
        Json list = Json::array();
        for (const auto& [id, count] : m_usedCounts) {
            list.push_back({{"market_item_id", id}, {"count", count}});
        }
        return RouteAnswer{200, list.dump()};
    }
    if (request.path == "/v1/user/marketplace/buy" && request.method == "POST") {
        return Buy(request);
    }
    if (request.path == "/v1/user/marketplace/skip" && request.method == "POST") {
        return Skip();
    }
    return std::nullopt;
}

// The first period keeps the counts read by Load; only a later one clears them. A new period runs
// from the request, not from the old end: with 3600 seconds, a first request at 1000 sets the end
// to 4600, and the next one at 5000 clears the counts and sets it to 8600.
void MarketplaceAnswers::SettlePeriod() {
    const Json data = Json::parse(m_catalogue, nullptr, false);
    const std::int64_t length = data.is_object() ? data.value("refresh_seconds", 3600) : 3600;
    const std::int64_t now = m_now();
    if (!m_periodEnd) {
        m_periodEnd = now + length;
    } else if (now >= *m_periodEnd) {
        m_usedCounts.clear();
        m_periodEnd = now + length;
    }
}

RouteAnswer MarketplaceAnswers::Catalogue() {
    const Json data = Json::parse(m_catalogue, nullptr, false);
    if (!data.is_object()) {
        return RouteAnswer{200, "null"};
    }
    // Must run before the end is read below, because it is what gives the period its first end.
    SettlePeriod();
    Json answer = Json::object();
    answer["refresh_time"] = *m_periodEnd;
    answer["refresh_price"] = data.value("refresh_price", Json::array());
    answer["categories"] = data.value("categories", Json::array());
    return RouteAnswer{200, answer.dump()};
}

bool MarketplaceAnswers::Charge(int type, int amount) {
    const char* member = type == 20 ? "quelt_coins" : type == 21 ? "premium_coins" : nullptr;
    // Another price type, or an amount of zero or less, costs nothing and counts as paid.
    if (member == nullptr || amount <= 0) {
        return true;
    }
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object() || profile.value(member, 0) < amount) {
        return false;
    }
    // The profile is held as text, so the new balance is written back by serializing the whole
    // object: 100 coins less a price of 30 leave 70.
    profile[member] = profile.value(member, 0) - amount;
    *m_profile = profile.dump();
    return true;
}

RouteAnswer MarketplaceAnswers::Buy(const RouteRequest& request) {
    const std::optional<int> id = IntegerOfText(Param(request.parameters, "market_item_id"));
    if (!id) {
        return ErrorAnswer(400, "market_item_id is no number");
    }
    const Json data = Json::parse(m_catalogue, nullptr, false);
    // This local copy owns the nodes that the offer pointer refers to, so it has to live until the
    // answer is built.
    const Json categories = data.is_object() ? data.value("categories", Json::array()) : Json::array();
    const Json* offer = FindOffer(categories, *id);
    if (offer == nullptr) {
        return ErrorAnswer(404, "no marketplace offer " + std::to_string(*id));
    }
    // Settling comes before the limit check, so that uses from an ended period no longer block the
    // offer.
    SettlePeriod();
    const int limit = MarketIntOf(*offer, "limit");
    // A limit of 0, or none, means unlimited uses; with a limit of 2 the third use in a period is
    // refused.
    if (limit > 0 && UsedCount(*id) >= limit) {
        return ErrorAnswer(409, "the offer " + std::to_string(*id) + " is used up");
    }
    const Json price = offer->value("price", Json::array());
    // Charging is the last step that can refuse, so a refused purchase leaves the count as it was.
    // An empty price list makes the offer free.
    if (price.is_array() && !price.empty() &&
        !Charge(MarketIntOf(price[0], "type"), MarketIntOf(price[0], "amount"))) {
        return ErrorAnswer(409, "the profile cannot pay the offer " + std::to_string(*id));
    }
    ++m_usedCounts[*id];
    const Json worth = {{"type", 25},
                        {"id", MarketIntOf(*offer, "building_id")},
                        {"amount", MarketIntOf(*offer, "amount")},
                        {"level", MarketIntOf(*offer, "building_level")}};
    return RouteAnswer{200, worth.dump()};
}

RouteAnswer MarketplaceAnswers::Skip() {
    const Json data = Json::parse(m_catalogue, nullptr, false);
    if (!data.is_object()) {
        return ErrorAnswer(404, "no marketplace");
    }
    const Json price = data.value("refresh_price", Json::array());
    // The price is taken first: when it cannot be paid, the counts and the running period stay as
    // they are.
    if (price.is_array() && !price.empty() &&
        !Charge(MarketIntOf(price[0], "type"), MarketIntOf(price[0], "amount"))) {
        return ErrorAnswer(409, "the profile cannot pay the refresh");
    }
    m_usedCounts.clear();
    // The new period starts now, whatever was left of the old one: a skip at 2000 with 3600
    // seconds ends it at 5600.
    m_periodEnd = m_now() + data.value("refresh_seconds", 3600);
    return RouteAnswer{200, "{}"};
}

}  // namespace fd::localserver
