/*
 * Raises a building of the city by one level, or swaps it for another when its type has no further
 * level. Handle takes the repair request and OnTimerEnded the end of a timer, and both lead to
 * Repair. Repair reads the building's record from CityAnswers, looks up the next level in the
 * catalogue and writes the changed members back one by one; without a next level it turns to
 * ReplaceByDraw and, failing that, removes the building. Catalogue, pools and player level are
 * fetched through Sources when needed, so Register has to run first.
 */
#include "localserver/RepairAnswers.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "localserver/AnswerHelpers.h"
#include "localserver/CityAnswers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

constexpr int kUpgradeTimerAction = 5;

// A missing key and a value of another type, such as the text "3" or 2.5, both give `fallback`.
int RepairIntOf(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// The catalogue record of type `typeId` at `level`; null when the catalogue lacks it.
const Json* RecordOf(const Json& catalogue, int typeId, int level) {
    // A catalogue text that did not parse is no object and ends here as null. The result points
    // into `catalogue`, which therefore has to outlive it.
    const auto buildings = catalogue.is_object() ? catalogue.find("buildings") : catalogue.end();
    if (!catalogue.is_object() || buildings == catalogue.end() || !buildings->is_array()) {
        return nullptr;
    }
    for (const Json& entry : *buildings) {
        if (entry.is_object() && RepairIntOf(entry, "building_id", -1) == typeId &&
            RepairIntOf(entry, "building_level", -1) == level) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void RepairAnswers::Register(Routes& routes, CityAnswers& city, Sources sources) {
    // The city's address and `this` are kept, so the city and this object must stay where they are
    // as long as the routes are in use.
    m_city = &city;
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> RepairAnswers::Handle(const RouteRequest& request) {
    if (request.method != "POST" ||
        (request.path != "/v1/user/building-repair" && request.path != "/v1/tutorial/building-repair")) {
        return std::nullopt;
    }
    const std::optional<int> mapId = Int32(Param(request.parameters, "id"));
    if (!mapId) {
        return ErrorAnswer(400, "\"id\" is not a number");
    }
    if (!Repair(*mapId)) {
        // A building the sample city does not hold (one built through the server) is answered by
        // the building answers, as every repair was before.
        return std::nullopt;
    }
    return RouteAnswer{200, "{}"};
}

// Repair's result is dropped: a timer that ran for an object the city does not hold changes
// nothing.
void RepairAnswers::OnTimerEnded(int action, int mapId) {
    if (action == kUpgradeTimerAction) {
        Repair(mapId);
    }
}

bool RepairAnswers::Repair(int mapId) {
    if (m_city == nullptr) {
        return false;
    }
    const std::optional<std::string> found = m_city->FindBuilding(mapId);
    // A building that was not found becomes JSON null, so it leaves by the same check as a record
    // that does not parse.
    const Json record = Json::parse(found.value_or("null"), nullptr, false);
    if (!record.is_object()) {
        return false;
    }
    const Json catalogue = Json::parse(m_sources.catalogue ? m_sources.catalogue() : "{}", nullptr, false);
    const int typeId = RepairIntOf(record, "building_id", 0);
    // A record without a level counts as level 0, so its repair looks for level 1.
    const int level = RepairIntOf(record, "building_level", 0) + 1;
    const Json* next = RecordOf(catalogue, typeId, level);
    if (next == nullptr) {
        // The order matters: the building is removed when the draw gave no replacement, and stays
        // under its map id when it did.
        return ReplaceByDraw(mapId, record, catalogue) || m_city->RemoveBuilding(mapId);
    }
    const auto requirements = next->find("requirements");
    const Json open = requirements != next->end() && requirements->is_array() ? *requirements : Json();
    const std::string kind = std::to_string(RepairIntOf(*next, "building_logic_type", 0));
    // The values go over as JSON text: level 3 as 3, a cleared flag as false. The type id is not
    // written because a repair keeps it. The chain stops at the first false and returns it.
    return m_city->SetBuildingMember(mapId, "building_level", std::to_string(level)) &&
           m_city->SetBuildingMember(mapId, "building_logic_type", kind) &&
           m_city->SetBuildingMember(mapId, "lock", "false") &&
           m_city->SetBuildingMember(mapId, "free_repair", "false") &&
           m_city->SetBuildingMember(mapId, "requirements", open.dump());
}

bool RepairAnswers::ReplaceByDraw(int mapId, const Json& record, const Json& catalogue) {
    const Json pools = Json::parse(m_sources.pools ? m_sources.pools() : "[]", nullptr, false);
    if (!pools.is_array()) {
        return false;
    }
    const int typeId = RepairIntOf(record, "building_id", 0);
    // The pools are matched against the level the building stands at, not the next one that Repair
    // looked for.
    const int level = RepairIntOf(record, "building_level", 0);
    const int playerLevel = m_sources.playerLevel ? m_sources.playerLevel() : 0;
    const Json* drawn = nullptr;
    int heaviest = 0;
    for (const Json& entry : pools) {
        // The range includes both ends: with 5 to 9, a player of level 9 passes and one of level
        // 10 does not. A missing upper end falls back to the player's own level and so sets no
        // limit.
        if (!entry.is_object() || RepairIntOf(entry, "building_id", -1) != typeId ||
            RepairIntOf(entry, "level", -1) != level ||
            playerLevel < RepairIntOf(entry, "player_level_from", 0) ||
            playerLevel > RepairIntOf(entry, "player_level_to", playerLevel)) {
            continue;
        }
        const auto rewards = entry.find("reward");
        // Entries without a usable first reward drop out before the weights are compared, so a
        // heavy one cannot displace an entry that has a reward.
        if (rewards == entry.end() || !rewards->is_array() || rewards->empty() ||
            !rewards->front().is_object()) {
            continue;
        }
        const int weight = RepairIntOf(entry, "weight", 0);
        // The null test lets the first match in even with weight 0. After that the strict
        // comparison keeps the earlier of equals: weights 10, 30, 30 draw the second entry.
        if (drawn == nullptr || weight > heaviest) {
            drawn = &rewards->front();
            heaviest = weight;
        }
    }
    // The reward's "id" and "level" are looked up as the catalogue's "building_id" and
    // "building_level".
    const Json* result = drawn != nullptr ? RecordOf(catalogue, RepairIntOf(*drawn, "id", -1),
                                                     RepairIntOf(*drawn, "level", -1))
                                          : nullptr;
    if (result == nullptr) {
        return false;
    }
    const auto requirements = result->find("requirements");
    const Json open = requirements != result->end() && requirements->is_array() ? *requirements : Json();
    // The new building's numbers come from its catalogue record. The map id and the cell are not
    // among the members written, which is what leaves the replacement on the old spot.
    return m_city->SetBuildingMember(mapId, "building_id",
                                     std::to_string(RepairIntOf(*result, "building_id", 0))) &&
           m_city->SetBuildingMember(mapId, "building_level",
                                     std::to_string(RepairIntOf(*result, "building_level", 0))) &&
           m_city->SetBuildingMember(mapId, "building_logic_type",
                                     std::to_string(RepairIntOf(*result, "building_logic_type", 0))) &&
           m_city->SetBuildingMember(mapId, "lock", "false") &&
           m_city->SetBuildingMember(mapId, "free_repair", "false") &&
           m_city->SetBuildingMember(mapId, "requirements", open.dump());
}

}  // namespace fd::localserver
