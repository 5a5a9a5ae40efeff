#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The gift bubbles ("droplets") of "droplets.json" ({"catalogue": [...], "droplets": [...]}, each a
// list of bubbles as the game reads them: "id", "bss_id", "art_id", "buildings" ({"building_id",
// "building_level", "bss_id"}), "live_time", "bubble_state", "buy_price"). GET "/v1/game/droplet"
// answers the catalogue, GET "/v1/user/droplet" the player's bubbles. POST
// "/v1/user/droplet/add-item" ("buildings": a JSON list of "building_id", "level", "bss_id") makes
// a new free bubble of those gifts and answers it; POST "/v1/user/droplet/use-item" ("building_id",
// "level", "bss_id", "x", "y", "droplet_id", "with_xp") takes that gift off the bubble (a bubble
// left without gifts goes), builds it at the cell with a new map id and answers {"id": map id}; the
// first gift used of a bubble for sale ("bubble_state" 0) charges the wallet the price the game
// took for it (soft 100, whatever "buy_price" says) and makes the bubble a free one. A
// request naming no bubble or gift it holds, or a malformed one, is refused (400). Not thread-safe
// (the server calls it under its lock).
class DropletAnswers {
public:
    // Places a building (type, level, x, y, sector) and answers its new map id.
    using PlaceBuilding = std::function<int(int typeId, int level, int x, int y, int sector)>;
    // Takes a price object ("cost_soft", ...) from the wallet.
    using ChargePrice = std::function<void(const nlohmann::json& price)>;
    // What the game charges for a bubble for sale, from its own wallet.
    static constexpr int kSaleSoftPrice = 100;

    void Register(Routes& routes, PlaceBuilding place, ChargePrice charge);
    // Reads "droplets.json" of `dir`; false with `error` set when it is missing or malformed.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    const nlohmann::json& Droplets() const { return m_droplets; }

private:
    RouteAnswer AddItem(const RouteRequest& request);
    RouteAnswer UseItem(const RouteRequest& request);

    nlohmann::json m_catalogue = nlohmann::json::array();
    nlohmann::json m_droplets = nlohmann::json::array();
    int m_nextId = 1000;
    PlaceBuilding m_place;
    ChargePrice m_charge;
};

}  // namespace fd::localserver
