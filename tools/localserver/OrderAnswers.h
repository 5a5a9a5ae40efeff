#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localserver/Routes.h"

namespace fd::localserver {

// The order desk of the player: the history of each slot of "orders.json" and the requests that
// change it.
//
// GET "/v1/user/orders" answers the history, one entry per report, send, claim or skip, in the
// order they came: "order_id", "order_index", "order_requirement_id", "order_reward_id", "status"
// (1 on show, 2 waiting for the claim, 3 completed, 4 skipped) and "total_count" (the slot's
// completed orders). POST "/v1/user/orders/send" with only "displayed_order" ({"OrderLoadModel":
// [...]}) adds an entry on show for each slot listed. With "order_id" it is a send or a claim:
// "item_collection" names the buildings handed over by cell ("x", "y", "bss_id", "building_id");
// each must stand there, or the request is refused with 409 and nothing changes. A send takes them
// off the map and starts the slot's order timer (action 9 of "timers.json" for the slot's id); a
// slot with cooldown After (1) is paid at once, any other waits for its claim (a request without
// buildings), which pays it. Paying credits the coin and gem rewards of the slot's reward
// "order_reward_id" and places the buildings of "reward" with new map ids, answered as a JSON
// array of {"model": <map record>} in the reverse order of "reward". POST "/v1/user/orders/skip"
// adds a skipped entry and starts the slot's skip timer (action 10). An unknown slot is refused
// with 404, parameters that are no numbers or no JSON with 400. Deterministic; not thread-safe
// (the server calls it under its lock).
class OrderAnswers {
public:
    struct Sources {
        // The "/v1/game/orders" answer.
        std::function<std::string()> slots;
        // The map id of the building of that type at the cell of that sector; none when none stands.
        std::function<std::optional<int>(int sector, int typeId, int x, int y)> findBuildingAt;
        // Takes a building of the city off its map.
        std::function<void(int mapId)> removeBuilding;
        // Puts a reward building on the map: its record as the map answers carry it.
        std::function<std::string(int typeId, int level, int x, int y, int sector)> place;
        // Starts the timer of that configuration kind (9 or 10) for the slot.
        std::function<void(int action, int slotId)> startTimer;
    };

    // `profile` is the "/v1/user" answer the rewards are credited to; it outlives the routes.
    void Register(Routes& routes, std::string& profile, Sources sources);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

private:
    struct Entry {
        int orderId = 0;
        int index = 0;
        int requirementId = 0;
        int rewardId = 0;
        int status = 0;
        int totalCount = 0;
    };

    RouteAnswer Send(const RouteRequest& request);
    RouteAnswer Skip(const RouteRequest& request);
    int TotalOf(int orderId) const;
    // Credits the coin and gem rewards of the slot's reward and places the "reward" buildings.
    RouteAnswer Pay(const std::string& slot, int rewardId, const std::string& rewardText);

    std::string* m_profile = nullptr;
    Sources m_sources;
    std::vector<Entry> m_history;
};

}  // namespace fd::localserver
