#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

class LayoutAnswers;

// The answers of the city paths, from the sample city of the data folder's "city" directory (see
// data/README.md): the sector and global maps ("/v1/user/map?type=N&player_id=P"), the locked
// sectors with their unlocking, batch unlocking, downgrade and tutorial unlocking, the city's
// rename, the adornments and terrain shop ("/v1/user/adornment", ".../shop"), the debris of each
// sector ("/v1/user/map/debris?type=N"), the mine partitions ("/v1/game/building/partitions"), the
// construction of roads and adornments ("/v1/user/road", "/v1/user/adornment/<type>" and their tutorial
// twins), which put them on the sector maps with new map ids, the adornment removal, the clouds and their
// opening, the developer cheats, the happiness
// ("/v1/user/building/option/0"), the building instance unlocks and the road removal
// ("/v1/user/road/extra/4"), and the layout editor ("/v1/user/layout...", see LayoutAnswers),
// whose applied layouts move the maps' buildings. Keeps which sectors are still locked and the
// city's name.
// Deterministic; not thread-safe (the server calls it under its lock).
class CityAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    // The player's one city and the happiness the server reports for it.
    static constexpr int kCityId = 1;
    static constexpr int kHappiness = 50;

    CityAnswers();
    ~CityAnswers();
    CityAnswers(const CityAnswers&) = delete;
    CityAnswers& operator=(const CityAnswers&) = delete;

    // Reads the sample city from `dir`; false with `error` when a file is missing or no JSON.
    bool Load(const std::string& dir, std::string& error);
    // Grows every sector map (not the global one) `factor` times (see ScaledCity), with the
    // footprints of the building catalogue `catalogueJson`; false with `error` when a map cannot
    // grow so. Called after Load, before serving.
    bool Scale(int factor, const std::string& catalogueJson, std::string& error);

    // The answer of `method` on `path`, or none when the path is not one of these.
    std::optional<Answer> Handle(std::string_view method, std::string_view path, const Parameters& parameters,
                                 const Headers& headers);
    // Registers Handle among the routes.
    void Register(Routes& routes);

    // Where new map ids come from (the building answers', so that roads and buildings share one
    // count); until set, a count of its own from 1001.
    void TakeMapIdsFrom(std::function<int()> nextMapId) { m_nextMapId = std::move(nextMapId); }
    // Where the building catalogue (the "/v1/game/building" answer's JSON text) comes from: a laid
    // road, tile or wall carries the art id the catalogue gives its type at level 0, as every
    // record of the maps does. Until set, or for a type the catalogue lacks, the type id.
    void TakeCatalogueFrom(std::function<std::string()> catalogue) { m_catalogue = std::move(catalogue); }
    // The profile (the "/v1/user" answer's JSON text) that pays the price ("cost") of a locked
    // sector bought with PUT "/v1/user/locked-sector/<id>": a sector the profile cannot pay stays
    // locked and is answered 409. Until set, sectors are bought for nothing.
    void ChargeSectorsTo(std::string& profile) { m_profile = &profile; }

    // A merge of the building "source_building_id" into `targetId` ("merge", "build_merge", "timer_merge",
    // "timer_build_merge"): both stand in the sector "bss_id" names, with equal type, art and level
    // ("build_merge" and "timer_build_merge" bring a new building from the shop, which stands
    // nowhere yet), and the catalogue (`catalogue`, the "/v1/game/building" answer) has the next
    // level. Every merge removes the source; the instant ones raise the target and charge the
    // next level's cost to `profile` (the "/v1/user" answer), the shop merges the shop price
    // (`shopPriceOf(type)`: a price object's JSON text, empty when the shop sells none), and the
    // instant ones credit the next level's "Merging" experience. The timed merges charge no
    // next-level cost and leave the target's level to its timer. Answers {"happiness", "model":
    // the target}; an impossible merge (or one the wallet cannot pay) 409 and nothing changes, a
    // source or sector that is no number 400.
    Answer Merge(int targetId, const std::string& action, const Parameters& parameters,
                 const std::string& catalogue, const std::function<std::string(int)>& shopPriceOf,
                 std::string& profile);

    // The copies of building type `typeId` that the instance unlocks open to a player of
    // `playerLevel` (the copies whose level-0 row asks at most that level); none when the unlocks
    // list no copy of the type, which then has no limit.
    std::optional<int> OpenCopies(int typeId, int playerLevel) const;
    // The buildings of type `typeId` on every map of the sample city as it stands now.
    int CountOf(int typeId) const;
    // The (type id, level) of every building on every map of the sample city as it stands now.
    std::vector<std::pair<int, int>> TypesAndLevels() const;

    // The record of building `mapId` on a map of the sample city as JSON text, with the map's
    // sector in "business_sector_id"; none when it stands nowhere.
    std::optional<std::string> FindBuilding(int mapId) const;
    // The map id of the building of type `typeId` standing at (x, y) on the map of `sector`; none
    // when none stands there.
    std::optional<int> FindBuildingAt(int sector, int typeId, int x, int y) const;
    // Takes building `mapId` off its map; false when it stands nowhere.
    bool RemoveBuilding(int mapId);
    // The record of the debris `mapId` of the debris answers as JSON text, with its sector in
    // "business_sector_id"; none when no sector lists it. Taking it off the list (RemoveDebris) keeps
    // it out of later debris answers; false when no sector lists it.
    std::optional<std::string> FindDebris(int mapId) const;
    bool RemoveDebris(int mapId);
    // Adds `amount` to the paid deposit ("deposit_actual_amount") of the locked sector `sectorId`;
    // false when no locked sector has that id.
    bool AddLockedSectorDeposit(int sectorId, int amount);
    // Stores the direction a building turned to ("direction"); false when it stands nowhere.
    bool SetDirection(int mapId, int direction);
    // Raises building `mapId` by one level (the end of its merge timer); false when it stands
    // nowhere.
    bool RaiseLevel(int mapId);
    // Sets the member `key` of building `mapId`'s record to the JSON `valueJson`; false when it
    // stands nowhere or `valueJson` is no JSON.
    bool SetBuildingMember(int mapId, const std::string& key, const std::string& valueJson);

    // The city's name as last renamed (the profile's until then).
    const std::string& CityName() const { return m_cityName; }
    // The mine partitions served ("partitions.json").
    const std::string& Partitions() const { return m_partitions; }

private:
    // Runs `change` on the stored record of building `mapId`; false when it stands nowhere.
    bool ChangeBuilding(int mapId, const std::function<void(nlohmann::json&)>& change);
    // Puts a run of `kind` pieces of `type` on the map of `sector` and answers their map ids; a
    // cell that holds that piece already keeps it.
    Answer LayRun(int sector, int type, int kind, const std::string& cells, bool road);
    // Takes the roads, walls and tiles off those cells of the sector's map (of `kind` only when it
    // is given); false when the sector has no map or the cells are no list.
    bool LiftRun(int sector, const std::string& cells, std::optional<int> kind);
    // "locked-sectors.json" without the sectors unlocked since, at the levels they have now.
    std::string LockedSectorsNow() const;
    Answer UnlockOne(int sectorId);
    // Takes the "cost" of locked sector `sectorId` from the profile; the shortage when it cannot.
    std::optional<std::string> PaySectorPrice(int sectorId);
    Answer UnlockBatch(const std::string& areas);

    std::map<int, std::string> m_maps;  // sector type -> the map's JSON text
    std::string m_lockedSectors;        // "locked-sectors.json"
    std::string m_clouds;
    std::string m_terrainShop;
    std::string m_instanceUnlocks;
    std::string m_adornments;        // "adornments.json"
    std::string m_debris;            // "debris.json": the debris answer of each sector, by sector number
    std::string m_partitions;        // "partitions.json"
    std::set<int> m_locked;          // the locked sector ids not yet unlocked
    std::map<int, int> m_levels;     // the level of each locked sector, lowered by its downgrades
    std::set<int> m_tutorialOpened;  // opened by a tutorial step, their ordinary unlock still to come
    std::set<int> m_openedClouds;    // the ids of the clouds the player opened
    std::string m_cityName = "Local town";
    std::unique_ptr<LayoutAnswers> m_layouts;
    std::function<int()> m_nextMapId = [next = 1001]() mutable { return next++; };
    std::function<std::string()> m_catalogue;
    std::string* m_profile = nullptr;  // not owned; may be null
};

}  // namespace fd::localserver
