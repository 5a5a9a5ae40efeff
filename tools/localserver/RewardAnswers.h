#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "localserver/Routes.h"

namespace fd::localserver {

class BuildingAnswers;
class CityAnswers;

// The buildings' random reward pools and the claim of a claimable map object's rewards.
//
// GET "/v1/game/building/reward" answers the pools file ("building_rewards.json" of the data
// folder) as it stands. POST "/v1/user/building/claim" ("building_id" = the claimable object's map
// id, "x", "y", "building_level", "bss_id", "reward" = a JSON array of used rewards) places one
// building per used reward whose "claimed" is 1, of its "building_id" and "building_level" at its
// cell and sector, with a new map id of the building answers' count, and answers them as a JSON
// array of {"model": <map record>}. The object's used rewards are kept on it in the city's maps
// ("used_rewards"), so the map answers carry them; once none is left "claimed" 0 the object is
// taken off its map, or off the debris answers for debris that stands on no map (which keeps no
// records while some are left). A claimed record that names no building grants the wallet, once
// per "reward_id", the currencies of the object type's pool entry of that id.
// A claim whose rewards are no JSON array, or that names a building type the catalogue lacks, is
// refused (400, 409) and changes nothing. Deterministic; not thread-safe (the server calls it under
// its lock).
class RewardAnswers {
public:
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
        // Adds a JSON array of worths ({"type", "amount"}) to the player's wallet.
        std::function<void(const std::string&)> grant;
        // Told of each building a claim places (its type id and level): the player gains its
        // placing experience, as the client counts it when the building lands.
        std::function<void(int typeId, int level)> placed;
    };

    // Reads "building_rewards.json" from `dir`; false with `error` when it is missing or no JSON
    // array.
    bool Load(const std::string& dir, std::string& error);
    // Registers Handle among the routes.
    void Register(Routes& routes, BuildingAnswers& buildings, CityAnswers& city, Sources sources);

    // The answer of a request, or none when it is not one of these paths.
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // The pools served now (a JSON array text); a test may replace them.
    const std::string& Pools() const { return m_pools; }
    void Pools(std::string text) { m_pools = std::move(text); }

private:
    RouteAnswer Claim(const RouteRequest& request);
    // The currencies of the pool entry `entryId` of the building type `typeId` (a JSON array).
    std::string EntryCurrencies(int typeId, int entryId) const;

    std::string m_pools = "[]";
    BuildingAnswers* m_buildings = nullptr;
    CityAnswers* m_city = nullptr;
    Sources m_sources;
};

}  // namespace fd::localserver
