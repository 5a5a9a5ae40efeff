/*
 * Answers the requests about a sample city held in memory: its sector maps, locked sectors, roads,
 * adornments, clouds, debris and merges. Load fills the JSON texts and has to come first, because
 * many methods parse them without expecting an error; Scale may then enlarge the maps. Register
 * routes requests to Handle, which checks the parameters and calls the method for the path. A
 * change follows one pattern: parse the stored text, edit the JSON, write the text back. Later
 * answers and the Find and Count methods read the same texts and so see the change.
 */
#include "localserver/CityAnswers.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "localserver/AnswerHelpers.h"
#include "localserver/LayoutAnswers.h"
#include "localserver/Numbers.h"
#include "localserver/ScaledCity.h"
#include "localserver/UpgradePrice.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The sample city's files: the map of each sector type, then the other answers.
constexpr std::pair<int, const char*> kMapFiles[] = {
    {0, "global.json"}, {1, "town.json"}, {3, "industry.json"}, {5, "farm.json"}};

// The body repeats the HTTP status as "code" and "status".
CityAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

// The id that follows `prefix` in `path`, when `path` is `prefix` and a whole number.
std::optional<long long> IdAfter(std::string_view path, std::string_view prefix) {
    // The rest must be a whole number, which keeps nested paths apart: after
    // "/v1/user/locked-sector/", "12" gives 12 while "downgrade/12" gives none.
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    return Integer(path.substr(prefix.size()));
}

// The buildings of the sample city that lie hidden in the locked sector `sectorId`.
Json HiddenBuildings(const std::map<int, std::string>& maps, int sectorId) {
    // Searches the maps of every sector type, since a locked area is named by its own id and not
    // by the map it lies in.
    Json found = Json::array();
    for (const auto& [type, text] : maps) {
        const Json map = Json::parse(text);
        for (const Json& building : map.value("map_buildings", Json::array())) {
            // The id travels as text ("locked_sector_id": "2").
            const auto locked = building.find("locked_sector_id");
            if (locked != building.end() && locked->is_string() && *locked == std::to_string(sectorId)) {
                Json model = building;
                // The mark is taken off the copy that is answered; the stored map keeps it, so
                // asking again finds the same buildings.
                model.erase("locked_sector_id");
                found.push_back(std::move(model));
            }
        }
    }
    return found;
}

// The map object kinds of the road and of the adornment types of the sample catalogue.
constexpr int kRoadKind = 4;
constexpr std::pair<int, int> kAdornmentKinds[] = {{7, 38}, {8, 37}};

// Type 7 gives kind 38 and type 8 gives kind 37. For another type, laying is refused, while
// lifting leaves the map alone and still answers a count.
std::optional<int> AdornmentKind(long long type) {
    for (const auto& [adornment, kind] : kAdornmentKinds) {
        if (adornment == type) {
            return kind;
        }
    }
    return std::nullopt;
}

// Drops the members of a JSON list that `drop` answers true for.
template <typename Drop>
void EraseIf(Json& list, const Drop& drop) {
    // Members are moved into a new list in their old order. `drop` sees a member before it is
    // moved, and pointers or references into the old list are invalid afterwards.
    Json kept = Json::array();
    for (Json& member : list) {
        if (!drop(member)) {
            kept.push_back(std::move(member));
        }
    }
    list = std::move(kept);
}

// Which buildings of a sector map touch a road joined to the sector's entry road (a road of level
// 200): {"exit_main_road": [their map ids], "not_exit_main_road": [the other buildings' ids]}.
// Roads, walls and tiles are no buildings here. Each building keeps its connection
// ("exit_to_main_road"), so the sector map read after a restart says what the answer said.
Json MainRoadConnections(Json& city) {
    // A map without a building list is no error; it has no connected buildings and no others.
    if (!city.contains("map_buildings") || !city["map_buildings"].is_array()) {
        return Json{{"exit_main_road", Json::array()}, {"not_exit_main_road", Json::array()}};
    }
    Json& buildings = city["map_buildings"];
    // First pass: collects the road cells and takes the level 200 roads as the starting points of
    // the search below.
    std::set<std::pair<int, int>> roads;
    std::vector<std::pair<int, int>> queue;
    for (const Json& building : buildings) {
        if (!building.is_object() || building.value("building_logic_type", 0) != kRoadKind) {
            continue;
        }
        const Json position = building.value("building_position", Json::object());
        const std::pair<int, int> cell{position.value("x", 0), position.value("y", 0)};
        roads.insert(cell);
        if (building.value("building_level", 0) == 200) {
            queue.push_back(cell);
        }
    }
    std::set<std::pair<int, int>> joined(queue.begin(), queue.end());
    // Spreads from the entry roads over neighbouring road cells. With an entry at (0,0) and roads
    // at (1,0), (2,0) and (4,0), the first three are joined and (4,0) is not, because (3,0) holds
    // no road.
    while (!queue.empty()) {
        const auto [x, y] = queue.back();
        queue.pop_back();
        for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
            const std::pair<int, int> next{x + dx, y + dy};
            // The insertion succeeds once per cell, so a cell is queued once and a ring of roads
            // does not keep the loop going.
            if (roads.contains(next) && joined.insert(next).second) {
                queue.push_back(next);
            }
        }
    }
    Json exits = Json::array();
    Json others = Json::array();
    for (Json& building : buildings) {
        if (!building.is_object()) {
            continue;
        }
        const int kind = building.value("building_logic_type", 0);
        // Pieces of these kinds and buildings still marked with a locked sector appear in neither
        // list and get no connection flag.
        if (kind == kRoadKind || kind == 37 || kind == 38 ||
            !building.value("locked_sector_id", std::string()).empty()) {
            continue;
        }
        const Json position = building.value("building_position", Json::object());
        const Json size = building.value("dimensions", Json{{"x", 1}, {"y", 1}});
        const int left = position.value("x", 0);
        const int bottom = position.value("y", 0);
        // A size of zero or less counts as one cell, so the ring around the building exists in any
        // case.
        const int width = std::max(1, size.value("x", 1));
        const int height = std::max(1, size.value("y", 1));
        bool touches = false;
        // Walks the building's rectangle widened by one cell and stops at the first joined road.
        // For a 2 by 1 building at (5,5) it covers x 4 to 7 and y 4 to 6: a road at (4,5) touches
        // a side and counts, one at (4,4) meets just the corner and does not.
        for (int x = left - 1; x <= left + width && !touches; ++x) {
            for (int y = bottom - 1; y <= bottom + height && !touches; ++y) {
                const bool inside = x >= left && x < left + width && y >= bottom && y < bottom + height;
                const bool corner =
                    (x == left - 1 || x == left + width) && (y == bottom - 1 || y == bottom + height);
                touches = !inside && !corner && joined.contains({x, y});
            }
        }
        (touches ? exits : others).push_back(building.value("building_map_id", 0));
        // Written into the caller's JSON, so the caller must dump the map after this function to
        // keep the flag.
        building["exit_to_main_road"] = touches;
    }
    return Json{{"exit_main_road", exits}, {"not_exit_main_road", others}};
}

// The whole-number cells of a JSON list of {"x", "y"}; none when it is no such list.
std::optional<std::vector<std::pair<int, int>>> Cells(const std::string& text) {
    const Json cells = Json::parse(text, nullptr, false);
    if (!cells.is_array()) {
        return std::nullopt;
    }
    std::vector<std::pair<int, int>> read;
    for (const Json& cell : cells) {
        // A number with a zero fraction is accepted: 3.0 gives 3, while 3.5 and the text "3" give
        // none.
        const auto whole = [&cell](const char* name) -> std::optional<int> {
            if (!cell.is_object() || !cell.contains(name) || !cell[name].is_number()) {
                return std::nullopt;
            }
            const double value = cell[name].get<double>();
            return value == static_cast<int>(value) ? std::optional<int>(static_cast<int>(value))
                                                    : std::nullopt;
        };
        const std::optional<int> x = whole("x");
        const std::optional<int> y = whole("y");
        if (!x || !y) {
            // One bad cell rejects the whole list, so a run of cells is either applied completely
            // or not at all. An empty list is valid and gives no cells.
            return std::nullopt;
        }
        read.emplace_back(*x, *y);
    }
    return read;
}

// A record without "art_id" uses its building type as its art. Merge compares buildings by this,
// so such a record matches one that names the same number outright.
int ArtOf(const Json& building) {
    return building.value("art_id", building.value("building_id", 0));
}

}  // namespace

CityAnswers::CityAnswers() : m_layouts(std::make_unique<LayoutAnswers>()) {}

CityAnswers::~CityAnswers() = default;

// Stops at the first file that is missing or not valid JSON and names it in `error`. Just the
// syntax is checked here, not the members the methods look for.
bool CityAnswers::Load(const std::string& dir, std::string& error) {
    const auto read = [&](const char* name, std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dir) / name;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
        // The stream is in a failed state when the file could not be opened. An empty file opens
        // well but is rejected as JSON.
        if (!in || !Json::accept(text)) {
            error = "cannot read " + file.string() + " as JSON";
            return false;
        }
        return true;
    };
    for (const auto& [type, name] : kMapFiles) {
        if (!read(name, m_maps[type])) {
            return false;
        }
    }
    if (!read("locked-sectors.json", m_lockedSectors) || !read("clouds.json", m_clouds) ||
        !read("terrain-shop.json", m_terrainShop) || !read("instance-unlocks.json", m_instanceUnlocks) ||
        !read("adornments.json", m_adornments) || !read("debris.json", m_debris) ||
        !read("partitions.json", m_partitions)) {
        return false;
    }
    // Earlier progress is dropped, so after loading, the sectors listed in the file are locked
    // again at the file's levels and no cloud is open.
    m_locked.clear();
    m_tutorialOpened.clear();
    m_levels.clear();
    m_openedClouds.clear();
    for (const Json& entry : Json::parse(m_lockedSectors).value("locked_sectors", Json::array())) {
        const int id = entry.at("map_sub_sector").value("id", 0);
        m_locked.insert(id);
        m_levels[id] = entry.value("level", 0);
    }
    return m_layouts->Load(dir, kHappiness, error);
}

// Replaces the sector maps with enlarged ones and then extends the unlock list. The same
// copyNumbers goes through the scaling of the sectors one after another and into
// ExtendInstanceUnlocks, so the order of the two steps matters. After a failure, the sectors
// handled before the failing one already hold their new text.
bool CityAnswers::Scale(int factor, const std::string& catalogueJson, std::string& error) {
    const ScaledCity scaled(catalogueJson);
    std::map<int, int> copyNumbers;
    for (auto& [type, text] : m_maps) {
        if (type == 0) {
            continue;  // the global map is the city's, not a sector's
        }
        std::optional<std::string> grown = scaled.Scale(text, factor, error, &copyNumbers);
        if (!grown) {
            error = "sector " + std::to_string(type) + ": " + error;
            return false;
        }
        text = std::move(*grown);
    }
    // The result is kept apart from m_instanceUnlocks until it is known to exist, so a failure
    // here leaves the unlock list as it was.
    std::optional<std::string> unlocks =
        ScaledCity::ExtendInstanceUnlocks(m_instanceUnlocks, copyNumbers, error);
    if (!unlocks) {
        return false;
    }
    m_instanceUnlocks = std::move(*unlocks);
    return true;
}

// Tries the paths from top to bottom. A path with an unexpected method is not refused on the spot
// but falls through to the later checks and, if none fits, to an empty result.
std::optional<CityAnswers::Answer> CityAnswers::Handle(std::string_view method, std::string_view path,
                                                       const Parameters& parameters, const Headers& headers) {
    const bool isGet = method == "GET" || method == "HEAD";
    // Gives none when the header holds no number, which the branches below treat like a missing
    // header.
    const auto cityHeader = [&headers]() { return Integer(FindHeader(headers, "city-id")); };
    // The layouts get to look at each request first and are handed the maps; the branches below
    // see what the layouts leave unanswered.
    if (std::optional<LayoutAnswers::Answer> layout = m_layouts->Handle(method, path, parameters, m_maps)) {
        return Answer{layout->status, std::move(layout->text)};
    }

    if (path == "/v1/user/map" && isGet) {
        const std::optional<long long> type = Integer(Param(parameters, "type"));
        // "player_id" has to be a number but does not influence which map is answered.
        if (!type || !Integer(Param(parameters, "player_id"))) {
            return Refused(400, "\"type\" and \"player_id\" must be numbers");
        }
        const auto map = m_maps.find(static_cast<int>(*type));
        if (map == m_maps.end()) {
            return Refused(404, "no map of sector " + std::to_string(*type));
        }
        return Answer{200, map->second};
    }
    if (path == "/v1/user/locked-sector/batch" && method == "POST") {
        if (!cityHeader()) {
            return Refused(400, "header \"city-id\" missing");
        }
        return UnlockBatch(Param(parameters, "areas"));
    }
    // The level stops at 0, and a sector without a level is answered 200 all the same. The new
    // level shows in the next list of locked sectors, since LockedSectorsNow reads m_levels: a
    // sector of level 2 is then listed with 1.
    if (const auto id = IdAfter(path, "/v1/user/locked-sector/downgrade/"); id && method == "PUT") {
        // A multi-level sector peeled by one level starts the next time one level lower.
        if (const auto level = m_levels.find(static_cast<int>(*id));
            level != m_levels.end() && level->second > 0) {
            --level->second;
        }
        return Answer{200, "{}"};
    }
    // The number means different things by method: for a GET it is a city, and a city other than
    // kCityId gets an empty list; for a PUT it is the sector to unlock.
    if (const auto id = IdAfter(path, "/v1/user/locked-sector/")) {
        if (isGet) {
            return Answer{200, *id == kCityId ? LockedSectorsNow() : R"({"locked_sectors": []})"};
        }
        if (method == "PUT") {
            // The parameter is compared as text with the number of the path, so "07" does not
            // match sector 7.
            if (!cityHeader() || Param(parameters, "sectorID") != std::to_string(*id)) {
                return Refused(400, "header \"city-id\" and \"sectorID\" must name the sector");
            }
            return UnlockOne(static_cast<int>(*id));
        }
    }
    // Opens the sector without a price or buildings and remembers it, so that the ordinary unlock
    // that follows can deliver the buildings. A second call answers "false" and remembers nothing
    // new.
    if (const auto id = IdAfter(path, "/v1/tutorial/locked-sector/"); id && method == "PUT") {
        const bool wasLocked = m_locked.erase(static_cast<int>(*id)) > 0;
        if (wasLocked) {
            m_tutorialOpened.insert(static_cast<int>(*id));
        }
        return Answer{200, wasLocked ? "true" : "false"};
    }
    if (const auto id = IdAfter(path, "/v1/user/city/"); id && method == "PUT") {
        if (*id != kCityId) {
            return Refused(404, "no city " + std::to_string(*id));
        }
        const std::string name = Param(parameters, "name");
        if (name.empty()) {
            return Refused(400, "\"name\" is empty");
        }
        m_cityName = name;
        return Answer{200, "{}"};
    }
    if (path == "/v1/user/adornment" && isGet) {
        return Answer{200, m_adornments};
    }
    if (path == "/v1/user/map/debris" && isGet) {
        const std::optional<long long> type = Integer(Param(parameters, "type"));
        if (!type) {
            return Refused(400, "\"type\" must be a number");
        }
        // A sector without debris of its own has none.
        const Json debris = Json::parse(m_debris);
        // The debris file is an object keyed by the sector number as text, such as "3".
        const auto sector = debris.find(std::to_string(*type));
        return Answer{200, sector != debris.end() ? sector->dump() : R"({"map_buildings": []})"};
    }
    if (path == "/v1/game/building/partitions" && isGet) {
        return Answer{200, m_partitions};
    }
    if (path == "/v1/user/adornment/shop" && isGet) {
        return Answer{200, m_terrainShop};
    }
    if (const auto type = IdAfter(path, "/v1/user/adornment/"); type && method == "DELETE") {
        const Json cells = Json::parse(Param(parameters, "positions"), nullptr, false);
        if (!cells.is_array() || !Integer(Param(parameters, "sector_id"))) {
            return Refused(400, "\"positions\" must be a JSON list and \"sector_id\" a number");
        }
        // A type without a known kind skips the lifting, so neither the sector map nor the cells
        // are checked for it.
        const std::optional<int> kind = AdornmentKind(*type);
        const auto sector = Integer(Param(parameters, "sector_id"));
        if (kind && !LiftRun(static_cast<int>(*sector), Param(parameters, "positions"), kind)) {
            return Refused(400,
                           "no sector map " + std::to_string(*sector) + " or the cells are no whole numbers");
        }
        Json counts = Json::object();
        // Counts the cells that were sent, not the pieces found there: type 7 with three cells
        // answers {"7": 3}, even where a cell was bare. An empty list answers an empty object.
        if (!cells.empty()) {
            counts[std::to_string(*type)] = cells.size();
        }
        return Answer{200, counts.dump()};
    }
    if ((path == "/v1/user/road" || path == "/v1/tutorial/road") && method == "POST") {
        const std::optional<long long> city = Integer(Param(parameters, "city_id"));
        const std::optional<long long> sector = Integer(Param(parameters, "business_sector_id"));
        const std::optional<long long> type = Integer(Param(parameters, "building_id"));
        // The city is named twice, in the header and in "city_id", and both must agree. The header
        // is tested first because two missing values would compare as equal.
        if (!cityHeader() || city != cityHeader() || !sector || !type) {
            return Refused(400,
                           "header \"city-id\", \"city_id\", \"business_sector_id\" and "
                           "\"building_id\" are needed");
        }
        return LayRun(static_cast<int>(*sector), static_cast<int>(*type), kRoadKind,
                      Param(parameters, "coordinates"), true);
    }
    // The tutorial's path lays adornments exactly as the ordinary one does. Unlike roads, they
    // need no city header, and their cells come under "positions" instead of "coordinates".
    for (const std::string_view prefix :
         {std::string_view("/v1/user/adornment/"), std::string_view("/v1/tutorial/adornment/")}) {
        if (const auto type = IdAfter(path, prefix); type && method == "POST") {
            const std::optional<int> kind = AdornmentKind(*type);
            const std::optional<long long> sector = Integer(Param(parameters, "sector_id"));
            if (!kind || !sector) {
                return Refused(400, "no adornment type " + std::to_string(*type) + " or no \"sector_id\"");
            }
            return LayRun(static_cast<int>(*sector), static_cast<int>(*type), *kind,
                          Param(parameters, "positions"), false);
        }
    }
    // m_clouds itself never changes when a cloud is opened; the opened ones are left out here as
    // the answer is built.
    if (path == "/v1/user/cloud" && isGet) {
        Json clouds = Json::array();
        for (const Json& cloud : Json::parse(m_clouds)) {
            if (!m_openedClouds.contains(cloud.value("id", 0))) {
                clouds.push_back(cloud);
            }
        }
        return Answer{200, clouds.dump()};
    }
    if (const auto id = IdAfter(path, "/v1/user/cloud/"); id && method == "PUT") {
        const Json clouds = Json::parse(m_clouds);
        // Compared as 64-bit numbers, before the id is narrowed for the set, so an id beyond the
        // int range is not mistaken for a small one. Opening a known cloud twice is answered 200
        // both times.
        const bool known = std::any_of(clouds.begin(), clouds.end(),
                                       [&](const Json& cloud) { return cloud.value("id", 0LL) == *id; });
        if (!known) {
            return Refused(404, "no cloud " + std::to_string(*id));
        }
        m_openedClouds.insert(static_cast<int>(*id));
        return Answer{200, "{}"};
    }
    // Accepted so that the request succeeds; no state changes.
    if ((IdAfter(path, "/v1/user/cheating/unlock-map/") ||
         IdAfter(path, "/v1/user/cheating/disable-obstacles/")) &&
        method == "POST") {
        return Answer{200, "{}"};
    }
    if (path == "/v1/user/building/option/0" && isGet) {
        return Answer{200, std::to_string(kHappiness)};
    }
    if (path == "/v1/game/building-instances-unlock" && isGet) {
        return Answer{200, m_instanceUnlocks};
    }
    if (path == "/v1/user/road/extra/4" && method == "POST") {
        const Json cells = Json::parse(Param(parameters, "positions"), nullptr, false);
        if (!cityHeader() || !cells.is_array() || !Integer(Param(parameters, "business_sector_id"))) {
            return Refused(400, "header \"city-id\", \"positions\" and \"business_sector_id\" are needed");
        }
        const auto sector = Integer(Param(parameters, "business_sector_id"));
        // Only road pieces are lifted, so an adornment on one of the cells stays. LiftRun also
        // checks the sector and the cells, which is why the lookup below can use at() without a
        // check of its own.
        if (!LiftRun(static_cast<int>(*sector), Param(parameters, "positions"), kRoadKind)) {
            return Refused(400,
                           "no sector map " + std::to_string(*sector) + " or the cells are no whole numbers");
        }
        std::string& stored = m_maps.at(static_cast<int>(*sector));
        Json city = Json::parse(stored);
        // Computed from the map after lifting, since taking out one road can cut off the pieces
        // behind it. The text is stored after this call because the call also writes the
        // connection flags.
        Json answer = MainRoadConnections(city);
        stored = city.dump();
        answer["free_buildings"] = Json::object();
        return Answer{200, answer.dump()};
    }
    return std::nullopt;
}

// Lays one piece per cell and answers the map ids for roads, or an empty object for adornments.
// The sector and the cells are checked before anything is laid. Sector 0 is refused because its
// map belongs to the city as a whole.
CityAnswers::Answer CityAnswers::LayRun(int sector, int type, int kind, const std::string& cells, bool road) {
    const auto map = m_maps.find(sector);
    const std::optional<std::vector<std::pair<int, int>>> run = Cells(cells);
    if (map == m_maps.end() || sector == 0 || !run) {
        return Refused(400, "no sector map " + std::to_string(sector) + " or the cells are no JSON list");
    }
    Json city = Json::parse(map->second);
    Json& buildings = city["map_buildings"];
    // The pieces are laid at level 0, with the art of their type as the catalogue has it there.
    int art = type;
    // Without a catalogue, or without a level 0 entry for the type, the piece keeps its type
    // number as its art.
    if (m_catalogue) {
        const Json catalogue = Json::parse(m_catalogue(), nullptr, false);
        if (const Json* entry = catalogue.is_discarded() ? nullptr : FindCatalogueEntry(catalogue, type, 0)) {
            art = ArtOf(*entry);
        }
    }
    Json ids = Json::array();
    for (const auto& [x, y] : *run) {
        const Json position = {{"x", x}, {"y", y}};
        // A piece of another type on the cell gives way: a road replaces a tile or another road,
        // a tile another tile, a wall another wall.
        EraseIf(buildings, [&](const Json& building) {
            // A road clears roads and both adornment kinds, while an adornment clears its own kind
            // and leaves a road or the other adornment in place. Pieces of the same type are
            // spared here, because the search below reuses them.
            const int laidKind = building.value("building_logic_type", 0);
            const bool replaced =
                road ? (laidKind == kRoadKind || laidKind == 38 || laidKind == 37) : laidKind == kind;
            return replaced && building.value("building_id", 0) != type &&
                   building.value("building_position", Json()) == position;
        });
        // Finds a piece of the same type already on the cell. Its id is answered again and no
        // piece is added, so sending a run twice, or naming a cell twice in one run, does not
        // stack pieces.
        const auto laid = std::ranges::find_if(buildings, [&](const Json& building) {
            return building.value("building_id", 0) == type &&
                   building.value("building_position", Json()) == position;
        });
        if (laid != buildings.end()) {
            ids.push_back(laid->value("building_map_id", 0));
            continue;
        }
        // A map id is drawn just for a piece that is really added; reused pieces consume none.
        const int mapId = m_nextMapId();
        buildings.push_back({{"building_map_id", mapId},
                             {"building_id", type},
                             {"building_logic_type", kind},
                             {"building_level", 0},
                             {"art_id", art},
                             {"building_position", position}});
        ids.push_back(mapId);
    }
    if (!road) {
        map->second = city.dump();
        return Answer{200, "{}"};  // laying adornments frees nothing
    }
    // Must run before the dump, since it also writes the connection flags into the map.
    const Json connections = MainRoadConnections(city);
    map->second = city.dump();
    return Answer{
        200, Json{{"roads", ids}, {"buildings", connections}, {"free_buildings", Json::object()}}.dump()};
}

// Removes road and adornment pieces from the cells, limited to `kind` when it is given. Other
// buildings at those cells stay, and a cell without a piece is no error. False means an unknown
// sector or unreadable cells, and then nothing has changed.
bool CityAnswers::LiftRun(int sector, const std::string& cells, std::optional<int> kind) {
    const auto map = m_maps.find(sector);
    const std::optional<std::vector<std::pair<int, int>>> run = Cells(cells);
    if (map == m_maps.end() || !run) {
        return false;
    }
    Json city = Json::parse(map->second);
    Json& buildings = city["map_buildings"];
    for (const auto& [x, y] : *run) {
        const Json position = {{"x", x}, {"y", y}};
        EraseIf(buildings, [&](const Json& building) {
            const int laidKind = building.value("building_logic_type", 0);
            const bool piece = laidKind == kRoadKind || laidKind == 37 || laidKind == 38;
            return piece && (!kind || laidKind == *kind) &&
                   building.value("building_position", Json()) == position;
        });
    }
    map->second = city.dump();
    return true;
}

// Builds the list from three sources: the stored text with any deposits added to it, m_locked for
// the sectors that remain, and m_levels for their current level. Members beside the list are
// answered as they were loaded.
std::string CityAnswers::LockedSectorsNow() const {
    Json answer = Json::parse(m_lockedSectors);
    const Json listed = answer.value("locked_sectors", Json::array());
    Json still = Json::array();
    for (const Json& entry : listed) {
        const int id = entry.at("map_sub_sector").value("id", 0);
        if (!m_locked.contains(id)) {
            continue;
        }
        Json kept = entry;
        if (const auto level = m_levels.find(id); level != m_levels.end()) {
            kept["level"] = level->second;
        }
        still.push_back(std::move(kept));
    }
    answer["locked_sectors"] = std::move(still);
    return answer.dump();
}

CityAnswers::Answer CityAnswers::UnlockOne(int sectorId) {
    // The ordinary unlock that follows a tutorial step's places the sector's buildings, once, and
    // charges nothing: the tutorial opened the sector.
    if (m_tutorialOpened.erase(sectorId) == 0) {
        // A sector unlocked before, or one the city does not have, ends here. After a tutorial the
        // first ordinary unlock passes above this check and a second one is refused by it.
        if (!m_locked.contains(sectorId)) {
            return Refused(409, "sector " + std::to_string(sectorId) + " is not locked");
        }
        // Paid before the sector is opened, so a sector that cannot be paid stays locked and can
        // be tried again.
        if (std::optional<std::string> unpaid = PaySectorPrice(sectorId)) {
            return Refused(409, "sector " + std::to_string(sectorId) + " is not paid: " + *unpaid);
        }
        m_locked.erase(sectorId);
    }
    Json answer = Json::array();
    // Each building is wrapped in its own "model" object here, while UnlockBatch answers the bare
    // records under "result".
    for (Json& model : HiddenBuildings(m_maps, sectorId)) {
        answer.push_back({{"model", std::move(model)}});
    }
    return Answer{200, answer.dump()};
}

// None means that the price is paid or that there is nothing to pay: no profile is set, the sector
// is not listed, or it has no "cost" object. A text is the reason why the payment failed.
std::optional<std::string> CityAnswers::PaySectorPrice(int sectorId) {
    if (m_profile == nullptr) {
        return std::nullopt;
    }
    const Json listed = Json::parse(m_lockedSectors).value("locked_sectors", Json::array());
    for (const Json& entry : listed) {
        const Json sector = entry.value("map_sub_sector", Json::object());
        if (sector.value("id", 0) != sectorId) {
            continue;
        }
        const auto cost = sector.find("cost");
        if (cost == sector.end() || !cost->is_object()) {
            return std::nullopt;
        }
        // Works on a parsed copy; the stored profile is rewritten after PayPrice reports no
        // shortage, so a refused payment leaves it as it was.
        Json profile = Json::parse(*m_profile, nullptr, false);
        if (std::optional<std::string> shortage = PayPrice(profile, *cost)) {
            return shortage;
        }
        *m_profile = profile.dump();
        return std::nullopt;
    }
    return std::nullopt;
}

CityAnswers::Answer CityAnswers::UnlockBatch(const std::string& areas) {
    const Json ids = Json::parse(areas, nullptr, false);
    if (!ids.is_array()) {
        return Refused(400, "\"areas\" is no JSON list");
    }
    Json answer = Json::array();
    for (const Json& id : ids) {
        if (!id.is_number_integer()) {
            return Refused(400, "\"areas\" holds " + id.dump());
        }
        const int sectorId = id.get<int>();
        // Erasing tells whether the sector was still locked, so unlocked, unknown and repeated ids
        // are left out of the answer: [2, 2, 9] with just 2 locked gives one entry.
        if (m_locked.erase(sectorId) > 0) {
            answer.push_back({{"locked_area_id", sectorId}, {"result", HiddenBuildings(m_maps, sectorId)}});
        }
    }
    return Answer{200, answer.dump()};
}

namespace {

// The currencies of a price object and the profile members that hold them.
constexpr std::pair<const char*, const char*> kWallet[] = {{"cost_soft", "quelt_coins"},
                                                           {"cost_hard", "premium_coins"},
                                                           {"cost_gold", "gold"},
                                                           {"cost_bricks", "bricks"}};

}  // namespace

// Merges a second building into the target. The action sets two independent choices: "build_merge"
// and "timer_build_merge" buy the second building from the shop, others use one standing in the
// sector; "merge" and "build_merge" raise the level at once, others leave it to a timer. The
// checks work on parsed copies, and the map and profile texts are written at the end, so a refused
// merge changes neither.
CityAnswers::Answer CityAnswers::Merge(int targetId, const std::string& action, const Parameters& parameters,
                                       const std::string& catalogueText,
                                       const std::function<std::string(int)>& shopPriceOf,
                                       std::string& profileText) {
    const bool fromShop = action == "build_merge" || action == "timer_build_merge";
    const bool instant = action == "merge" || action == "build_merge";
    const std::optional<long long> source = Integer(Param(parameters, "source_building_id"));
    const std::optional<long long> sector = Integer(Param(parameters, "bss_id"));
    if (!source || !sector) {
        return Refused(400, "\"source_building_id\" or \"bss_id\" is not a number");
    }
    const auto map = m_maps.find(static_cast<int>(*sector));
    if (map == m_maps.end()) {
        return Refused(409, "no sector " + std::to_string(*sector));
    }
    Json city = Json::parse(map->second);
    Json& buildings = city["map_buildings"];
    Json* target = nullptr;
    // An index equal to the list's size means that no source was found, or that none is needed
    // because it comes from the shop.
    std::size_t sourceIndex = buildings.size();
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const long long mapId = buildings[i].value("building_map_id", -1LL);
        // The target is tested first, so a request that names one building as both target and
        // source finds no source and is refused.
        if (mapId == targetId) {
            target = &buildings[i];
        } else if (!fromShop && mapId == std::llabs(*source)) {
            // The source id is matched by its absolute value, so -1005 finds building 1005.
            sourceIndex = i;
        }
    }
    if (target == nullptr) {
        return Refused(409, "building " + std::to_string(targetId) + " does not stand in sector " +
                                std::to_string(*sector));
    }
    const int typeId = target->value("building_id", 0);
    const int level = target->value("building_level", 1);
    if (!fromShop) {
        if (sourceIndex == buildings.size()) {
            return Refused(409, "building " + std::to_string(*source) + " does not stand in sector " +
                                    std::to_string(*sector));
        }
        const Json& other = buildings[sourceIndex];
        // Both buildings must agree in type, level and art; a missing level counts as 1 on either
        // side.
        if (other.value("building_id", 0) != typeId || other.value("building_level", 1) != level ||
            ArtOf(other) != ArtOf(*target)) {
            return Refused(409, "buildings " + std::to_string(*source) + " and " + std::to_string(targetId) +
                                    " are not alike");
        }
    }
    const Json catalogue = Json::parse(catalogueText, nullptr, false);
    // Looked up for timed merges too, so a building at its highest level is refused before its
    // timer could start. The pointer leads into `catalogue`, which must stay alive and unchanged
    // while it is used.
    const Json* next = catalogue.is_discarded() ? nullptr : FindCatalogueEntry(catalogue, typeId, level + 1);
    if (next == nullptr) {
        return Refused(
            409, "building type " + std::to_string(typeId) + " has no level " + std::to_string(level + 1));
    }
    Json profile = Json::parse(profileText);
    // A timed merge takes no next-level cost: its timer is paid, when at all, as it starts. Crop
    // fields (kind 6) merge for free, as the game merges them.
    constexpr int kCropKind = 6;
    const bool crop = target->value("building_logic_type", 0) == kCropKind;
    // Starts empty for a timed merge and for crop fields. A shop price is still added below in
    // both cases, as it pays for the second building and not for the level.
    Json cost = instant && !crop ? next->value("cost", Json::object()) : Json::object();
    const std::string shopPrice = fromShop && shopPriceOf ? shopPriceOf(typeId) : std::string();
    if (fromShop) {
        const Json shop = Json::parse(shopPrice.empty() ? std::string("null") : shopPrice, nullptr, false);
        // An empty price text was turned into null above and so is refused here, in the same way
        // as broken JSON.
        if (!shop.is_object()) {
            return Refused(409, "the shop sells no building of type " + std::to_string(typeId));
        }
        // Adds the two prices currency by currency: a next level of 100 "cost_soft" and a shop
        // price of 40 make 140. A currency that is missing on one side counts as 0.
        for (const auto& [key, member] : kWallet) {
            cost[key] = cost.value(key, 0) + shop.value(key, 0);
        }
    }
    // Checks all the currencies before the next loop takes from any, so a merge short of bricks
    // does not cost coins.
    for (const auto& [key, member] : kWallet) {
        if (profile.value(member, 0) < cost.value(key, 0)) {
            return Refused(409, std::string("not enough ") + member + " for the merge");
        }
    }
    for (const auto& [key, member] : kWallet) {
        // Writes the four wallet members even at a cost of 0, so a member the profile lacked
        // appears with 0.
        profile[member] = profile.value(member, 0) - cost.value(key, 0);
    }
    if (instant) {
        // The merge experience of the sample balance: the next level's "Merging" entry.
        for (const Json& experience : next->value("experience", Json::array())) {
            // Several entries with this source would add up; a level without one gives no
            // experience.
            if (experience.value("source_id", 0) == 3) {
                profile["experience"] = profile.value("experience", 0) + experience.value("value", 0);
            }
        }
        (*target)["building_level"] = level + 1;
    }
    // A timed merge leaves the target's level to its timer.
    const Json model = *target;
    // `model` is copied before this step because erasing shifts the later members: with the source
    // at index 2 and the target at 5, the target moves to 4 and the pointer no longer leads to it.
    // For a shop merge the index equals the size and nothing is erased.
    if (sourceIndex < buildings.size()) {
        buildings.erase(buildings.begin() + static_cast<std::ptrdiff_t>(sourceIndex));
    }
    map->second = city.dump();
    profileText = profile.dump();
    return Answer{200, Json{{"happiness", kHappiness}, {"model", model}}.dump()};
}

// Searches the sectors in ascending order and answers the first match. The sector is added to a
// copy, since the stored record does not gain that member. A record without a map id reads as -1
// and so matches no id from 0 up.
std::optional<std::string> CityAnswers::FindBuilding(int mapId) const {
    for (const auto& [sector, text] : m_maps) {
        const Json map = Json::parse(text, nullptr, false);
        if (!map.is_object() || !map.contains("map_buildings") || !map["map_buildings"].is_array()) {
            continue;
        }
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", -1LL) == mapId) {
                Json found = building;
                found["business_sector_id"] = sector;
                return found.dump();
            }
        }
    }
    return std::nullopt;
}

// Compares the building's own position and not the area it covers: a 2 by 2 building at (5,5) is
// not found at (6,5).
std::optional<int> CityAnswers::FindBuildingAt(int sector, int typeId, int x, int y) const {
    const auto found = m_maps.find(sector);
    if (found == m_maps.end()) {
        return std::nullopt;
    }
    const Json map = Json::parse(found->second, nullptr, false);
    if (!map.is_object() || !map.contains("map_buildings") || !map["map_buildings"].is_array()) {
        return std::nullopt;
    }
    for (const Json& building : map["map_buildings"]) {
        if (!building.is_object() || building.value("building_id", -1LL) != typeId) {
            continue;
        }
        const auto position = building.find("building_position");
        if (position != building.end() && position->is_object() && position->value("x", -1LL) == x &&
            position->value("y", -1LL) == y) {
            return static_cast<int>(building.value("building_map_id", 0LL));
        }
    }
    return std::nullopt;
}

// Rewrites the text of the one sector that held the building. Returning right after the erase
// matters, because the loop's index no longer fits the shortened list.
bool CityAnswers::RemoveBuilding(int mapId) {
    for (auto& [sector, text] : m_maps) {
        Json map = Json::parse(text, nullptr, false);
        if (!map.is_object() || !map.contains("map_buildings") || !map["map_buildings"].is_array()) {
            continue;
        }
        Json& buildings = map["map_buildings"];
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            if (buildings[i].value("building_map_id", -1LL) == mapId) {
                buildings.erase(buildings.begin() + static_cast<std::ptrdiff_t>(i));
                text = map.dump();
                return true;
            }
        }
    }
    return false;
}

// Answers the same shape as FindBuilding, with the sector taken from the key of the debris object:
// "3" becomes 3.
std::optional<std::string> CityAnswers::FindDebris(int mapId) const {
    const Json debris = Json::parse(m_debris, nullptr, false);
    if (!debris.is_object()) {
        return std::nullopt;
    }
    for (const auto& [sector, answer] : debris.items()) {
        if (!answer.is_object() || !answer.contains("map_buildings") || !answer["map_buildings"].is_array()) {
            continue;
        }
        for (const Json& entry : answer["map_buildings"]) {
            if (entry.is_object() && entry.value("building_map_id", -1LL) == mapId) {
                Json found = entry;
                found["business_sector_id"] = std::atoi(sector.c_str());
                return found.dump();
            }
        }
    }
    return std::nullopt;
}

bool CityAnswers::RemoveDebris(int mapId) {
    Json debris = Json::parse(m_debris, nullptr, false);
    if (!debris.is_object()) {
        return false;
    }
    for (auto& [sector, answer] : debris.items()) {
        if (!answer.is_object() || !answer.contains("map_buildings") || !answer["map_buildings"].is_array()) {
            continue;
        }
        // A reference into `debris`, so the dump below contains the shortened list, and the next
        // debris request no longer shows the entry.
        Json& entries = answer["map_buildings"];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].is_object() && entries[i].value("building_map_id", -1LL) == mapId) {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                m_debris = debris.dump();
                return true;
            }
        }
    }
    return false;
}

// Adds to the amount deposited so far, with a missing amount counting as 0: 100 and then 50 make
// 150. The sum goes into the stored list, from which LockedSectorsNow copies it. False means that
// the list does not have the sector.
bool CityAnswers::AddLockedSectorDeposit(int sectorId, int amount) {
    Json sectors = Json::parse(m_lockedSectors, nullptr, false);
    if (!sectors.is_object() || !sectors.contains("locked_sectors") ||
        !sectors["locked_sectors"].is_array()) {
        return false;
    }
    for (Json& entry : sectors["locked_sectors"]) {
        const auto sub = entry.find("map_sub_sector");
        if (sub == entry.end() || !sub->is_object() || sub->value("id", -1) != sectorId) {
            continue;
        }
        entry["deposit_actual_amount"] = entry.value("deposit_actual_amount", 0) + amount;
        m_lockedSectors = sectors.dump();
        return true;
    }
    return false;
}

// Finds a building in any sector, lets `change` edit it in place and stores that sector's text.
// The reference given to `change` leads into a local JSON value, so it must not be kept beyond the
// call. `change` runs at most once, as the method returns after the first match.
bool CityAnswers::ChangeBuilding(int mapId, const std::function<void(Json&)>& change) {
    for (auto& [sector, text] : m_maps) {
        Json map = Json::parse(text, nullptr, false);
        if (!map.is_object() || !map.contains("map_buildings") || !map["map_buildings"].is_array()) {
            continue;
        }
        for (Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", -1LL) == mapId) {
                change(building);
                text = map.dump();
                return true;
            }
        }
    }
    return false;
}

// The value is JSON text, so a string needs its quotes: "\"abc\"" is accepted and a bare abc gives
// false without a change.
bool CityAnswers::SetBuildingMember(int mapId, const std::string& key, const std::string& valueJson) {
    Json value = Json::parse(valueJson, nullptr, false);
    if (value.is_discarded()) {
        return false;
    }
    // Moving the value out is correct because ChangeBuilding calls the function at most once.
    return ChangeBuilding(mapId, [&key, &value](Json& building) { building[key] = std::move(value); });
}

bool CityAnswers::SetDirection(int mapId, int direction) {
    return ChangeBuilding(mapId, [direction](Json& building) { building["direction"] = direction; });
}

// A building without a level counts as level 1 and so becomes 2. The catalogue is not asked
// whether the new level exists.
bool CityAnswers::RaiseLevel(int mapId) {
    return ChangeBuilding(
        mapId, [](Json& building) { building["building_level"] = building.value("building_level", 1) + 1; });
}

// Counts how many copies of a type a player of this level may have. With copies that open at
// player levels 1, 5 and 10, a player of level 7 has 2. None means that the list sets no limit for
// the type, which differs from 0, where it does and no copy is open yet.
std::optional<int> CityAnswers::OpenCopies(int typeId, int playerLevel) const {
    const Json unlocks = Json::parse(m_instanceUnlocks, nullptr, false);
    if (!unlocks.is_array()) {
        return std::nullopt;
    }
    for (const Json& building : unlocks) {
        if (!building.is_object() || building.value("building_id", -1) != typeId) {
            continue;
        }
        const auto copies = building.find("unlock_instances_conditions");
        if (copies == building.end() || !copies->is_array() || copies->empty()) {
            return std::nullopt;
        }
        int open = 0;
        for (const Json& rows : *copies) {
            if (!rows.is_array()) {
                continue;
            }
            // A copy has one row per building level; the level 0 row decides when it can be built.
            // A copy without such a row is not counted, and one without "player_level" in it is
            // open from the start.
            const auto first = std::find_if(rows.begin(), rows.end(), [](const Json& row) {
                return row.is_object() && row.value("building_level", -1) == 0;
            });
            if (first != rows.end() && first->value("player_level", 0) <= playerLevel) {
                ++open;
            }
        }
        return open;
    }
    return std::nullopt;
}

// Counts over all the maps, including the global one and buildings still hidden in locked sectors.
// Sectors whose text has no building list add nothing.
int CityAnswers::CountOf(int typeId) const {
    int count = 0;
    for (const auto& [sector, text] : m_maps) {
        const Json map = Json::parse(text, nullptr, false);
        const auto buildings = map.is_object() ? map.find("map_buildings") : map.end();
        if (!map.is_object() || buildings == map.end() || !buildings->is_array()) {
            continue;
        }
        count +=
            static_cast<int>(std::count_if(buildings->begin(), buildings->end(), [typeId](const Json& b) {
                return b.is_object() && b.value("building_id", -1) == typeId;
            }));
    }
    return count;
}

// Gives one pair per record, so three equal buildings give three equal pairs. A missing type reads
// as -1 and a missing level as 0.
std::vector<std::pair<int, int>> CityAnswers::TypesAndLevels() const {
    std::vector<std::pair<int, int>> found;
    for (const auto& [sector, text] : m_maps) {
        const Json map = Json::parse(text, nullptr, false);
        const auto buildings = map.is_object() ? map.find("map_buildings") : map.end();
        if (!map.is_object() || buildings == map.end() || !buildings->is_array()) {
            continue;
        }
        for (const Json& building : *buildings) {
            if (building.is_object()) {
                found.emplace_back(building.value("building_id", -1), building.value("building_level", 0));
            }
        }
    }
    return found;
}

// The route captures this object, which therefore has to outlive the routes.
void CityAnswers::Register(Routes& routes) {
    routes.Add([this](const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer =
            Handle(request.method, request.path, request.parameters, request.headers);
        if (!answer) {
            return std::nullopt;
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

}  // namespace fd::localserver
