#pragma once

#include <functional>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

class BuildingAnswers;

// The splits of a building into two of the level below.
//
// PUT "/v1/user/building/<map id>" with "action" "split", "source_x", "source_y" (the building's
// cell), "points" (a JSON list of two cells {"x", "y"}, where the new buildings go) and "bss_id"
// finds the building among the city's (the sample maps' or one built through this server), in that
// sector; its catalogue entry must carry a "split_config" with a price and the catalogue the level
// below. The first price entry the wallet holds is charged, the building leaves the map and two of
// the level below stand at the points with new map ids, answered as a JSON array of {"model": <map
// record>}; when the split building has a copy number ("instance_index"), the first new one takes
// it and the second the next. A building that stands nowhere is refused with 404; one of level 1, of another
// sector, without a split configuration or a level below, points that are not two cells, or a price the
// wallet cannot pay, with 409; parameters that are no numbers or no cell list, with 400. Nothing
// changes on a refusal. Deterministic; not thread-safe (the server calls it under its lock).
class SplitAnswers {
public:
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
        // The record of a building of the city as JSON text, with its sector in
        // "business_sector_id"; none when it stands nowhere.
        std::function<std::optional<std::string>(int mapId)> findBuilding;
        // Takes a building of the city off its map.
        std::function<void(int mapId)> removeBuilding;
    };

    // `profile` is the "/v1/user" answer the price is charged to; it outlives the routes.
    void Register(Routes& routes, BuildingAnswers& buildings, std::string& profile, Sources sources);
    // The answer of a request, or none when it is no split.
    std::optional<RouteAnswer> Handle(const RouteRequest& request);
    // The next split is refused with 500 and `message`, and changes nothing.
    void RefuseNextSplit(std::string message) { m_refusal = std::move(message); }

private:
    RouteAnswer Split(int mapId, const RouteRequest& request);

    BuildingAnswers* m_buildings = nullptr;
    std::string* m_profile = nullptr;
    Sources m_sources;
    std::optional<std::string> m_refusal;
};

}  // namespace fd::localserver
