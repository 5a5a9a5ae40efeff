/*
 * Answers a claim on a mine partition by checking it completely before changing anything. Claim
 * finds the rock through CityAnswers and the partition through the partitions source, then turns
 * the claimed rewards into placements whose kinds come from the catalogue. Charging the wallet is
 * the last step that can refuse; only after it are buildings placed and the rock updated or
 * removed. Which partitions a rock has begun is kept in the rock's own record, not in this class.
 */
#include "localserver/MineAnswers.h"

#include <algorithm>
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

// An absent key, a value that is no integer and an argument that is no JSON object all give the
// fallback. Callers pass -1 where an absent id must not match an ordinary one, and 0 or 1 where a
// default will do.
int MineInt(const Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// Looks for the exact pair of type and level; the first hit decides. A hit without an integer
// "building_logic_type" gives kind 0, so 0 is a valid result and only none means that the building
// is unknown.
std::optional<int> MineKindOf(const Json& catalogue, int typeId, int level) {
    if (!catalogue.is_object() || !catalogue.contains("buildings") || !catalogue["buildings"].is_array()) {
        return std::nullopt;
    }
    for (const Json& entry : catalogue["buildings"]) {
        if (entry.is_object() && MineInt(entry, "building_id", -1) == typeId &&
            MineInt(entry, "building_level", -1) == level) {
            return MineInt(entry, "building_logic_type", 0);
        }
    }
    return std::nullopt;
}

}  // namespace

// The route captures this, so the object must stay at its address while routes can call it;
// buildings and city are held as pointers and must live as long.
void MineAnswers::Register(Routes& routes, BuildingAnswers& buildings, CityAnswers& city, Sources sources) {
    m_buildings = &buildings;
    m_city = &city;
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> MineAnswers::Handle(const RouteRequest& request) {
    if (request.method == "POST" && request.path == "/v1/user/building/mine") {
        return Claim(request);
    }
    return std::nullopt;
}

RouteAnswer MineAnswers::Claim(const RouteRequest& request) {
    const std::optional<int> typeId = Int32(Param(request.parameters, "building_id"));
    const std::optional<int> x = Int32(Param(request.parameters, "x"));
    const std::optional<int> y = Int32(Param(request.parameters, "y"));
    const std::optional<int> sector = Int32(Param(request.parameters, "bss_id"));
    if (!typeId || !x || !y || !sector) {
        return ErrorAnswer(400, "\"building_id\", \"x\", \"y\" and \"bss_id\" must be numbers");
    }
    const Json partition = Json::parse(Param(request.parameters, "partition"), nullptr, false);
    if (!partition.is_object() || !partition.contains("reward") || !partition["reward"].is_array()) {
        return ErrorAnswer(400, "\"partition\" is no JSON object with a \"reward\" array");
    }
    const std::optional<int> rockId = m_city->FindBuildingAt(*sector, *typeId, *x, *y);
    if (!rockId) {
        return ErrorAnswer(404, "no rock of type " + std::to_string(*typeId) + " stands at " +
                                    std::to_string(*x) + ", " + std::to_string(*y) + " of sector " +
                                    std::to_string(*sector));
    }
    const int partitionId = MineInt(partition, "id", 0);
    // An unset source yields empty text, which parses to a discarded value instead of throwing.
    // That is no array, so known stays null and the claim ends in 404.
    const Json partitions =
        Json::parse(m_sources.partitions ? m_sources.partitions() : std::string(), nullptr, false);
    Json known;
    if (partitions.is_array()) {
        for (const Json& entry : partitions) {
            if (entry.is_object() && MineInt(entry, "id", -1) == partitionId &&
                MineInt(entry, "building_id", -1) == *typeId) {
                known = entry;
            }
        }
    }
    if (!known.is_object()) {
        return ErrorAnswer(
            404, "rock type " + std::to_string(*typeId) + " has no partition " + std::to_string(partitionId));
    }
    const Json catalogue =
        Json::parse(m_sources.catalogue ? m_sources.catalogue() : std::string(), nullptr, false);
    struct Placement {
        int typeId;
        int kind;
        int level;
        int x;
        int y;
    };
    // Gathered now and placed later: when the second claimed reward names an unknown building, the
    // first has not been built yet.
    std::vector<Placement> placements;
    Json kept = Json::array();
    for (const Json& reward : partition["reward"]) {
        if (!reward.is_object()) {
            return ErrorAnswer(400, "a mine reward is no JSON object");
        }
        // Unclaimed rewards are kept too, since the rock stores the whole list. With "claimed"
        // values 1, 0, 1, kept gets three entries and placements two.
        kept.push_back(reward);
        if (MineInt(reward, "claimed", 0) != 1) {
            continue;
        }
        const int building = MineInt(reward, "building_id", 0);
        const int level = MineInt(reward, "building_level", 1);
        const std::optional<int> kind = MineKindOf(catalogue, building, level);
        if (!kind) {
            return ErrorAnswer(409, "the catalogue has no building " + std::to_string(building) +
                                        " at level " + std::to_string(level) + "; the claim changes nothing");
        }
        placements.push_back({building, *kind, level, MineInt(reward, "x", 0), MineInt(reward, "y", 0)});
    }
    // The partition's first report on this rock is its purchase.
    const Json record = Json::parse(m_city->FindBuilding(*rockId).value_or("{}"), nullptr, false);
    Json used = record.is_object() && record.contains("used_rewards") && record["used_rewards"].is_array()
                    ? record["used_rewards"]
                    : Json::array();
    const bool reportedBefore = std::any_of(used.begin(), used.end(), [partitionId](const Json& earlier) {
        return earlier.is_object() && MineInt(earlier, "id", -1) == partitionId;
    });
    const auto price = known.find("price");
    // The order of the conditions matters: pay takes the money as it answers, so it must come
    // last. An unset pay or an empty price makes the purchase free.
    if (!reportedBefore && price != known.end() && price->is_array() && !price->empty() && m_sources.pay &&
        !m_sources.pay(Json::array({price->front()}).dump())) {
        return ErrorAnswer(409, "the wallet cannot pay partition " + std::to_string(partitionId) +
                                    "; the claim changes nothing");
    }
    Json answer = Json::array();
    for (const Placement& placement : placements) {
        const int mapId = m_buildings->Place(placement.typeId, placement.kind, placement.level, placement.x,
                                             placement.y, *sector);
        if (m_sources.placed) {
            m_sources.placed(placement.typeId, placement.level);
        }
        answer.push_back({{"model", Json::parse(m_buildings->RecordText(mapId))}});
    }
    // A removed rock has no record left to update, so the bookkeeping below is skipped.
    if (MineInt(partition, "need_to_delete", 0) == 1) {
        m_city->RemoveBuilding(*rockId);
        return RouteAnswer{200, answer.dump()};
    }
    // The partition as reported, in place of its earlier report.
    Json data = known;
    // Only the rewards come from the request; the price and other members stay as the partitions
    // source has them.
    data["reward"] = kept;
    Json entry = {{"id", partitionId}, {"index", MineInt(known, "index", 0)}, {"data", data}};
    bool replaced = false;
    for (Json& earlier : used) {
        if (earlier.is_object() && MineInt(earlier, "id", -1) == partitionId) {
            earlier = entry;
            replaced = true;
        }
    }
    if (!replaced) {
        used.push_back(entry);
    }
    m_city->SetBuildingMember(*rockId, "used_rewards", used.dump());
    return RouteAnswer{200, answer.dump()};
}

}  // namespace fd::localserver
