#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The seaport of the player: the ship balance of "ship.json" ("ships", answered by GET
// "/v1/game/ship") and each ship's last order (its "last_orders" to start with, answered by GET
// "/v1/user/ship" as [{"ship_id", "index"}...]).
//
// POST "/v1/user/ship/send" with "ship_order_id", "item_collection" (the buildings handed over by
// cell: "x", "y", "bss_id", "building_id"; each must stand there, or the request is refused with
// 409 and nothing changes) and "reward" (the reward buildings the client placed): takes the
// buildings off the map, credits the order's coin and gem rewards, places the "reward" buildings
// with new map ids, answered as a JSON array of {"model": <map record>} in the reverse order of
// "reward", records the order as its ship's last and starts the ship's cooldown (action 6 of
// "timers.json" for the ship's id). POST "/v1/user/ship/skip" with "ship_order_id" records the
// order as its ship's last, counts the skip and starts the skip timer (action 7). An unknown order
// is refused with 404, parameters that are no numbers or no JSON with 400. Deterministic; not
// thread-safe (the server calls it under its lock).
class ShipAnswers {
public:
    struct Sources {
        // The map id of the building of that type at the cell of that sector; none when none stands.
        std::function<std::optional<int>(int sector, int typeId, int x, int y)> findBuildingAt;
        // Takes a building of the city off its map.
        std::function<void(int mapId)> removeBuilding;
        // Puts a reward building on the map: its record as the map answers carry it.
        std::function<std::string(int typeId, int level, int x, int y, int sector)> place;
        // Starts the timer of that configuration kind (6 or 7) for the ship.
        std::function<void(int action, int shipId)> startTimer;
    };

    // Reads "ship.json" of `dir`; false with `error` when it cannot be read.
    bool Load(const std::string& dir, std::string& error);
    // `profile` is the "/v1/user" answer the rewards are credited to; it outlives the routes.
    void Register(Routes& routes, std::string& profile, Sources sources);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // The skips of the order so far.
    int SkipsOf(int orderId) const;

private:
    RouteAnswer Send(const RouteRequest& request);
    RouteAnswer Skip(const RouteRequest& request);
    std::string LastOrdersText() const;

    std::string* m_profile = nullptr;
    Sources m_sources;
    std::string m_ships = "[]";
    std::map<int, int> m_lastIndex;  // ship id -> index of its last order
    std::map<int, int> m_skips;      // order id -> skips
};

}  // namespace fd::localserver
