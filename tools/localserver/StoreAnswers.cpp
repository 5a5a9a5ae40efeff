/*
 * Serves the store's offer lists, confirms purchases and sells coin packages for hard currency.
 * Load reads the data files and has to succeed before requests come, because Handle and Confirm
 * parse the kept offer texts without a fallback. Confirm credits an order and remembers its id, so
 * that a repeated confirmation credits nothing more. The player's goods live in the profile text
 * shared with the caller: Credit and AddLimitedWorker each parse it, change it and write it back,
 * so a copy parsed before such a call is out of date after it.
 */
#include "localserver/StoreAnswers.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kBuyPrefix = "/v1/purchase/offer/buy/";
constexpr std::string_view kBundlePrefix = "/v1/user/coin-package/";

// A file that cannot be opened leaves `in` failed, which gives the same error as text that is no
// such JSON object. `text` is overwritten even when the result is false.
bool ReadOffers(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    const Json json = Json::parse(text, nullptr, false);
    if (!in || !json.is_object() || !json.contains("offers") || !json["offers"].is_array()) {
        error = "cannot read " + file.string() + " as a JSON object with an \"offers\" list";
        return false;
    }
    return true;
}

// The entry of `offers` with that id; null when none.
const Json* FindById(const Json& offers, int id) {
    // The first entry wins when an id occurs twice. The result points into `offers`, so that list
    // must stay alive while the pointer is used.
    for (const Json& offer : offers) {
        if (offer.is_object() && offer.value("id", -1) == id) {
            return &offer;
        }
    }
    return nullptr;
}

// The text of an optional data file, empty when it is missing.
std::string ReadOptionalStoreFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return in ? buffer.str() : std::string();
}

}  // namespace

void StoreAnswers::Register(Routes& routes, std::string& profile, std::function<std::string()> bundles,
                            std::function<std::int64_t()> now) {
    m_profile = &profile;
    m_bundles = std::move(bundles);
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool StoreAnswers::Load(const std::string& dir, std::string& error) {
    const std::filesystem::path folder(dir);
    std::string special;
    if (!ReadOffers(folder / "offers-common.json", m_common, error) ||
        !ReadOffers(folder / "offers-special.json", special, error)) {
        return false;
    }
    SetSpecialOffers(std::move(special));
    // The worker lots (a claim of one adds a limited worker) and the extra worker's duration; a
    // data folder without them has no worker lots.
    m_workerLots.clear();
    // Lots and duration are reset first, so that a second Load from a folder without these files
    // does not keep those of the first.
    m_extraWorkerDuration = 0;
    const Json lots = Json::parse(ReadOptionalStoreFile(folder / "worker-offers.json"), nullptr, false);
    if (lots.is_object() && lots.contains("offers") && lots["offers"].is_array()) {
        for (const Json& lot : lots["offers"]) {
            if (lot.is_object() && lot.contains("id") && lot["id"].is_number_integer()) {
                m_workerLots.insert(lot["id"].get<int>());
            }
        }
    }
    const Json kinds = Json::parse(ReadOptionalStoreFile(folder / "workers.json"), nullptr, false);
    // The first kind that is not there from the start and has a positive duration gives the value.
    // A kind without "add_from_start" counts as there from the start and is passed over: of {true,
    // 0} and {false, 3600} the second gives 3600.
    for (const Json& kind : kinds.is_array() ? kinds : Json::array()) {
        if (kind.is_object() && !kind.value("add_from_start", true) && kind.value("duration", 0LL) > 0) {
            m_extraWorkerDuration = kind.value("duration", 0LL);
            break;
        }
    }
    return true;
}

// Does nothing when Load found no extra worker's duration, as an entry without one would have no
// length to run for.
void StoreAnswers::AddLimitedWorker() {
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object() || m_extraWorkerDuration <= 0) {
        return;
    }
    // operator[] adds a missing member as null, which the check below then turns into an empty
    // list.
    Json& workers = profile["workers_data"];
    if (!workers.is_array()) {
        workers = Json::array();
    }
    workers.push_back(
        {{"created_at", m_now ? m_now() : 0}, {"duration", m_extraWorkerDuration}, {"type", 1}});
    *m_profile = profile.dump();
}

// Text without an "offers" list is replaced by an empty list, since Handle parses `m_special` with
// exceptions on and indexes "offers" directly. `m_knownOffers` is added to and not cleared: an
// offer that has left the list can still be confirmed, and an id that comes again takes the newest
// entry.
void StoreAnswers::SetSpecialOffers(std::string json) {
    m_special = std::move(json);
    const Json special = Json::parse(m_special, nullptr, false);
    if (!special.is_object() || !special.contains("offers") || !special["offers"].is_array()) {
        m_special = R"({"offers": []})";
        return;
    }
    for (const Json& offer : special["offers"]) {
        if (offer.is_object() && offer.contains("id") && offer["id"].is_number_integer()) {
            m_knownOffers[offer["id"].get<int>()] = offer.dump();
        }
    }
}

std::optional<RouteAnswer> StoreAnswers::Handle(const RouteRequest& request) {
    const bool isGet = request.method == "GET" || request.method == "HEAD";
    if (isGet && request.path == "/v1/purchase/offer/common") {
        return RouteAnswer{200, m_common};
    }
    if (isGet && request.path == "/v1/purchase/offer/special") {
        // Times are worked out on a copy, so `m_special` keeps its relative values and each
        // request counts from its own moment. At a server time of 1000, a "start_in" of -60 gives
        // "start_time" 940 and a "finish_in" of 3600 gives "finish_time" 4600; a "finish_in" of 0
        // stays 0 instead of becoming 1000.
        Json special = Json::parse(m_special);
        const std::int64_t now = m_now();
        for (Json& offer : special["offers"]) {
            if (offer.contains("start_in")) {
                offer["start_time"] = now + offer["start_in"].get<std::int64_t>();
                offer.erase("start_in");
            }
            if (offer.contains("finish_in")) {
                const auto finish = offer["finish_in"].get<std::int64_t>();
                offer["finish_time"] = finish == 0 ? 0 : now + finish;
                offer.erase("finish_in");
            }
        }
        return RouteAnswer{200, special.dump()};
    }
    if (request.method == "POST" && request.path == "/v1/event/buy") {
        // This path carries no product id, so 0 is passed, the same value a buy path whose end is
        // no number gets below.
        return Confirm(request, 0);
    }
    if (request.method == "POST" && request.path.starts_with(kBuyPrefix)) {
        const std::optional<int> id = IntegerOfText(std::string(request.path.substr(kBuyPrefix.size())));
        return Confirm(request, id.value_or(0));
    }
    if (request.method == "PUT" && request.path.starts_with(kBundlePrefix)) {
        const std::optional<int> id = IntegerOfText(std::string(request.path.substr(kBundlePrefix.size())));
        if (!id) {
            return ErrorAnswer(400, "the coin package id is no number");
        }
        return BuyBundle(*id);
    }
    return std::nullopt;
}

// A negative amount is a charge, and a missing member counts as 0. The balance is not looked at
// here; BuyBundle does that before it calls. Because the profile is parsed anew each time, several
// calls in a row add up.
void StoreAnswers::Credit(const char* member, int amount) {
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object() || amount == 0) {
        return;
    }
    profile[member] = profile.value(member, 0) + amount;
    *m_profile = profile.dump();
}

RouteAnswer StoreAnswers::Confirm(const RouteRequest& request, int productId) {
    const std::string orderId = Param(request.parameters, "orderId");
    const std::string token = Param(request.parameters, "token");
    // The refusal comes before the order is looked up or recorded, so the same order can be
    // confirmed again afterwards and is then credited in full. It serves once.
    if (m_refusal) {
        const std::string message = std::move(*m_refusal);
        m_refusal.reset();
        return RouteAnswer{200, Json{{"status", "failure"}, {"message", message}}.dump(), false};
    }
    if (orderId.empty() || token.empty()) {
        return RouteAnswer{200, Json{{"status", "failure"}, {"message", "no order id or token"}}.dump()};
    }
    // Free lots share this order id, so it is handled before `m_orders` and does not enter it;
    // otherwise the second free claim would be answered as credited before.
    if (orderId == "-") {
        // A free lot: a worker lot's extra worker works from now on; nothing else is credited.
        if (m_workerLots.contains(productId)) {
            AddLimitedWorker();
        }
        return RouteAnswer{200, Json{{"status", "success"}}.dump()};
    }
    if (m_orders.contains(orderId)) {
        return RouteAnswer{200, Json{{"status", "success"},
                                     {"credited_before", "1"},
                                     {"message", "the order was credited before"}}
                                    .dump()};
    }
    const Json common = Json::parse(m_common);
    // Looked up among the remembered offers rather than in `m_special`, so a purchase begun before
    // the list was replaced still finds its rewards.
    const auto known = m_knownOffers.find(productId);
    const Json special = known != m_knownOffers.end() ? Json::parse(known->second) : Json();
    const Json* offer = special.is_object() ? &special : nullptr;
    // The common list goes first: an id in both lists is credited as a pack. A "reward" of 100
    // with a "bonus_reward" of 20 credits 120 "premium_coins".
    if (const Json* pack = FindById(common["offers"], productId)) {
        const Json rewards = pack->value("rewards", Json::object());
        Credit("premium_coins", rewards.value("reward", 0) + rewards.value("bonus_reward", 0));
    } else if (offer != nullptr) {
        // Each reward is credited by itself, and types without a member here are passed over: 500
        // of type 20 and 1 of type 31 add 500 "quelt_coins" and 1 to "workers".
        for (const Json& reward : offer->value("rewards", Json::array())) {
            const int type = reward.value("type", 0);
            const char* member = type == 20   ? "quelt_coins"
                                 : type == 21 ? "premium_coins"
                                 : type == 31 ? "workers"
                                              : nullptr;
            if (member != nullptr) {
                Credit(member, reward.value("amount", 0));
            }
        }
        // An offer paid in game is charged its price here too.
        const Json price = offer->value("in_game_price", Json::array());
        // Just the first entry of the price list is charged, as a credit of the negative amount:
        // 30 of type 21 takes 30 "premium_coins".
        if (offer->value("store_name", std::string()) == "farrowdale" && !price.empty()) {
            const int type = price[0].value("type", 0);
            const char* member = type == 20 ? "quelt_coins" : type == 21 ? "premium_coins" : nullptr;
            if (member != nullptr) {
                Credit(member, -price[0].value("amount", 0));
            }
        }
    }
    // Recorded before the dropped answer below, so that a client that gets the 502 and sends the
    // order again is told it was credited before and gains nothing twice.
    m_orders[orderId] = productId;
    if (m_dropAnswer) {
        m_dropAnswer = false;
        return RouteAnswer{502, Json{{"message", "the connection dropped"}}.dump()};
    }
    return RouteAnswer{200, Json{{"status", "success"}}.dump()};
}

RouteAnswer StoreAnswers::BuyBundle(int bundleId) {
    // The packages are asked for at each purchase, so a changed list counts at once; without a
    // source the list is empty and the answer is the 404.
    const Json bundles = Json::parse(m_bundles ? m_bundles() : std::string("[]"), nullptr, false);
    const Json* bundle = bundles.is_array() ? FindById(bundles, bundleId) : nullptr;
    if (bundle == nullptr) {
        return ErrorAnswer(404, "no coin package " + std::to_string(bundleId));
    }
    const int price = bundle->value("hard_price", 0);
    const Json profile = Json::parse(*m_profile, nullptr, false);
    // Checked before either credit, so a refusal leaves the profile as it was. With a "hard_price"
    // of 10, a "count" of 2000 and 25 "premium_coins", 15 are left and 2000 "quelt_coins" are
    // added.
    if (!profile.is_object() || profile.value("premium_coins", 0) < price) {
        return ErrorAnswer(409, "the profile cannot pay the coin package " + std::to_string(bundleId));
    }
    Credit("premium_coins", -price);
    Credit("quelt_coins", bundle->value("count", 0));
    return RouteAnswer{200, "{}"};
}

}  // namespace fd::localserver
