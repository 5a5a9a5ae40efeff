#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localserver/Routes.h"

namespace fd::localserver {

// The orbs of "orbs.json" ({"batches", "lists", "conditions", "orbs"}, each a JSON array as the
// game reads it): GET "/v1/user/orb/batches", "/v1/user/orb/lists", "/v1/user/orb/conditions" and
// "/v1/user/orb" answer them as they stand. GET "/v1/quest/player-building-available" answers a
// DISCOVERED entry ("building_id", "level", "status" 2) for each building type and level the
// player's city holds or held since the server started, in type and level order. Not
// thread-safe (the server calls it under its lock).
//
// POST "/v1/user/orb/claim" ("orb_id" the reward id, "batch_id", "points" one building's "x", "y",
// "level" and "building_id") builds that building at the sent cell with a new map id, marks the
// reward of that id in the batch's lists collected (the first uncollected one naming that
// building) and answers the list of placed buildings ({"model": record}). A claim naming no
// building of the batch's rewards, or a malformed one, is refused (400).
class OrbAnswers {
public:
    // The (type id, level) pairs of the buildings the city holds now.
    using CityBuildings = std::function<std::vector<std::pair<int, int>>()>;

    // Places a claimed building (type, level, x, y, sector) and answers its record's text.
    using PlaceBuilding = std::function<std::string(int typeId, int level, int x, int y, int sector)>;

    void Register(Routes& routes, CityBuildings city, PlaceBuilding place = {});
    // Reads "orbs.json" of `dir`; false with `error` set when it is missing, no JSON object or one
    // of its members is no array.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // Replaces the answer of one orb path ("batches", "lists", "conditions" or "orbs"; tests).
    void SetAnswer(const std::string& member, std::string text);

private:
    std::string DiscoveryText();
    RouteAnswer Claim(const RouteRequest& request);

    std::string m_batches = "[]";
    std::string m_lists = "[]";
    std::string m_conditions = "[]";
    std::string m_orbs = "[]";
    CityBuildings m_city;
    PlaceBuilding m_place;
    std::set<std::pair<int, int>> m_held;
};

}  // namespace fd::localserver
