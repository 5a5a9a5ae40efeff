#pragma once

#include <optional>
#include <set>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The locked sectors' chests and the house upgrade records.
//
// GET "/v1/user/locked-sector/chest/<id>" takes the chest away: answered "{}", the id kept among
// the removed chests (a second removal of the same chest answers the same). GET
// "/v1/game/building/upgrades" answers the list of "house-upgrades.json" as it stands. A chest id
// that is no number is refused with 400. Deterministic; not thread-safe (the server calls it under
// its lock).
class MapContentAnswers {
public:
    // Reads "house-upgrades.json" of `dir`; false with `error` when it cannot be read or is no list.
    bool Load(const std::string& dir, std::string& error);
    void Register(Routes& routes);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    const std::set<int>& RemovedChests() const { return m_removedChests; }

private:
    std::string m_houseUpgrades = "[]";
    std::set<int> m_removedChests;
};

}  // namespace fd::localserver
