#pragma once

#include <functional>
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
// "free_repair"; a building whose type has no next level (a ruin's last level, whose reward the
// client draws) leaves its map. An "id" that is no number is refused with 400 and changes
// nothing; a building that stands on no map of the sample city is left to the building answers.
// Deterministic; not thread-safe (the server calls it under its lock).
class RepairAnswers {
public:
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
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

    CityAnswers* m_city = nullptr;
    Sources m_sources;
};

}  // namespace fd::localserver
