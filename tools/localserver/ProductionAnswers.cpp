/*
 * Runs timed production on the server's clock and settles inputs, products, experience and premium
 * coins in the profile, a JSON text that each change parses, edits and dumps back. Handle picks
 * the method for a request. Start adds an entry to m_runs, Verify reads it, and Ship or Skip
 * credits and erases it; Unlock works apart from the runs and keeps its counts in m_unlocked.
 * Register must come first, because it supplies the sources these methods call. Runs and unlocked
 * counts live in memory only, while the coins and goods go into the profile.
 */
#include "localserver/ProductionAnswers.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The catalogue entry of `typeId` at `level` when that level carries recipes, else its first
// level that does, or null.
Json EntryOf(const Json& catalogue, int typeId, int level) {
    if (!catalogue.is_object() || !catalogue.contains("buildings") || !catalogue["buildings"].is_array()) {
        return nullptr;
    }
    Json found = nullptr;
    for (const Json& entry : catalogue["buildings"]) {
        if (entry.value("building_id", -1) != typeId) {
            continue;
        }
        if (entry.contains("rules") && entry.value("building_level", 0) == level) {
            return entry;
        }
        // An entry without rules is only a placeholder until the first one with rules replaces it;
        // later ones change nothing. With rules at levels 2 and 3 only, a request for level 1 or 4
        // gets level 2.
        if (found.is_null() || (entry.contains("rules") && !found.contains("rules"))) {
            found = entry;
        }
    }
    return found;
}

// The recipe of `product` in `entry`'s rules, or null.
Json RecipeOf(const Json& entry, int product) {
    if (!entry.is_object() || !entry.contains("rules") || !entry["rules"].is_object()) {
        return nullptr;
    }
    // value() returns a copy here, and binding it to a const reference keeps that copy alive to
    // the end of the function.
    const Json& recipes = entry["rules"].value("available_producing_goods", Json::array());
    if (!recipes.is_array()) {
        return nullptr;
    }
    for (const Json& recipe : recipes) {
        if (recipe.is_object() && recipe.value("out_coming_good", -1) == product) {
            return recipe;
        }
    }
    return nullptr;
}

// The stock is keyed by the product id as decimal text. A missing product, or an amount that is no
// integer, counts as 0.
int Stock(const Json& profile, int product) {
    const Json& products = profile.value("user_products", Json::object());
    const auto found = products.find(std::to_string(product));
    return found != products.end() && found->is_number_integer() ? found->get<int>() : 0;
}

}  // namespace

// The handler keeps this object and `profile` by reference, so both must outlive the registered
// route.
void ProductionAnswers::Register(Routes& routes, std::string& profile, Sources sources,
                                 std::function<void()> afterAnswer) {
    m_sources = std::move(sources);
    m_afterAnswer = std::move(afterAnswer);
    routes.Add([this, &profile](const RouteRequest& request) { return Handle(request, profile); });
}

// None means the request is not one of these routes. A route that matches but carries a bad id is
// answered with 400 instead.
std::optional<RouteAnswer> ProductionAnswers::Handle(const RouteRequest& request, std::string& profile) {
    static constexpr std::string_view kWarehouse = "/v1/factory/warehouse/";
    static constexpr std::string_view kSkip = "/v1/factory/production-skip/extra/";
    static constexpr std::string_view kUnlock = "/v1/user/product/";
    if (request.path == "/v1/factory/production") {
        if (request.method == "POST") {
            return Start(request, profile);
        }
        if (request.method == "GET") {
            return Verify(request);
        }
        return std::nullopt;
    }
    // The range check comes before the cast so that no id is cut short: 2147483647 passes, while
    // 2147483648 and -1 give none.
    const auto idAfter = [&request](std::string_view prefix) -> std::optional<int> {
        const std::optional<long long> id = Integer(request.path.substr(prefix.size()));
        if (!id || *id < 0 || *id > 2147483647LL) {
            return std::nullopt;
        }
        return static_cast<int>(*id);
    };
    if (request.method == "PUT" && request.path.starts_with(kWarehouse)) {
        const std::optional<int> run = idAfter(kWarehouse);
        return run ? Ship(*run, profile) : ErrorAnswer(400, "the run id is no number");
    }
    if (request.method == "GET" && request.path.starts_with(kSkip)) {
        const std::optional<int> mapId = idAfter(kSkip);
        return mapId ? Skip(*mapId, request, profile) : ErrorAnswer(400, "the map id is no number");
    }
    if (request.method == "PUT" && request.path.starts_with(kUnlock)) {
        const std::optional<int> mapId = idAfter(kUnlock);
        return mapId ? Unlock(*mapId, profile) : ErrorAnswer(400, "the map id is no number");
    }
    return std::nullopt;
}

// Each refusal returns before the profile or m_runs is written, so a refused start changes
// nothing.
std::optional<RouteAnswer> ProductionAnswers::Start(const RouteRequest& request, std::string& profile) {
    const std::optional<long long> mapId = Integer(Param(request.parameters, "building_id"));
    const std::optional<long long> slotId = Integer(Param(request.parameters, "slot_id"));
    const std::optional<long long> product = Integer(Param(request.parameters, "product_id"));
    if (!mapId || !slotId || !product) {
        return ErrorAnswer(400, "building_id, slot_id and product_id must be numbers");
    }
    const auto placed = m_sources.placed(static_cast<int>(*mapId));
    if (!placed) {
        return ErrorAnswer(404, "no building " + std::to_string(*mapId));
    }
    // With exceptions off, broken JSON gives a discarded value that is no object. EntryOf and
    // RecipeOf then both give null, and the request ends in the 404 below.
    const Json catalogue = Json::parse(m_sources.buildings(), nullptr, false);
    const Json entry = EntryOf(catalogue, placed->type, placed->level);
    const Json recipe = RecipeOf(entry, static_cast<int>(*product));
    if (recipe.is_null()) {
        return ErrorAnswer(404, "building type " + std::to_string(placed->type) +
                                    " has no recipe of product " + std::to_string(*product));
    }
    // A run holds its slot until Ship or Skip erases it, so a finished run that was not shipped
    // still blocks a new start.
    for (const auto& [id, run] : m_runs) {
        if (run.mapId == *mapId && run.slotId == *slotId) {
            return ErrorAnswer(409, "slot " + std::to_string(*slotId) + " runs already");
        }
    }
    // Logic type 14 selects the mine rules: no inputs are taken and the run does not queue. The
    // recipe found above guarantees that `entry` is an object here.
    const bool mine = entry.value("building_logic_type", 0) == 14;
    Json stored = Json::parse(profile, nullptr, false);
    if (!stored.is_object()) {
        return ErrorAnswer(500, "the stored profile is no JSON object");
    }
    const Json inputs = mine ? Json::object() : recipe.value("incoming_goods", Json::object());
    // This pass only checks, so that nothing is taken unless every input suffices. If a recipe
    // needs 2 of product 5 and 3 of product 7, and the stock is 4 and 1, the start is refused and
    // product 5 stays at 4.
    for (const auto& [key, amount] : inputs.items()) {
        const std::optional<long long> input = Integer(key);
        if (!input || !amount.is_number_integer() ||
            Stock(stored, static_cast<int>(*input)) < amount.get<int>()) {
            return ErrorAnswer(409, "the warehouse lacks product " + key);
        }
    }
    // The first pass has parsed every key and checked every amount, so the optional can be read
    // without a test.
    for (const auto& [key, amount] : inputs.items()) {
        stored["user_products"][key] = Stock(stored, static_cast<int>(*Integer(key))) - amount.get<int>();
    }
    profile = stored.dump();
    const std::int64_t now = m_sources.now();
    std::int64_t start = now;
    if (!mine) {
        // A factory's slots run one after another.
        for (const auto& [id, run] : m_runs) {
            if (run.mapId == *mapId) {
                // Runs that have already ended lie at or before `now` and do not delay the start;
                // otherwise the latest end in the building decides.
                start = std::max(start, run.end);
            }
        }
    }
    Run run;
    run.mapId = static_cast<int>(*mapId);
    run.slotId = static_cast<int>(*slotId);
    run.product = static_cast<int>(*product);
    run.amount = recipe.value("amount", 0);
    const double seconds = recipe.value("producing_time", 0.0);
    // Part seconds round up and negative times count as 0. At clock 100, behind a run ending at
    // 220, a recipe of 29.5 seconds ends at 250.
    run.end = start + static_cast<std::int64_t>(std::ceil(std::max(0.0, seconds)));
    const int id = m_nextRunId++;
    m_runs[id] = run;
    // The time left counts from now and so includes the wait in the queue: 150 seconds in the case
    // of a run ending at 250 at clock 100.
    return RouteAnswer{200, Json{{"id", id}, {"time_left", run.end - now}}.dump()};
}

std::optional<RouteAnswer> ProductionAnswers::Verify(const RouteRequest& request) const {
    const std::optional<long long> id = Integer(Param(request.parameters, "id"));
    if (!id) {
        return ErrorAnswer(400, "the run id is no number");
    }
    const auto found = m_runs.find(static_cast<int>(*id));
    if (found == m_runs.end()) {
        return ErrorAnswer(404, "no run " + std::to_string(*id));
    }
    // A finished run reports 0, not a negative time, and stays in m_runs until it is shipped or
    // skipped.
    const std::int64_t left = std::max<std::int64_t>(0, found->second.end - m_sources.now());
    return RouteAnswer{200, Json{{"time_left", left}}.dump()};
}

// Works on the profile text, not on a parsed copy, so a caller must store its own edits before
// calling this. The experience is added once per run, whatever the amount: 3 pieces with "exp_up"
// 5 give 3 products and 5 experience.
void ProductionAnswers::Credit(const Run& run, std::string& profile) const {
    Json stored = Json::parse(profile, nullptr, false);
    if (!stored.is_object()) {
        return;
    }
    stored["user_products"][std::to_string(run.product)] = Stock(stored, run.product) + run.amount;
    const Json products = Json::parse(m_sources.products(), nullptr, false);
    // The product is already added at this point, so an unreadable product catalogue costs only
    // the experience.
    if (products.is_object() && products.contains("products") && products["products"].is_array()) {
        for (const Json& product : products["products"]) {
            if (product.value("id", -1) == run.product) {
                stored["experience"] = stored.value("experience", 0) + product.value("exp_up", 0);
            }
        }
    }
    profile = stored.dump();
}

std::optional<RouteAnswer> ProductionAnswers::Ship(int runId, std::string& profile) {
    const auto found = m_runs.find(runId);
    if (found == m_runs.end()) {
        return ErrorAnswer(404, "no run " + std::to_string(runId));
    }
    // A run whose end equals the current second counts as finished.
    if (found->second.end > m_sources.now()) {
        return ErrorAnswer(409, "run " + std::to_string(runId) + " is not finished");
    }
    // Credit takes a reference into m_runs, so the erase has to come after it.
    Credit(found->second, profile);
    m_runs.erase(found);
    if (m_afterAnswer) {
        m_afterAnswer();
    }
    return RouteAnswer{200, "true"};
}

std::optional<RouteAnswer> ProductionAnswers::Skip(int mapId, const RouteRequest& request,
                                                   std::string& profile) {
    const std::optional<long long> slot = Integer(Param(request.parameters, "slot"));
    if (!slot) {
        return ErrorAnswer(400, "the slot is no number");
    }
    // Start allows one run per building and slot, so the first match is the only one.
    auto found = std::find_if(m_runs.begin(), m_runs.end(), [mapId, &slot](const auto& entry) {
        return entry.second.mapId == mapId && entry.second.slotId == *slot;
    });
    if (found == m_runs.end()) {
        return ErrorAnswer(
            404, "no run in slot " + std::to_string(*slot) + " of building " + std::to_string(mapId));
    }
    const std::int64_t left = std::max<std::int64_t>(0, found->second.end - m_sources.now());
    // Adding 59 rounds up to whole minutes: 0 seconds cost 0, 1 and 60 cost 1, and 61 cost 2.
    const int price = static_cast<int>((left + 59) / 60);
    Json stored = Json::parse(profile, nullptr, false);
    if (!stored.is_object() || stored.value("premium_coins", 0) < price) {
        return ErrorAnswer(409, "the skip costs " + std::to_string(price) + " premium coins");
    }
    stored["premium_coins"] = stored.value("premium_coins", 0) - price;
    // The charge must be in the text before Credit parses it again; writing `stored` afterwards
    // would wipe out the credit.
    profile = stored.dump();
    Credit(found->second, profile);
    m_runs.erase(found);
    if (m_afterAnswer) {
        m_afterAnswer();
    }
    return RouteAnswer{200, Json{{"skip_price", price}, {"skip", 0}}.dump()};
}

std::optional<RouteAnswer> ProductionAnswers::Unlock(int mapId, std::string& profile) {
    const auto placed = m_sources.placed(mapId);
    if (!placed) {
        return ErrorAnswer(404, "no building " + std::to_string(mapId));
    }
    // The count kept here takes precedence over the placed building's own count once a slot has
    // been unlocked.
    const int available = m_unlocked.contains(mapId) ? m_unlocked[mapId] : placed->slotsAvailable;
    const Json slots = Json::parse(m_sources.factorySlots(), nullptr, false);
    std::optional<int> price;
    if (slots.is_array()) {
        for (const Json& entry : slots) {
            const Json& list = entry.value("slots", Json::array());
            if (entry.value("building_id", -1) == placed->type && list.is_array() && available >= 0 &&
                available < static_cast<int>(list.size())) {
                // The count of unlocked slots is also the zero-based index of the next one. With 2
                // unlocked, list[2] gives the price and the answer is 3; with a list of 2 no price
                // is found.
                price = list[static_cast<std::size_t>(available)].value("price", 0);
            }
        }
    }
    if (!price) {
        return ErrorAnswer(409, "building " + std::to_string(mapId) + " has no slot left to unlock");
    }
    Json stored = Json::parse(profile, nullptr, false);
    if (!stored.is_object() || stored.value("premium_coins", 0) < *price) {
        return ErrorAnswer(409, "the slot costs " + std::to_string(*price) + " premium coins");
    }
    stored["premium_coins"] = stored.value("premium_coins", 0) - *price;
    profile = stored.dump();
    // The new count is stored only after the coins are charged, so a refused unlock leaves the
    // price and the next slot as they were.
    m_unlocked[mapId] = available + 1;
    return RouteAnswer{200, std::to_string(available + 1)};
}

}  // namespace fd::localserver
