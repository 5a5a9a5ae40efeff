/*
 * Keeps the orb data as four JSON texts and serves the GET paths from them without parsing. Load
 * and SetAnswer fill the texts, and a successful claim rewrites only the lists, so later GETs show
 * its reward as collected. Claim walks from batch to lists, sub lists and rewards, marks the match
 * and hands the building to the place callback given to Register. The discovery answer is
 * separate: it draws on the city callback and a growing set of pairs.
 */
#include "localserver/OrbAnswers.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/AnswerHelpers.h"

namespace fd::localserver {

// Both callbacks may be empty: without place every claim is refused, and without city the
// discovery answer gains no entries.
void OrbAnswers::Register(Routes& routes, CityBuildings city, PlaceBuilding place) {
    m_city = std::move(city);
    m_place = std::move(place);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

bool OrbAnswers::Load(const std::string& dir, std::string& error) {
    std::string text;
    if (!ReadDataFile(dir, "orbs.json", text, error)) {
        return false;
    }
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object()) {
        error = "orbs.json of " + dir + " is not a JSON object";
        return false;
    }
    // Each key is paired with the member it fills. A further array would need its pair here, in
    // SetAnswer to be replaceable and in Handle to be served.
    for (auto [key, target] : {std::pair{"batches", &m_batches}, std::pair{"lists", &m_lists},
                               std::pair{"conditions", &m_conditions}, std::pair{"orbs", &m_orbs}}) {
        const auto found = data.find(key);
        if (found == data.end() || !found->is_array()) {
            error = std::string("\"") + key + "\" of orbs.json is not a JSON array";
            return false;
        }
        *target = found->dump();
    }
    return true;
}

// An unknown member name is ignored. The text is stored unchecked; Claim parses batches and lists
// afresh and refuses when either is no array.
void OrbAnswers::SetAnswer(const std::string& member, std::string text) {
    for (auto [key, target] : {std::pair{"batches", &m_batches}, std::pair{"lists", &m_lists},
                               std::pair{"conditions", &m_conditions}, std::pair{"orbs", &m_orbs}}) {
        if (member == key) {
            *target = std::move(text);
            return;
        }
    }
}

// Merges the city's present buildings into m_held before listing it, so a pair seen by an earlier
// request stays listed after its building is gone. The set drops duplicates and sorts: (7, 2), (3,
// 1), (7, 2) gives type 3 level 1, then type 7 level 2.
std::string OrbAnswers::DiscoveryText() {
    if (m_city) {
        for (const std::pair<int, int>& building : m_city()) {
            m_held.insert(building);
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [type, level] : m_held) {
        list.push_back({{"building_id", type}, {"level", level}, {"status", 2}});
    }
    return list.dump();
}

RouteAnswer OrbAnswers::Claim(const RouteRequest& request) {
    const std::optional<int> rewardId = IntegerOfText(Param(request.parameters, "orb_id"));
    const std::optional<int> batchId = IntegerOfText(Param(request.parameters, "batch_id"));
    if (!rewardId || !batchId) {
        return ErrorAnswer(400, "\"orb_id\" or \"batch_id\" is not a number");
    }
    const nlohmann::json points = nlohmann::json::parse(Param(request.parameters, "points"), nullptr, false);
    const nlohmann::json* point = points.is_array() && points.size() == 1 ? &points.front() : nullptr;
    if (point == nullptr || !point->is_object()) {
        return ErrorAnswer(400, "\"points\" is not a list of one building");
    }
    int x = 0;
    int y = 0;
    int level = 0;
    int buildingId = 0;
    // at throws on an absent key and get on a value it cannot convert, so one catch covers both
    // cases for all four members.
    try {
        x = point->at("x").get<int>();
        y = point->at("y").get<int>();
        level = point->at("level").get<int>();
        buildingId = point->at("building_id").get<int>();
    } catch (const std::exception&) {
        return ErrorAnswer(400, "the claimed building lacks \"x\", \"y\", \"level\" or \"building_id\"");
    }
    // These are working copies: the mark reaches m_lists only through the dump below, so a refused
    // claim leaves the stored text as it was.
    nlohmann::json batches = nlohmann::json::parse(m_batches, nullptr, false);
    nlohmann::json lists = nlohmann::json::parse(m_lists, nullptr, false);
    if (!batches.is_array() || !lists.is_array()) {
        return ErrorAnswer(400, "the orb data holds no batches or lists");
    }
    // The batch's own order decides the search: for "lists" [9, 4], list 9 is searched first even
    // when list 4 stands earlier in m_lists.
    std::vector<int> listIds;
    for (const nlohmann::json& batch : batches) {
        if (batch.is_object() && batch.value("id", -1) == *batchId && batch.contains("lists") &&
            batch["lists"].is_array()) {
            for (const nlohmann::json& id : batch["lists"]) {
                if (id.is_number_integer()) {
                    listIds.push_back(id.get<int>());
                }
            }
        }
    }
    // The reward of that id in one of the batch's lists, not collected yet, naming the building.
    nlohmann::json* claimed = nullptr;
    int sector = 1;
    for (const int listId : listIds) {
        for (nlohmann::json& list : lists) {
            // Once claimed is set, this test and its like below skip whatever is left, so the
            // first match wins. The pointer refers into lists, whose arrays must not change size
            // while it is in use.
            if (claimed != nullptr || !list.is_object() || list.value("id", -1) != listId ||
                !list.contains("sub_lists") || !list["sub_lists"].is_array()) {
                continue;
            }
            for (nlohmann::json& subList : list["sub_lists"]) {
                if (claimed != nullptr || !subList.is_object() || !subList.contains("rewards") ||
                    !subList["rewards"].is_array()) {
                    continue;
                }
                for (nlohmann::json& reward : subList["rewards"]) {
                    if (claimed != nullptr || !reward.is_object() || reward.value("id", -1) != *rewardId ||
                        reward.value("is_collected", 0) != 0 || !reward.contains("reward") ||
                        !reward["reward"].is_array()) {
                        continue;
                    }
                    for (const nlohmann::json& item : reward["reward"]) {
                        // Type, id and level must all agree, so a reward for level 2 does not
                        // serve a claim for level 3.
                        if (item.is_object() && item.value("type", 0) == 25 &&
                            item.value("id", 0) == buildingId && item.value("level", 0) == level) {
                            claimed = &reward;
                            // The sector comes from the list's data, not from the request, and is
                            // 1 when the list names none.
                            sector = list.value("bss_id", 1);
                        }
                    }
                }
            }
        }
    }
    // The missing callback is caught here, before the reward is marked, so no reward is used up
    // without a building.
    if (claimed == nullptr || !m_place) {
        return ErrorAnswer(400, "no reward " + std::to_string(*rewardId) + " of batch " +
                                    std::to_string(*batchId) + " holds building " +
                                    std::to_string(buildingId) + " of level " + std::to_string(level));
    }
    (*claimed)["is_collected"] = 1;
    m_lists = lists.dump();
    const std::string record = m_place(buildingId, level, x, y, sector);
    nlohmann::json answer = nlohmann::json::array();
    answer.push_back({{"model", nlohmann::json::parse(record, nullptr, false)}});
    return RouteAnswer{200, answer.dump()};
}

std::optional<RouteAnswer> OrbAnswers::Handle(const RouteRequest& request) {
    if (request.method == "POST" && request.path == "/v1/user/orb/claim") {
        return Claim(request);
    }
    if (request.method != "GET") {
        return std::nullopt;
    }
    for (auto [path, text] :
         {std::pair{"/v1/user/orb/batches", &m_batches}, std::pair{"/v1/user/orb/lists", &m_lists},
          std::pair{"/v1/user/orb/conditions", &m_conditions}, std::pair{"/v1/user/orb", &m_orbs}}) {
        if (request.path == path) {
            return RouteAnswer{200, *text};
        }
    }
    if (request.path == "/v1/quest/player-building-available") {
        return RouteAnswer{200, DiscoveryText()};
    }
    return std::nullopt;
}

}  // namespace fd::localserver
