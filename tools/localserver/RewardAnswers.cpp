/*
 * Serves the reward pools and carries out claims on map objects. Load checks the pools file and
 * keeps its text, which Handle returns unchanged and EntryCurrencies searches. Claim works in two
 * passes: it first reads the whole reward list and collects what to place and what to pay, and a
 * refusal in that pass leaves everything as it was. Then it places the buildings through
 * BuildingAnswers, pays currencies through Sources and updates or removes the claimed object in
 * CityAnswers. Register must have run before a claim, since Claim uses both of those objects
 * without a check.
 */
#include "localserver/RewardAnswers.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"
#include "localserver/BuildingAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// A value that is no integer is treated like a missing key and gives `fallback`.
int IntOf(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// The kinds whose rewards are claimed where they stand, again and again: the houses and the
// platforms (their timed rewards), the castle, the decorations and the highway (the rewards of its
// levels). Every other claimable object (debris, gems, reward boxes) is used up by its last claim.
constexpr int kStandingKinds[] = {1, 5, 20, 29, 46};

// The "building_logic_type" of type `typeId` at `level` in the catalogue; none when it lacks that
// level of the type.
std::optional<int> KindOf(const Json& catalogue, int typeId, int level) {
    // The key is tested with contains first because the constant [] of the JSON library must not
    // be used with a key that is missing.
    if (!catalogue.is_object() || !catalogue.contains("buildings") || !catalogue["buildings"].is_array()) {
        return std::nullopt;
    }
    for (const Json& entry : catalogue["buildings"]) {
        if (entry.is_object() && IntOf(entry, "building_id", -1) == typeId &&
            IntOf(entry, "building_level", -1) == level) {
            // A matching entry without a kind gives 0, not none, so the claim still counts the
            // building as known.
            return IntOf(entry, "building_logic_type", 0);
        }
    }
    return std::nullopt;
}

}  // namespace

bool RewardAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "building_rewards.json", text, error)) {
        return false;
    }
    // The parse is a check alone. With exceptions turned off, broken text yields a value that is
    // no array, so one test covers both cases.
    if (!Json::parse(text, nullptr, false).is_array()) {
        error = (std::filesystem::path(dir) / "building_rewards.json").string() + " is no JSON array";
        return false;
    }
    // Set after the checks, so a failed Load leaves the previous pools in place, at first the
    // empty array.
    m_pools = std::move(text);
    return true;
}

void RewardAnswers::Register(Routes& routes, BuildingAnswers& buildings, CityAnswers& city, Sources sources) {
    // Pointers to both objects and `this` in the handler are kept, so all three must outlive the
    // routes' use.
    m_buildings = &buildings;
    m_city = &city;
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> RewardAnswers::Handle(const RouteRequest& request) {
    if (request.method == "GET" && request.path == "/v1/game/building/reward") {
        return RouteAnswer{200, m_pools};
    }
    if (request.method == "POST" && request.path == "/v1/user/building/claim") {
        return Claim(request);
    }
    return std::nullopt;
}

RouteAnswer RewardAnswers::Claim(const RouteRequest& request) {
    const std::optional<int> objectId = Int32(Param(request.parameters, "building_id"));
    if (!objectId) {
        return ErrorAnswer(400, "\"building_id\" is not a number");
    }
    // The sector for rewards that name none of their own; 0 when the request has no readable one
    // either.
    const int requestSector = Int32(Param(request.parameters, "bss_id")).value_or(0);
    Json used = Json::parse(Param(request.parameters, "reward"), nullptr, false);
    if (!used.is_array()) {
        return ErrorAnswer(400, "\"reward\" is no JSON array of used rewards");
    }
    // Without a catalogue source the empty text does not parse, KindOf finds nothing, and a claim
    // that names a building is refused. Claims of currencies alone still work.
    const Json catalogue =
        Json::parse(m_sources.catalogue ? m_sources.catalogue() : std::string(), nullptr, false);
    struct Placement {
        int typeId;
        int kind;
        int level;
        int x;
        int y;
        int sector;
    };
    std::vector<Placement> placements;
    std::vector<int> grantedEntries;
    // Tells whether this is the object's last claim. It stays false for an empty list too.
    bool anyLeft = false;
    for (const Json& reward : used) {
        if (!reward.is_object()) {
            return ErrorAnswer(400, "a used reward is no JSON object");
        }
        // 0, or no "claimed" at all, means still to be had; 1 means claimed now. Records with
        // another value are neither placed nor counted as left.
        const int claimed = IntOf(reward, "claimed", 0);
        if (claimed == 0) {
            anyLeft = true;
            continue;
        }
        if (claimed != 1) {
            continue;
        }
        const int typeId = IntOf(reward, "building_id", 0);
        if (typeId == 0) {
            // A reward that is no building: nothing is placed, its entry's currencies are paid.
            const int entryId = IntOf(reward, "reward_id", 0);
            // Several records may name the same pool entry, whose currencies are paid together:
            // two records with "reward_id" 7 pay entry 7 once. An id of 0 pays nothing.
            if (entryId != 0 &&
                std::find(grantedEntries.begin(), grantedEntries.end(), entryId) == grantedEntries.end()) {
                grantedEntries.push_back(entryId);
            }
            continue;
        }
        const int level = IntOf(reward, "building_level", 1);
        const std::optional<int> kind = KindOf(catalogue, typeId, level);
        if (!kind) {
            // Nothing is placed for a claim that names what the game cannot build.
            return ErrorAnswer(409, "the catalogue has no building " + std::to_string(typeId) + " at level " +
                                        std::to_string(level) + "; the claim changes nothing");
        }
        // Only noted here. If the first reward is fine and the second is unknown to the catalogue,
        // the refusal above comes before either is placed.
        placements.push_back({typeId, *kind, level, IntOf(reward, "x", 0), IntOf(reward, "y", 0),
                              IntOf(reward, "bss_id", requestSector)});
    }
    Json answer = Json::array();
    // Places in the order of the reward list, so the answer's models follow that order as well.
    for (const Placement& placement : placements) {
        const int mapId = m_buildings->Place(placement.typeId, placement.kind, placement.level, placement.x,
                                             placement.y, placement.sector);
        if (m_sources.placed) {
            m_sources.placed(placement.typeId, placement.level);
        }
        answer.push_back({{"model", Json::parse(m_buildings->RecordText(mapId))}});
    }
    // A standing kind keeps its place when its rewards are all claimed; the collectables leave.
    const std::optional<std::string> onMap = m_city->FindBuilding(*objectId);
    // Maps go before debris. `onMap` is kept apart from `object` because the two places are
    // updated differently below.
    const std::optional<std::string> object = onMap ? onMap : m_city->FindDebris(*objectId);
    // An object found in neither place reads as kind 0 and type 0, and 0 is no standing kind.
    const Json record = Json::parse(object.value_or("{}"), nullptr, false);
    const int objectKind = record.is_object() ? IntOf(record, "building_logic_type", 0) : 0;
    const int objectType = record.is_object() ? IntOf(record, "building_id", 0) : 0;
    // Paid after the lookup, because a pool entry is found by the object's type together with the
    // entry's id.
    if (m_sources.grant) {
        for (const int entryId : grantedEntries) {
            m_sources.grant(EntryCurrencies(objectType, entryId));
        }
    }
    const bool stays = std::find(std::begin(kStandingKinds), std::end(kStandingKinds), objectKind) !=
                       std::end(kStandingKinds);
    if (!onMap) {
        if (object && !anyLeft) {
            m_city->RemoveDebris(*objectId);
        }
    } else if (anyLeft || stays) {
        // The list sent with the claim replaces the stored one as a whole; nothing is merged. A
        // standing kind gets here even when no reward is left.
        m_city->SetBuildingMember(*objectId, "used_rewards", used.dump());
    } else {
        m_city->RemoveBuilding(*objectId);
    }
    return RouteAnswer{200, answer.dump()};
}

std::string RewardAnswers::EntryCurrencies(int typeId, int entryId) const {
    // The wallet's worth types: coins 20, hard currency 21, keys 23, bricks 24.
    constexpr int kCurrencies[] = {20, 21, 23, 24};
    Json currencies = Json::array();
    // Parsed anew at each call, since Pools may have replaced the text in the meantime.
    const Json pools = Json::parse(m_pools, nullptr, false);
    if (!pools.is_array()) {
        return currencies.dump();
    }
    for (const Json& entry : pools) {
        // Entry id and building type must both match. A match without a reward array is passed
        // over and the search goes on.
        if (!entry.is_object() || IntOf(entry, "id", 0) != entryId ||
            IntOf(entry, "building_id", 0) != typeId || !entry.contains("reward") ||
            !entry["reward"].is_array()) {
            continue;
        }
        // Worths of other types are left out: of type 20 with amount 50 and type 3 with amount 1,
        // the first alone is returned. No sums are formed, so two worths of one type stay two
        // elements.
        for (const Json& worth : entry["reward"]) {
            const int type = worth.is_object() ? IntOf(worth, "type", 0) : 0;
            if (std::find(std::begin(kCurrencies), std::end(kCurrencies), type) != std::end(kCurrencies)) {
                currencies.push_back({{"type", type}, {"amount", IntOf(worth, "amount", 0)}});
            }
        }
        break;
    }
    return currencies.dump();
}

}  // namespace fd::localserver
