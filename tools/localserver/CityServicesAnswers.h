#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localserver/Routes.h"

namespace fd::localserver {

// The city's services, kept on the server's clock:
// - GET "/v1/game/status-effect": the status effect catalogue of "status-effects.json" ("catalogue").
// - GET "/v1/user/status-effects": the active effects ("active": "id", "status_effect_id" and
//   "lasts", the seconds from the first ask of the list); each answers "finish_at" = that first ask
//   plus "lasts", and is no longer listed once the clock has reached it.
// - GET "/v1/user/gift": the gifts of "gifts.json" not claimed yet; PUT "/v1/user/gift/<gift id>"
//   claims one, crediting its "quelt_coins" to the profile and answering "{}" (404 for a gift that
//   is not listed, claimed before included).
// - GET "/v1/user/taxes": the city hall's record of "taxes.json", its "current" grown by "perSec"
//   a second (whole coins) since the first ask, for at most "left_cityhall_time" seconds, which
//   shrinks as they pass. PUT "/v1/user/taxes/1" collects: the coins go to the profile's
//   "quelt_coins", accrual starts again from 0 for "max_cityhall" seconds, and the answer is
//   {"coins", "city_taxes"}.
// - GET "/v1/user/status-effects/production": the production runs still going, per building
//   ("map_building_id", "production": "id" the run, "slot_id", "time_left").
// Deterministic; not thread-safe (the server calls it under its lock).
class CityServicesAnswers {
public:
    // One production run going on, as the production answers keep it.
    struct RunningSlot {
        int mapId = 0;
        int runId = 0;
        int slotId = 0;
        std::int64_t end = 0;
    };
    // What the answers read of the rest of the server, each called under its lock.
    struct Sources {
        // The server clock in seconds.
        std::function<std::int64_t()> now;
        // The production runs now kept.
        std::function<std::vector<RunningSlot>()> runs;
    };

    // Reads "status-effects.json", "gifts.json" and "taxes.json" of `dataDir`; false with `error`
    // set when one is missing or not of its shape.
    bool Load(const std::string& dataDir, std::string& error);

    // Registers Handle among the routes; `profile` is the server's "/v1/user" answer, which the
    // claims and collections credit.
    void Register(Routes& routes, std::string& profile, Sources sources);

    // The answer of a request, or none when it is not one of these paths.
    std::optional<RouteAnswer> Handle(const RouteRequest& request, std::string& profile);

private:
    std::string ActiveEffects();
    std::string TaxesRecord();
    void SettleTaxes();
    RouteAnswer Claim(int giftId, std::string& profile);
    RouteAnswer Collect(std::string& profile);
    std::string RunningProduction() const;

    Sources m_sources;
    std::string m_catalogue = "[]";
    std::string m_active = "[]";
    std::optional<std::int64_t> m_effectsStart;
    std::string m_gifts = "[]";
    std::string m_taxes = "{}";
    // The accrual: the coins at its start, the second it started (none before the first ask) and
    // the seconds it runs for.
    std::optional<std::int64_t> m_taxesStart;
    double m_taxesBase = 0.0;
    double m_taxesLeft = 0.0;
};

}  // namespace fd::localserver
