#pragma once

#include <functional>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The use requests of deliveries: PUT "/v1/user/building/<used object's map id>" with "action" "use",
// "target_type" and "target_id" (the target, with its sign):
// - "1": a deposit into the locked sector "target_id": the provider's "deposit_value" (its record's,
//   else its catalogue entry's) is added to the sector's paid deposit;
// - "2": a building delivered to the consumer "target_id": the consumer's first open requirement
//   ("requirements": "building_id", "building_level", "status" 0) of the building's type and level
//   gets "status" 1;
// - "3": a deposit into the dwelling "target_id": its "deposit_actual_amount" grows by the provider's
//   deposit value, at most to its "deposit_total_amount" (its record's, else its catalogue entry's);
// - "4": a building put into the slot "requirement_id" of the platform "target_id"
//   ("platform_requirements": "id", "status", "source_building_id"): the slot gets "status" 1 and the
//   building's map id, and the slot's "reward" (a list of worths) is credited to the player.
// The used object (any building of the city: of a sample map, or built or placed through the
// server; or debris of the debris answers) is taken off its map for 1 to 3; for 4 it stays in the
// map answer as part of the platform, so that a restart takes it in again. Each answers "{}". A
// target or used object that stands nowhere answers 404, a parameter that is no number 400, a
// requirement or slot that is not open (or a deposit nobody needs) 409, and so does a target whose
// record cannot keep the delivery; each changes nothing. Deterministic; not thread-safe (the server
// calls it under its lock).
class DepositAnswers {
public:
    // What the answers read and change of the server's other families.
    struct Sources {
        // The "/v1/game/building" answer.
        std::function<std::string()> catalogue;
        // The record of any building of the city, as JSON text with its sector in
        // "business_sector_id"; none when it stands nowhere.
        std::function<std::optional<std::string>(int mapId)> findBuilding;
        std::function<bool(int mapId)> removeBuilding;
        // Sets a member of a map's building to a JSON value; false when it stands nowhere.
        std::function<bool(int mapId, const std::string& key, const std::string& valueJson)> setMember;
        // The debris of the debris answers, found and taken off as the buildings are.
        std::function<std::optional<std::string>(int mapId)> findDebris;
        std::function<bool(int mapId)> removeDebris;
        // Adds to a locked sector's paid deposit; false when there is no such sector.
        std::function<bool(int sectorId, int amount)> addLockedSectorDeposit;
        // Credits a list of worths (JSON text) to the player's wallet.
        std::function<void(const std::string& worthsJson)> credit;
    };

    // Registers Handle among the routes.
    void Register(Routes& routes, Sources sources);

    // The answer of a request, or none when it is not a use request of these target types.
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

private:
    Sources m_sources;
};

}  // namespace fd::localserver
