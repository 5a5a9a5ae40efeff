#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

// The answers of the building paths ("/v1/user/building...", their "/v1/tutorial/" twins) and of
// the player's swaps ("/v1/user/swap", answered with none applied, and "/v1/user/swap/release"), of
// the purchase confirmations ("/v1/purchase/offer/buy/<id>", "/v1/event/buy"). Keeps the buildings
// placed since the start (map id, type, kind, level, cell, sector): constructions get new map ids
// counting up from 1001, above every id of the sample city. Deterministic; not thread-safe (the
// server calls it under its lock).
class BuildingAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    static constexpr int kFirstMapId = 1001;
    // The construction skip's price in hard currency: the construction bar's speed-up is free, and
    // the answer names what was charged, so the client takes nothing either.
    static constexpr int kSkipPrice = 0;

    // The answer of `method` on `path`, or none when the path is not one of these.
    std::optional<Answer> Handle(std::string_view method, std::string_view path,
                                 const Parameters& parameters);
    // Registers Handle among the routes; `built(typeId, level, sector, paid)` runs for each accepted
    // construction ("/v1/user/building", "/v1/tutorial/building") with the level the building
    // stands at, `paid` false for a free one ("is_free" 1) and a tutorial's, and answers the copy
    // number ("instance_index") the shop offered the building at (0: none), which its map record
    // then carries.
    void Register(Routes& routes, std::function<int(int typeId, int level, int sector, bool paid)> built);

    // The buildings of type `typeId` constructed through this server and still standing.
    int CountOf(int typeId) const;

    // The buildings constructed through this server and still standing, in map id order, as a JSON
    // list of the records a map answer carries ("building_map_id", "building_id",
    // "building_logic_type", "building_level", "building_position") with their
    // "business_sector_id".
    std::string ConstructedText() const;

    // Whether a building constructed through this server, other than `exceptId`, stands at (x, y).
    bool Occupied(int exceptId, int x, int y) const;
    // The answer of a move onto an occupied cell.
    static std::string OccupiedAnswer();

    // Whether `mapId` is a building constructed through this server.
    bool Knows(int mapId) const { return m_buildings.contains(mapId); }
    // The record of a building constructed through this server, as ConstructedText lists it (with
    // its "business_sector_id"); none when it is none of them or no longer stands.
    std::optional<std::string> FindConstructed(int mapId) const;
    // Takes a building constructed through this server off the map; false when it is none of them.
    bool Remove(int mapId) { return m_buildings.erase(mapId) != 0; }

    // Keeps a building put on the map by another answer family (a generator's claim) as a
    // construction: a new map id, the record a map answer carries ("model" of a building answer).
    int Place(int typeId, int kind, int level, int x, int y, int sector, int instance = 0);
    std::string RecordText(int mapId) const;

    // Raises a building constructed through this server by one level (the end of its merge
    // timer); false when it is none of them.
    bool RaiseLevel(int mapId);

    // A new map id of the count the constructions take theirs from.
    int TakeMapId() { return m_nextMapId++; }

    // The buildings that swaps released from locked sectors ("/v1/user/swap/release", "vail").
    int ReleasedBuildings() const { return m_releasedBuildings; }

    // The unlock conditions ("/v1/user/building/unlock-conditions") are answered from the
    // catalogue `catalogue` gives ("/v1/game/building"), read at each request; without it, "{}".
    void UnlockConditionsFrom(std::function<std::string()> catalogue) { m_catalogue = std::move(catalogue); }
    // The states of the catalogue's unlock conditions: one list per level that has condition
    // groups, under keys counting from 1 in catalogue order, each condition of its groups with
    // "building_id" (as text), "level", "condition_id", "condition_type", "params" and "status" 0
    // (the server keeps no progress of them, so none is achieved). "{}" for a text that is no
    // catalogue.
    static std::string UnlockConditionsAnswer(std::string_view catalogueText);

    // The next purchase confirmation answers {"status": "failure", "message": message}.
    void RefuseNextPurchase(std::string message);

private:
    struct Building {
        int typeId = 0;
        int kind = 0;
        int level = 1;
        int x = 0;
        int y = 0;
        int sector = 0;
        int direction = 0;  // "direction", the last turn
        int instance = 0;   // "instance_index", the copy number; 0: none is answered
    };

    Answer Construct(const Parameters& parameters, bool tutorial);
    Answer Act(int mapId, const Parameters& parameters);
    // Moves `building` (kept or not) to the request's cell unless a kept one stands there.
    Answer Move(int mapId, Building& building, const Parameters& parameters);
    std::string SyncAnswer(int mapId) const;
    static std::string SyncAnswer(int mapId, const Building& building);

    std::map<int, Building> m_buildings;
    int m_nextMapId = kFirstMapId;
    std::optional<std::string> m_purchaseRefusal;
    std::function<std::string()> m_catalogue;
    int m_releasedBuildings = 0;
};

}  // namespace fd::localserver
