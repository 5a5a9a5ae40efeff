/*
 * Runs a market of top slots, bottom slots and loot boxes over one JSON state, taking payment from
 * and crediting goods to the shared profile text. Handle picks the action, but first lets
 * SettlePeriod replace offers whose time has run out. Purchases and unlocks check the slot, then
 * charge, then change the state, and answer with the whole market through Answer. Top offers come
 * in turn from a pool, and the position in it carries over from one draw to the next. Register has
 * to supply the profile and the clock before any request is handled, and Load or SetSouk the
 * state.
 */
#include "localserver/SoukAnswers.h"

#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// A missing or non-integer member reads as 0, so a slot without a price is free, as Charge lets an
// amount of 0 pass.
int SoukIntOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The slot of that id in a list of slots; null when none.
Json* FindSlot(Json& list, const char* key, int id) {
    // The result points into the list itself, so callers can mark the slot sold. It holds only
    // until the list grows or is replaced; the buy methods touch nothing but the profile while
    // they use it.
    if (!list.is_array()) {
        return nullptr;
    }
    for (Json& slot : list) {
        if (slot.is_object() && SoukIntOf(slot, key) == id) {
            return &slot;
        }
    }
    return nullptr;
}

// Null marks an unknown currency, which is different from a price of 0.
const char* CurrencyMember(int currency) {
    switch (currency) {
        case 0: return "quelt_coins";
        case 1: return "premium_coins";
        case 2: return "gold";
        default: return nullptr;
    }
}

// The id after `prefix` in `path`; none when the path has another start, empty when it is no number.
std::optional<std::optional<int>> IdAfter(std::string_view path, std::string_view prefix) {
    // The outer optional says whether the route matches, the inner one whether its id is a number.
    // After the prefix ".../buy-top-slot/", "3" gives 3 and "abc" gives an empty inner value,
    // which Handle refuses with 400 instead of trying further routes.
    if (path.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    return IntegerOfText(std::string(path.substr(prefix.size())));
}

}  // namespace

void SoukAnswers::Register(Routes& routes, std::string& profile, std::function<std::string()> config,
                           std::function<std::int64_t()> now) {
    m_profile = &profile;
    // The configuration is fetched at each unlock rather than kept, so a change to it counts from
    // the next request. The clock must count in the unit of "offer_seconds", because the two are
    // added.
    m_config = std::move(config);
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool SoukAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "souk.json", text, error)) {
        return false;
    }
    Json data = Json::parse(text, nullptr, false);
    if (!data.is_object()) {
        error = "souk.json of " + dir + " is no JSON object";
        return false;
    }
    // The state is replaced only after the new text has proved to be an object, so a failed Load
    // leaves the former market running. Clearing the period end makes the next request start a
    // fresh period with the loaded offers, without a draw.
    m_state = std::move(data);
    m_periodEnd.reset();
    m_nextPoolEntry = 0;
    return true;
}

// Unlike Load, this takes over whatever the text parses to. A text that is no object, such as
// "null", closes the market: Handle then answers GET with null and the other souk requests with
// 404.
void SoukAnswers::SetSouk(std::string text) {
    m_state = Json::parse(text, nullptr, false);
    m_periodEnd.reset();
    m_nextPoolEntry = 0;
}

std::optional<RouteAnswer> SoukAnswers::Handle(const RouteRequest& request) {
    const std::string_view path = request.path;
    if (path.substr(0, std::string_view("/v1/user/souk").size()) != "/v1/user/souk") {
        return std::nullopt;
    }
    // Has to come before the routes, since the methods behind them index the state as an object.
    if (!m_state.is_object()) {
        return path == "/v1/user/souk" && request.method == "GET"
                   ? std::optional(RouteAnswer{200, "null"})
                   : std::optional(ErrorAnswer(404, "no souk"));
    }
    if (path == "/v1/user/souk" && request.method == "GET") {
        SettlePeriod();
        return Answer();
    }
    if (path == "/v1/user/souk/shuffle" && request.method == "POST") {
        return Shuffle(true);
    }
    if (path == "/v1/user/souk/skip" && request.method == "POST") {
        return Shuffle(false);
    }
    // The five slot requests differ only in verb, prefix and target, so a table of member pointers
    // lets them share the parsing of the id and the settling of the period.
    const struct {
        std::string_view method;
        std::string_view prefix;
        RouteAnswer (SoukAnswers::*handle)(int);
    } kSlotRoutes[] = {
        {"PUT", "/v1/user/souk/buy-top-slot/", &SoukAnswers::BuyTop},
        {"PUT", "/v1/user/souk/buy-bottom-slot/", &SoukAnswers::BuyBottom},
        {"POST", "/v1/user/souk/unlock-top-slot/", &SoukAnswers::UnlockTop},
        {"POST", "/v1/user/souk/unlock-bottom-slot/", &SoukAnswers::UnlockBottom},
        {"PUT", "/v1/user/souk/buy-lootbox/", &SoukAnswers::BuyBox},
    };
    for (const auto& route : kSlotRoutes) {
        if (request.method != route.method) {
            continue;
        }
        if (const auto id = IdAfter(path, route.prefix)) {
            if (!*id) {
                return ErrorAnswer(400, "the souk slot of " + std::string(path) + " is no number");
            }
            // Settled before the slot is looked up, so a purchase that comes after the period's
            // end gets the newly drawn offer and not the expired one.
            SettlePeriod();
            return (this->*route.handle)(**id);
        }
    }
    return std::nullopt;
}

// Time passes only when a request comes in. With a length of 3600, a first request at 1000 sets
// the end to 4600; one at 4599 changes nothing, and one at 4600 draws and sets 8200. After a long
// pause there is a single draw, and the new period counts from now, not from the old end.
void SoukAnswers::SettlePeriod() {
    const std::int64_t now = m_now();
    const std::int64_t length = m_state.value("offer_seconds", 3600);
    if (!m_periodEnd) {
        m_periodEnd = now + length;
    } else if (now >= *m_periodEnd) {
        Draw();
        m_periodEnd = now + length;
    }
}

// Takes the pool entries in turn: a pool of three gives entries 0, 1, 2, then 0 again, whichever
// slot asks. With no pool the offer keeps its zeros and stays free and empty.
Json SoukAnswers::NextTopOffer(int slotId) {
    Json offer = {{"id", slotId},       {"product_id", 0},  {"product_count", 0},
                  {"product_price", 0}, {"is_rare", false}, {"sold_out", false}};
    // Indexing adds a null "top_pool" when the state has none. Callers hold a reference to
    // "top_tradeline" meanwhile, which stays valid because nlohmann::json keeps object members in
    // a std::map.
    const Json& pool = m_state["top_pool"];
    if (pool.is_array() && !pool.empty()) {
        const Json& drawn = pool[static_cast<std::size_t>(m_nextPoolEntry) % pool.size()];
        ++m_nextPoolEntry;
        for (const char* key : {"product_id", "product_count", "product_price"}) {
            offer[key] = SoukIntOf(drawn, key);
        }
        offer["is_rare"] = drawn.value("is_rare", false);
    }
    return offer;
}

void SoukAnswers::Draw() {
    Json& top = m_state["top_tradeline"];
    if (top.is_array()) {
        for (Json& slot : top) {
            // The whole offer is replaced and only the id survives, so unlocked slots stay
            // unlocked and sold ones open again.
            slot = NextTopOffer(SoukIntOf(slot, "id"));
        }
    }
    Json& bottom = m_state["bottom_tradeline"];
    if (bottom.is_array()) {
        for (Json& slot : bottom) {
            // Bottom slots have no pool: they keep product and price and merely become available
            // again.
            slot["sold_out"] = false;
        }
    }
    // Counts draws of every cause, the end of a period as well as both kinds of shuffle.
    ++m_shuffles;
}

// Builds the client's form of the state: the flat "top_tradeline" list is wrapped with its slot
// limit, and the pool is left out. Reads with defaults, so missing lists come out empty.
RouteAnswer SoukAnswers::Answer() {
    Json answer = Json::object();
    answer["bottom_tradeline"] = m_state.value("bottom_tradeline", Json::array());
    answer["top_tradeline"] = {{"slots_limit", m_state.value("top_slots_limit", 0)},
                               {"slots", m_state.value("top_tradeline", Json::array())}};
    answer["loot_boxes"] = m_state.value("loot_boxes", Json::array());
    answer["expire_time"] = m_periodEnd.value_or(0);
    answer["shuffle_price"] = m_state.value("shuffle_price", 0);
    return RouteAnswer{200, answer.dump()};
}

// Takes the amount from the profile or leaves the profile untouched and returns false. From 50
// gold, 30 leaves 20, while 60 is refused; a missing member counts as 0.
bool SoukAnswers::Charge(const char* member, int amount) {
    if (amount == 0) {
        return true;
    }
    // A negative amount would raise the balance when subtracted, so it is refused.
    if (member == nullptr || amount < 0) {
        return false;
    }
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object() || profile.value(member, 0) < amount) {
        return false;
    }
    profile[member] = profile.value(member, 0) - amount;
    *m_profile = profile.dump();
    return true;
}

void SoukAnswers::Credit(const char* member, int amount) {
    Json profile = Json::parse(*m_profile, nullptr, false);
    // An amount of 0 returns early, so a reward without that currency does not add the member to
    // the profile.
    if (!profile.is_object() || amount == 0) {
        return;
    }
    profile[member] = profile.value(member, 0) + amount;
    *m_profile = profile.dump();
}

// Products are kept under their id as text, since JSON object keys are strings: 5 more of product
// 12 raise "12" by 5, starting at 0. A missing or unusable "user_products" is replaced by an empty
// object first.
void SoukAnswers::CreditProduct(int productId, int amount) {
    Json profile = Json::parse(*m_profile, nullptr, false);
    if (!profile.is_object()) {
        return;
    }
    Json& products = profile["user_products"];
    if (!products.is_object()) {
        products = Json::object();
    }
    const std::string key = std::to_string(productId);
    products[key] = products.value(key, 0) + amount;
    *m_profile = profile.dump();
}

// Returns -1 when no price can be found, because 0 is a valid price that unlocks for free. `line`
// is the name of the list in the "souk" part of the configuration.
int SoukAnswers::UnlockPrice(const char* line, int slotId) const {
    const Json config = Json::parse(m_config ? m_config() : std::string(), nullptr, false);
    if (!config.is_object() || !config.contains("souk") || !config["souk"].is_object()) {
        return -1;
    }
    const Json& prices = config["souk"].value(line, Json::array());
    for (const Json& entry : prices) {
        if (SoukIntOf(entry, "id") == slotId) {
            return SoukIntOf(entry, "unlock_price");
        }
    }
    return -1;
}

RouteAnswer SoukAnswers::BuyTop(int slotId) {
    Json* slot = FindSlot(m_state["top_tradeline"], "id", slotId);
    if (slot == nullptr) {
        return ErrorAnswer(404, "no top slot " + std::to_string(slotId));
    }
    if (slot->value("sold_out", false)) {
        return ErrorAnswer(409, "the top slot " + std::to_string(slotId) + " is sold out");
    }
    // The last step that can refuse: goods are credited and the slot marked sold only once the
    // payment went through.
    if (!Charge("gold", SoukIntOf(*slot, "product_price"))) {
        return ErrorAnswer(409, "the profile cannot pay the top slot " + std::to_string(slotId));
    }
    CreditProduct(SoukIntOf(*slot, "product_id"), SoukIntOf(*slot, "product_count"));
    (*slot)["sold_out"] = true;
    return Answer();
}

RouteAnswer SoukAnswers::BuyBottom(int slotId) {
    Json* slot = FindSlot(m_state["bottom_tradeline"], "id", slotId);
    if (slot == nullptr) {
        return ErrorAnswer(404, "no bottom slot " + std::to_string(slotId));
    }
    if (slot->value("sold_out", false)) {
        return ErrorAnswer(409, "the bottom slot " + std::to_string(slotId) + " is sold out");
    }
    const char* member = CurrencyMember(SoukIntOf(*slot, "currency"));
    // The member is tested here as well because Charge accepts an amount of 0 before it looks at
    // the member; without the test a free slot of unknown currency would be sold.
    if (member == nullptr || !Charge(member, SoukIntOf(*slot, "product_price"))) {
        return ErrorAnswer(409, "the profile cannot pay the bottom slot " + std::to_string(slotId));
    }
    const Json products = slot->value("products", Json::object());
    // A bottom slot can carry several products as an object of id to amount, where a top slot
    // names just one. Keys that are no number and amounts that are no integer are skipped.
    for (const auto& [key, amount] : products.items()) {
        if (const std::optional<int> id = IntegerOfText(key); id && amount.is_number_integer()) {
            CreditProduct(*id, amount.get<int>());
        }
    }
    (*slot)["sold_out"] = true;
    return Answer();
}

RouteAnswer SoukAnswers::UnlockTop(int slotId) {
    Json& top = m_state["top_tradeline"];
    if (!top.is_array()) {
        top = Json::array();
    }
    // Slots open strictly in order: with three slots only id 4 is taken. This keeps the ids
    // running from 1 without gaps, provided the loaded list does, and refuses a repeated unlock
    // before it is charged.
    if (slotId != static_cast<int>(top.size()) + 1) {
        return ErrorAnswer(409, "the top slot " + std::to_string(slotId) + " is not the next one");
    }
    const int price = UnlockPrice("top_tradeline", slotId);
    if (price < 0) {
        return ErrorAnswer(404, "no unlock price of the top slot " + std::to_string(slotId));
    }
    if (!Charge("premium_coins", price)) {
        return ErrorAnswer(409,
                           "the profile cannot pay the unlock of the top slot " + std::to_string(slotId));
    }
    // The new slot takes the next pool entry at once, so it has an offer before the next draw.
    top.push_back(NextTopOffer(slotId));
    return Answer();
}

RouteAnswer SoukAnswers::UnlockBottom(int slotId) {
    Json& bottom = m_state["bottom_tradeline"];
    if (!bottom.is_array()) {
        bottom = Json::array();
    }
    if (slotId != static_cast<int>(bottom.size()) + 1) {
        return ErrorAnswer(409, "the bottom slot " + std::to_string(slotId) + " is not the next one");
    }
    const int price = UnlockPrice("bottom_tradeline", slotId);
    if (price < 0) {
        return ErrorAnswer(404, "no unlock price of the bottom slot " + std::to_string(slotId));
    }
    if (!Charge("premium_coins", price)) {
        return ErrorAnswer(409,
                           "the profile cannot pay the unlock of the bottom slot " + std::to_string(slotId));
    }
    // With no pool to draw from, a new bottom slot copies the first slot's offer; on an empty list
    // it gets a free offer without products. The copy brings the first slot's id and sold state
    // along, so both are set again below.
    Json offer = bottom.empty() ? Json{{"currency", 0}, {"product_price", 0}, {"products", Json::object()}}
                                : bottom.front();
    offer["id"] = slotId;
    offer["sold_out"] = false;
    bottom.push_back(std::move(offer));
    return Answer();
}

// A box has no sold mark, so it can be bought as often as the gold lasts. Its reward is copied out
// of the state before the credits are made.
RouteAnswer SoukAnswers::BuyBox(int boxType) {
    Json* box = FindSlot(m_state["loot_boxes"], "box_type", boxType);
    if (box == nullptr) {
        return ErrorAnswer(404, "no loot box " + std::to_string(boxType));
    }
    if (!Charge("gold", SoukIntOf(*box, "price"))) {
        return ErrorAnswer(409, "the profile cannot pay the loot box " + std::to_string(boxType));
    }
    const Json reward = box->value("reward", Json::object());
    for (const Json& product : reward.value("products", Json::array())) {
        CreditProduct(SoukIntOf(product, "product_id"), SoukIntOf(product, "product_count"));
    }
    // The reward's member names differ from the profile's: "quelt_bucks" are credited as
    // "premium_coins".
    Credit("premium_coins", SoukIntOf(reward, "quelt_bucks"));
    Credit("quelt_coins", SoukIntOf(reward, "quelt_coins"));
    return Answer();
}

// Serves both the paid shuffle and the free skip. The charge comes before the draw, so a shuffle
// that cannot be paid leaves the current offers and their end time standing.
RouteAnswer SoukAnswers::Shuffle(bool paid) {
    SettlePeriod();
    if (paid && !Charge("premium_coins", m_state.value("shuffle_price", 0))) {
        return ErrorAnswer(409, "the profile cannot pay the shuffle");
    }
    Draw();
    // The new offers get a full period from now, even when the old one still had time left.
    m_periodEnd = m_now() + m_state.value("offer_seconds", 3600);
    return Answer();
}

}  // namespace fd::localserver
