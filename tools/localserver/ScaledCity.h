#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace fd::localserver {

// The sample city grown by a whole factor, for tests and benchmarks of a city of any size: each
// sector map keeps its own objects where they are and gets `factor - 1` more copies of them, the
// same types, kinds, levels and timers, laid out of the way of what the sample places (its map,
// its locked sectors and cliffs all lie in the sample's own width and height) on a larger map.
//
// A copy is one block of the map: the sample's objects packed by their footprints, shelf by shelf,
// so copies never overlap. Blocks fill the map row by row, skipping those that touch the sample's
// own rectangle; the map grows square from the sample's larger side until every block fits. A copy gets its
// own map id (kCopyIdBase + copy × 1000 + the sample id, apart from the sample's ids, which stay below 1000,
// and from the ids that constructions take, counted from 1001), the next copy number of its type
// ("instance_index") when the sample gives one, and no locked sector (the copies lie outside every locked
// sector).
class ScaledCity {
public:
    // Factors past this would not fit the map the client takes.
    static constexpr int kMaxFactor = 1000;
    // The largest width or height of a sector map the client accepts.
    static constexpr int kMaxMapSide = 512;
    static constexpr int kCopyIdBase = 1'000'000;

    // The footprint ("dimensions") of each building type and level, from the building catalogue's
    // JSON ({"buildings": [...]}); types it does not list take one cell.
    explicit ScaledCity(std::string_view catalogueJson);

    // The map of one sector (the "/v1/user/map" answer: "map_size", "map_buildings") grown by
    // `factor`; the text itself for 1. None, with `error`, when the text is no such map, the factor
    // is not in 1..kMaxFactor or the grown map would be wider or taller than kMaxMapSide.
    // `copyNumbers`, when given, learns the highest copy number ("instance_index") of each type on
    // the grown map.
    std::optional<std::string> Scale(std::string_view mapJson, int factor, std::string& error,
                                     std::map<int, int>* copyNumbers = nullptr) const;

    // The building instance unlocks ("/v1/game/building-instances-unlock": per type, one list of
    // level rows per copy) with rows for every copy number up to `copyNumbers[type]`: a further
    // copy takes the rows of the type's first copy, so the copies of a grown city open as the
    // sample's first does. Types without rows stay without (no limit). None, with `error`, when the
    // text is no such list.
    static std::optional<std::string> ExtendInstanceUnlocks(std::string_view unlocksJson,
                                                            const std::map<int, int>& copyNumbers,
                                                            std::string& error);

private:
    std::pair<int, int> Footprint(int typeId, int level) const;

    std::map<std::pair<int, int>, std::pair<int, int>> m_footprints;  // (type, level) -> (x, y)
};

}  // namespace fd::localserver
