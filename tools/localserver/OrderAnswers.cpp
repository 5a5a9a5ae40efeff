/*
 * Runs the order desk as a history that only grows, from which the GET answer is built. Reports,
 * sends, claims and skips append entries and leave older ones alone, so the latest entry of a slot
 * is its current state. Send makes its checks before it touches the map, then removes the
 * buildings, starts the timer and, when payment is due, calls Pay. Pay rewrites the shared profile
 * text and places the reward buildings.
 */
#include "localserver/OrderAnswers.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// stoi stops at the first character it cannot use, so the count used is compared with the length:
// "12a" uses 2 of 3 characters and gives none. Empty text and numbers outside int make stoi throw,
// which gives none too.
std::optional<int> IntegerText(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The result 0 stands both for a real 0 and for a member that is absent or no integer.
int IntOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

// The profile is kept by address and rewritten in place by Pay, so other readers of that string
// see the credited amounts at once.
void OrderAnswers::Register(Routes& routes, std::string& profile, Sources sources) {
    m_profile = &profile;
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> OrderAnswers::Handle(const RouteRequest& request) {
    if (request.path == "/v1/user/orders" && request.method == "GET") {
        Json list = Json::array();
        for (const Entry& entry : m_history) {
            list.push_back({{"order_id", entry.orderId},
                            {"order_index", entry.index},
                            {"order_requirement_id", entry.requirementId},
                            {"order_reward_id", entry.rewardId},
                            {"status", entry.status},
                            {"total_count", entry.totalCount}});
        }
        return RouteAnswer{200, list.dump()};
    }
    if (request.path == "/v1/user/orders/send" && request.method == "POST") {
        return Send(request);
    }
    if (request.path == "/v1/user/orders/skip" && request.method == "POST") {
        return Skip(request);
    }
    return std::nullopt;
}

// Each new entry starts from the total before it, so the slot's last entry already holds the
// running count and nothing is summed. A slot without entries gives 0.
int OrderAnswers::TotalOf(int orderId) const {
    int total = 0;
    for (const Entry& entry : m_history) {
        if (entry.orderId == orderId) {
            total = entry.totalCount;
        }
    }
    return total;
}

RouteAnswer OrderAnswers::Send(const RouteRequest& request) {
    const std::string orderText = Param(request.parameters, "order_id");
    // An absent order id is what tells a report from a send or a claim.
    if (orderText.empty()) {
        const Json displayed = Json::parse(Param(request.parameters, "displayed_order"), nullptr, false);
        if (!displayed.is_object() || !displayed.contains("OrderLoadModel") ||
            !displayed["OrderLoadModel"].is_array()) {
            return ErrorAnswer(400, "displayed_order is no list of orders");
        }
        for (const Json& order : displayed["OrderLoadModel"]) {
            const int id = IntOf(order, "order_id");
            m_history.push_back({id, IntOf(order, "order_index"), IntOf(order, "order_requirement_id"),
                                 IntOf(order, "order_reward_id"), 1, TotalOf(id)});
        }
        return RouteAnswer{200, "[]"};
    }
    const std::optional<int> orderId = IntegerText(orderText);
    const std::optional<int> requirementId = IntegerText(Param(request.parameters, "order_requirement_id"));
    const std::optional<int> rewardId = IntegerText(Param(request.parameters, "order_reward_id"));
    const std::optional<int> index = IntegerText(Param(request.parameters, "order_index"));
    const Json items = Json::parse(Param(request.parameters, "item_collection"), nullptr, false);
    if (!orderId || !requirementId || !rewardId || !index || !items.is_object()) {
        return ErrorAnswer(400, "the order's parameters are no numbers or no item collection");
    }
    Json slots = Json::parse(m_sources.slots(), nullptr, false);
    if (!slots.is_array()) {
        slots = Json::array();
    }
    // Points into slots, which must stay alive and unchanged until the slot's text has gone to
    // Pay.
    const Json* slot = nullptr;
    for (const Json& candidate : slots) {
        if (IntOf(candidate, "id") == *orderId) {
            slot = &candidate;
        }
    }
    if (slot == nullptr) {
        return ErrorAnswer(404, "no order slot " + orderText);
    }
    const Json buildings = items.value("buildings", Json::array());
    // Map ids are collected before any removal: if the third building is not found, the first two
    // still stand.
    std::vector<int> taken;
    for (const Json& building : buildings.is_array() ? buildings : Json::array()) {
        const std::optional<int> mapId =
            m_sources.findBuildingAt(IntOf(building, "bss_id"), IntOf(building, "building_id"),
                                     IntOf(building, "x"), IntOf(building, "y"));
        if (!mapId) {
            return ErrorAnswer(409, "a building handed over stands nowhere");
        }
        taken.push_back(*mapId);
    }
    Entry entry{*orderId, *index, *requirementId, *rewardId, 0, TotalOf(*orderId)};
    const bool claim = taken.empty();
    // A request without buildings is paid whatever the slot says. Otherwise "cooldown_type"
    // decides: 1 pays within this request, and any other value records status 2 and answers an
    // empty list.
    const bool payNow = claim || IntOf(*slot, "cooldown_type") == 1;
    for (const int mapId : taken) {
        m_sources.removeBuilding(mapId);
    }
    // The timer starts when buildings are handed over, so a claim does not start it again.
    if (!claim) {
        m_sources.startTimer(9, *orderId);
    }
    RouteAnswer answer{200, "[]"};
    if (payNow) {
        answer = Pay(slot->dump(), *rewardId, Param(request.parameters, "reward"));
        // With 4 orders completed before, the entry is stored with status 3 and total 5, and the
        // slot's next entry starts from 5.
        entry.status = 3;
        ++entry.totalCount;
    } else {
        entry.status = 2;
    }
    m_history.push_back(entry);
    return answer;
}

RouteAnswer OrderAnswers::Pay(const std::string& slotText, int rewardId, const std::string& rewardText) {
    // The slot text is a dump of JSON that Send parsed, so the throwing parse fits here. The
    // profile is parsed without exceptions and credited only if it is an object.
    const Json slot = Json::parse(slotText);
    Json profile = Json::parse(*m_profile, nullptr, false);
    // items() refers to the value it is called on, so the pools are held in a named local instead
    // of being looped over as a temporary.
    Json pools = slot.value("requirements", Json::object());
    if (!pools.is_object()) {
        pools = Json::object();
    }
    for (const auto& [key, pool] : pools.items()) {
        for (const Json& requirement : pool.is_array() ? pool : Json::array()) {
            for (const Json& reward : requirement.value("rewards", Json::array())) {
                if (IntOf(reward, "id") != rewardId || !profile.is_object()) {
                    continue;
                }
                for (const Json& item : reward.value("reward", Json::array())) {
                    const int type = IntOf(item, "type");
                    const char* member = type == 20 ? "quelt_coins" : type == 21 ? "premium_coins" : nullptr;
                    if (member != nullptr) {
                        // A member the profile lacks counts as 0: 150 held and an amount of 50
                        // give 200, and with nothing held the result is 50.
                        profile[member] = profile.value(member, 0) + IntOf(item, "amount");
                    }
                }
                *m_profile = profile.dump();
                rewardId = -1;  // paid once
            }
        }
    }
    Json made = Json::array();
    const Json placed = Json::parse(rewardText, nullptr, false);
    for (const Json& building : placed.is_array() ? placed : Json::array()) {
        made.push_back(
            {{"model", Json::parse(m_sources.place(IntOf(building, "building_id"),
                                                   IntOf(building, "building_level"), IntOf(building, "x"),
                                                   IntOf(building, "y"), IntOf(building, "bss_id")))}});
    }
    // Buildings are placed in request order and only the answer is turned round: A, B, C are
    // placed, and C, B, A answered.
    Json reversed = Json::array();
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        reversed.push_back(*it);
    }
    return RouteAnswer{200, reversed.dump()};
}

// The total is carried over unchanged, as a skip completes no order. Neither the slot data, the
// profile nor the map is consulted.
RouteAnswer OrderAnswers::Skip(const RouteRequest& request) {
    const std::optional<int> orderId = IntegerText(Param(request.parameters, "order_id"));
    const std::optional<int> requirementId = IntegerText(Param(request.parameters, "order_requirement_id"));
    const std::optional<int> rewardId = IntegerText(Param(request.parameters, "order_reward_id"));
    const std::optional<int> index = IntegerText(Param(request.parameters, "order_index"));
    if (!orderId || !requirementId || !rewardId || !index) {
        return ErrorAnswer(400, "the skip's parameters are no numbers");
    }
    m_history.push_back({*orderId, *index, *requirementId, *rewardId, 4, TotalOf(*orderId)});
    m_sources.startTimer(10, *orderId);
    return RouteAnswer{200, "{}"};
}

}  // namespace fd::localserver
