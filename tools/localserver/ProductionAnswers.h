#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The production slots of the factories, mines and animal buildings, kept on the server's clock:
// POST "/v1/factory/production" ("building_id" = map id, "slot_id", "product_id") starts a run of
// the building type's recipe for that product, taking its inputs ("incoming_goods") from the
// stored profile's "user_products" (a mine takes none; a run whose inputs are short is refused with
// 409 and nothing changes) and answers {"id", "time_left"}: a factory's run waits behind the
// building's runs still going, a mine's runs side by side. GET "/v1/factory/production" ("id")
// answers {"time_left"} on the clock. PUT "/v1/factory/warehouse/<run id>" ships a finished run,
// crediting its product and the product's "exp_up" (409 for a run still going). GET
// "/v1/factory/production-skip/extra/<map id>" ("slot", "id") ends the slot's run at once,
// credits it as a shipment and charges one premium coin per started minute left, answering
// {"skip_price", "skip": 0} (409 without enough premium coins). PUT "/v1/user/product/<map id>"
// unlocks the building's next slot at its price of "factory-slots.json", charged to
// "premium_coins", and answers the count of unlocked slots (409 when none is left or the coins are
// short). Unknown runs and buildings answer 404. Deterministic; not thread-safe (the server calls
// it under its lock).
// A producing building on the stored maps: its type, its unlocked slots and its level (whose
// catalogue entry names its recipes).
struct PlacedProducer {
    int type = 0;
    int slotsAvailable = 0;
    int level = 1;
};

class ProductionAnswers {
public:
    // What the answers read of the rest of the server, each called under its lock.
    struct Sources {
        // The server clock in seconds.
        std::function<std::int64_t()> now;
        // The "/v1/game/building" and "/v1/game/product" answers and "factory-slots.json".
        std::function<std::string()> buildings;
        std::function<std::string()> products;
        std::function<std::string()> factorySlots;
        // The building type, the "slots_available" and the level of a map id on the stored maps;
        // none when no map holds it.
        std::function<std::optional<PlacedProducer>(int mapId)> placed;
    };

    // One run of a slot.
    struct Run {
        int mapId = 0;
        int slotId = 0;
        int product = 0;
        int amount = 0;
        std::int64_t end = 0;
    };

    // Registers the handlers; `profile` is the server's "/v1/user" answer, which the answers
    // charge and credit, and `afterAnswer` runs after each answer that credited experience.
    void Register(Routes& routes, std::string& profile, Sources sources, std::function<void()> afterAnswer);

    // The answer of a request, or none when it is not one of these paths.
    std::optional<RouteAnswer> Handle(const RouteRequest& request, std::string& profile);

    // The runs now kept, by run id.
    const std::map<int, Run>& Runs() const { return m_runs; }

private:
    std::optional<RouteAnswer> Start(const RouteRequest& request, std::string& profile);
    std::optional<RouteAnswer> Verify(const RouteRequest& request) const;
    std::optional<RouteAnswer> Ship(int runId, std::string& profile);
    std::optional<RouteAnswer> Skip(int mapId, const RouteRequest& request, std::string& profile);
    std::optional<RouteAnswer> Unlock(int mapId, std::string& profile);
    // Credits a run's product and its experience to `profile`.
    void Credit(const Run& run, std::string& profile) const;

    Sources m_sources;
    std::function<void()> m_afterAnswer;
    std::map<int, Run> m_runs;
    std::map<int, int> m_unlocked;  // map id -> unlocked slots, once one was unlocked here
    int m_nextRunId = 7001;
};

}  // namespace fd::localserver
