#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

class CityAnswers;

// The repair of the sample city's broken buildings (the castle, the seaport, the ruins).
//
// POST "/v1/user/building-repair" (and its tutorial twin) with "id" = the building's map id repairs
// it at once and answers "{}"; the end of an upgrade timer (action 5) that ran for a building
// repairs it the same way (OnTimerEnded). A repair raises the building one level and gives it the
// kind and the requirements (open) of the catalogue's record of that level, and clears "lock" and
// "free_repair". A building whose type has no next level (a ruin's last level) is replaced, under
// its map id and on its cell, by the building its reward pool draws (the first reward of the pool
// entry for its type and level that the player's level opens, the heaviest of them, the first of
// equals: with a pool of one entry the client draws the same), so that the map answers show it;
// without a draw, or with one the catalogue lacks, it leaves its map as the client's ruin does.
// An "id" that is no number is refused with 400 and changes
// nothing; a building that stands on no map of the sample city is left to the building answers.
// Deterministic; not thread-safe (the server calls it under its lock).
class RepairAnswers {
public:
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
        // The reward pools served ("/v1/game/building/reward"), a JSON array text.
        std::function<std::string()> pools;
        // The player's level, which the pool entries' level ranges are read against.
        std::function<int()> playerLevel;
    };

    // Registers Handle among the routes; before the building answers, which answer every repair
    // with "{}".
    void Register(Routes& routes, CityAnswers& city, Sources sources);

    // The answer of a request, or none when it is not one of these paths.
    std::optional<RouteAnswer> Handle(const RouteRequest& request);
    // A timer of `action` ended for map object `mapId`: an upgrade timer repairs it.
    void OnTimerEnded(int action, int mapId);

private:
    // Repairs building `mapId`; false when it stands on no map.
    bool Repair(int mapId);
    // Puts the building the pool of `record`'s type and level draws in place of building `mapId`;
    // false (nothing changed) without a draw the catalogue knows.
    bool ReplaceByDraw(int mapId, const nlohmann::json& record, const nlohmann::json& catalogue);

    CityAnswers* m_city = nullptr;
    Sources m_sources;
};

}  // namespace fd::localserver
