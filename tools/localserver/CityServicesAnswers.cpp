/*
 * Answers status effects, gifts, city hall taxes and running production from JSON text held in
 * memory, reading the clock and the production runs through callbacks. Load fills the texts and
 * Register supplies the callbacks, so both come before the first request. Handle picks the answer
 * by method and path. Effects and taxes have no timer: each request works out the time passed
 * since a stored start second, which the first request sets. Claims and collections rewrite the
 * caller's profile text in place, so later readers of that string see the new coins.
 */
#include "localserver/CityServicesAnswers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kGiftPrefix = "/v1/user/gift/";

// Parses without exceptions: bad JSON comes back as a discarded value, which is turned into
// `error` here. `out` must not be used after a false return, since it may hold that discarded
// value.
bool ReadJson(const std::filesystem::path& path, Json& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    out = Json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        error = path.string() + " is not JSON";
        return false;
    }
    return true;
}

// A missing member and one that is no number both count as 0, so a taxes record without "perSec"
// simply earns nothing.
double NumberMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

// All three files are read and checked before any member is assigned, so a failed load leaves the
// earlier state whole.
bool CityServicesAnswers::Load(const std::string& dataDir, std::string& error) {
    const std::filesystem::path dir(dataDir);
    Json effects;
    Json gifts;
    Json taxes;
    if (!ReadJson(dir / "status-effects.json", effects, error) ||
        !ReadJson(dir / "gifts.json", gifts, error) || !ReadJson(dir / "taxes.json", taxes, error)) {
        return false;
    }
    if (!effects.is_object() || !effects.value("catalogue", Json()).is_array() ||
        !effects.value("active", Json()).is_array()) {
        error = "status-effects.json holds no \"catalogue\" and \"active\" lists";
        return false;
    }
    if (!gifts.is_array()) {
        error = "gifts.json is no JSON array";
        return false;
    }
    if (!taxes.is_object()) {
        error = "taxes.json is no JSON object";
        return false;
    }
    m_catalogue = effects["catalogue"].dump();
    m_active = effects["active"].dump();
    m_gifts = gifts.dump();
    m_taxes = taxes.dump();
    // These two are the moving part of the tax state. m_taxes keeps the record as loaded, and
    // TaxesRecord writes the current values over its copy.
    m_taxesBase = NumberMember(taxes, "current");
    m_taxesLeft = NumberMember(taxes, "left_cityhall_time");
    return true;
}

// The route keeps `this` and a reference to `profile`, so both must outlive `routes`.
void CityServicesAnswers::Register(Routes& routes, std::string& profile, Sources sources) {
    m_sources = std::move(sources);
    routes.Add([this, &profile](const RouteRequest& request) { return Handle(request, profile); });
}

std::optional<RouteAnswer> CityServicesAnswers::Handle(const RouteRequest& request, std::string& profile) {
    const bool get = request.method == "GET";
    if (get && request.path == "/v1/game/status-effect") {
        return RouteAnswer{200, m_catalogue};
    }
    if (get && request.path == "/v1/user/status-effects") {
        return RouteAnswer{200, ActiveEffects()};
    }
    if (get && request.path == "/v1/user/status-effects/production") {
        return RouteAnswer{200, RunningProduction()};
    }
    if (get && request.path == "/v1/user/gift") {
        return RouteAnswer{200, m_gifts};
    }
    if (request.method == "PUT" && request.path.starts_with(kGiftPrefix)) {
        const std::optional<int> giftId = Int32(request.path.substr(kGiftPrefix.size()));
        if (!giftId) {
            return ErrorAnswer(400, "the gift id is no number");
        }
        return Claim(*giftId, profile);
    }
    if (get && request.path == "/v1/user/taxes") {
        return RouteAnswer{200, TaxesRecord()};
    }
    if (request.method == "PUT" && request.path == "/v1/user/taxes/1") {
        return Collect(profile);
    }
    return std::nullopt;
}

// The first call fixes the start for every effect at once. If it comes at second 1000, an effect
// that lasts 60 answers "finish_at" 1060, is listed at 1059 and is gone at 1060. An effect without
// "lasts" ends at its start and is never listed.
std::string CityServicesAnswers::ActiveEffects() {
    const std::int64_t now = m_sources.now();
    if (!m_effectsStart) {
        m_effectsStart = now;
    }
    Json listed = Json::array();
    for (const Json& effect : Json::parse(m_active)) {
        const std::int64_t end = *m_effectsStart + effect.value("lasts", std::int64_t{0});
        if (end <= now) {
            continue;
        }
        listed.push_back(Json{{"id", effect.value("id", 0)},
                              {"status_effect_id", effect.value("status_effect_id", 0)},
                              {"finish_at", end}});
    }
    return listed.dump();
}

// Moves the accrual up to now: the coins earned go into m_taxesBase, the seconds used come off
// m_taxesLeft, and the start becomes now, so no second is paid twice. With base 100, "perSec" 2
// and 30 seconds left, a call 45 seconds later counts only 30, giving 160 coins and 0 left. The
// first call only starts the clock.
void CityServicesAnswers::SettleTaxes() {
    const std::int64_t now = m_sources.now();
    if (!m_taxesStart) {
        m_taxesStart = now;
        return;
    }
    const Json taxes = Json::parse(m_taxes);
    // The lower bound keeps a clock that went back from taking coins away, the upper one stops the
    // accrual when its time is used up.
    const double passed = std::clamp(static_cast<double>(now - *m_taxesStart), 0.0, m_taxesLeft);
    double coins = m_taxesBase + std::floor(passed * NumberMember(taxes, "perSec"));
    const double cap = NumberMember(taxes, "max_taxes");
    // A "max_taxes" of 0, or none, means no cap.
    if (cap > 0.0) {
        coins = std::min(coins, cap);
    }
    m_taxesBase = coins;
    m_taxesLeft -= passed;
    m_taxesStart = now;
}

// Settles first, so the record shows the coins and the time left as of this request. The stored
// m_taxes text is not changed.
std::string CityServicesAnswers::TaxesRecord() {
    SettleTaxes();
    Json taxes = Json::parse(m_taxes);
    taxes["current"] = static_cast<int>(m_taxesBase);
    taxes["left_cityhall_time"] = m_taxesLeft;
    return taxes.dump();
}

RouteAnswer CityServicesAnswers::Claim(int giftId, std::string& profile) {
    Json gifts = Json::parse(m_gifts);
    const auto found = std::find_if(gifts.begin(), gifts.end(), [giftId](const Json& gift) {
        return gift.value("gift_id", 0) == giftId;
    });
    if (found == gifts.end()) {
        return ErrorAnswer(404, "no gift " + std::to_string(giftId) + " is waiting");
    }
    // Copied before the erase, which removes the gift that `found` points to.
    const Json reward = found->value("gift", Json::object());
    gifts.erase(found);
    // Storing the shortened list is what makes a second claim of the same gift answer 404.
    m_gifts = gifts.dump();
    Json stored = Json::parse(profile, nullptr, false);
    if (stored.is_object() && reward.is_object()) {
        stored["quelt_coins"] = stored.value("quelt_coins", 0) + reward.value("quelt_coins", 0);
        profile = stored.dump();
    }
    return {200, "{}"};
}

// Works without an earlier GET: settling then only starts the clock, and the coins paid are the
// "current" that Load read.
RouteAnswer CityServicesAnswers::Collect(std::string& profile) {
    SettleTaxes();
    const int coins = static_cast<int>(m_taxesBase);
    Json stored = Json::parse(profile, nullptr, false);
    if (stored.is_object()) {
        stored["quelt_coins"] = stored.value("quelt_coins", 0) + coins;
        profile = stored.dump();
    }
    const Json taxes = Json::parse(m_taxes);
    // The new period must be set before TaxesRecord runs below, because that settles again and
    // reports whatever stands here. "max_cityhall" is the full length of a period, while the
    // loaded "left_cityhall_time" was only the rest of the first one.
    m_taxesBase = 0.0;
    m_taxesLeft = NumberMember(taxes, "max_cityhall");
    m_taxesStart = m_sources.now();
    return {200, Json{{"coins", coins}, {"city_taxes", Json::parse(TaxesRecord())}}.dump()};
}

std::string CityServicesAnswers::RunningProduction() const {
    const std::int64_t now = m_sources.now();
    // Keyed by map id, so the runs of one building are gathered even when the source lists them
    // apart, and the answer is in ascending map id order.
    std::map<int, Json> buildings;
    for (const RunningSlot& run : m_sources.runs ? m_sources.runs() : std::vector<RunningSlot>{}) {
        // Skipped before the map is touched, so a building whose runs have all ended gets no entry
        // with an empty list.
        if (run.end <= now) {
            continue;
        }
        Json& building = buildings[run.mapId];
        // operator[] has just made a null value for a building not seen before; its first run
        // turns that into the record.
        if (building.is_null()) {
            building = Json{{"map_building_id", run.mapId}, {"production", Json::array()}};
        }
        building["production"].push_back(
            Json{{"id", run.runId}, {"slot_id", run.slotId}, {"time_left", run.end - now}});
    }
    Json list = Json::array();
    for (auto& [mapId, building] : buildings) {
        list.push_back(std::move(building));
    }
    return list.dump();
}

}  // namespace fd::localserver
