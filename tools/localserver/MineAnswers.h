#pragma once

#include <functional>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

class BuildingAnswers;
class CityAnswers;

// The claims of the rocks' mine partitions.
//
// POST "/v1/user/building/mine" ("building_id" = the rock's building type id, "building_level",
// "x", "y" = its cell, "bss_id", "partition" = {"id", "need_to_delete", "reward": [{"id",
// "building_id", "building_level", "claimed", "x", "y"}, ...]}) finds the rock of that type at that
// cell of that sector's map; it places one building per reward whose "claimed" is 1, of its
// "building_id" and "building_level" at its cell, with a new map id, and answers them as a JSON
// array of {"model": <map record>}. The first report of a partition on a rock is its purchase: the
// partition's price (element 0 of its "price" in "city/partitions.json") is taken from the player's
// wallet, and a wallet that is short refuses the claim (409), which changes nothing; later reports
// of the same partition pay nothing. The partition is kept on the rock as reported ("used_rewards":
// one {"id", "index", "data"} per partition begun, "data" the partition of "city/partitions.json"
// with the reported rewards), so the map answers carry it; "need_to_delete" 1 takes the rock off
// its map, and every later claim of it is refused (404), as is a claim of a rock that stands
// nowhere, a partition the rock's type lacks (404) or one whose "partition" is no JSON object
// (400); a reward naming a building the catalogue lacks refuses the claim (409), which changes
// nothing. Deterministic; not thread-safe (the server calls it under its lock).
class MineAnswers {
public:
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
        // The "/v1/game/building/partitions" answer.
        std::function<std::string()> partitions;
        // Takes a list of worths (JSON text) from the player's wallet; false, taking nothing, when the
        // wallet holds less.
        std::function<bool(const std::string& worthsJson)> pay;
        // Told of each building a claim places (its type id and level): the player gains its
        // placing experience, as the client counts it when the building lands.
        std::function<void(int typeId, int level)> placed;
    };

    void Register(Routes& routes, BuildingAnswers& buildings, CityAnswers& city, Sources sources);
    // The answer of a request, or none when it is not one of these paths.
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

private:
    RouteAnswer Claim(const RouteRequest& request);

    BuildingAnswers* m_buildings = nullptr;
    CityAnswers* m_city = nullptr;
    Sources m_sources;
};

}  // namespace fd::localserver
