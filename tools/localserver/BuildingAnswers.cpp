/*
 * Answers the building, purchase and swap requests of a local server from records kept in memory.
 * Register hooks Handle into the routes; Handle matches method and path, then passes construction
 * to Construct and changes of one building to Act, which leaves moves to Move. They share
 * m_buildings, keyed by map id, and draw new ids from m_nextMapId. Ids without a record are often
 * still answered, from a default Building that is not stored. SyncAnswer gives the common JSON
 * form of a building's state.
 */
#include "localserver/BuildingAnswers.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// Whatever Int32 cannot read gives the fallback, so callers pass the stored value to mean "leave
// it as it is".
int IntegerOr(const Parameters& parameters, std::string_view name, int fallback) {
    return Int32(Param(parameters, name)).value_or(fallback);
}

// A whole number member of a JSON object; 0 when it is missing or no whole number.
int WholeOr(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// The status goes out both as the answer's own status and inside the body, as "code" and "status".
BuildingAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

}  // namespace

// Holds for one purchase only: Handle clears the message once it is used. A second call before
// that purchase replaces the first message.
void BuildingAnswers::RefuseNextPurchase(std::string message) {
    m_purchaseRefusal = std::move(message);
}

// An id with no record is answered from a default Building under the id asked for, so this never
// reports a missing building.
std::string BuildingAnswers::SyncAnswer(int mapId) const {
    const auto found = m_buildings.find(mapId);
    return SyncAnswer(mapId, found != m_buildings.end() ? found->second : Building{});
}

// Works from the building handed in, without a lookup, so that Move and the sync in Handle can
// describe one that is not stored.
std::string BuildingAnswers::SyncAnswer(int mapId, const Building& building) {
    Json model = {{"building_map_id", mapId},
                  {"building_id", building.typeId},
                  {"building_logic_type", building.kind},
                  {"building_level", building.level},
                  {"building_position", {{"x", building.x}, {"y", building.y}}},
                  {"direction", building.direction}};
    // The index is left out until a positive one has been assigned.
    if (building.instance > 0) {
        model["instance_index"] = building.instance;
    }
    return Json{{"happiness", 50}, {"model", model}}.dump();
}

// Puts a building down directly, without a request. A level below 1 is stored as 1, and the cell
// is not compared with those of other buildings; only Move asks Occupied.
int BuildingAnswers::Place(int typeId, int kind, int level, int x, int y, int sector, int instance) {
    const int mapId = m_nextMapId++;
    m_buildings[mapId] = Building{typeId, kind, std::max(1, level), x, y, sector, 0, instance};
    return mapId;
}

// Takes the "model" part out of the sync answer, so both keep the same fields. An unknown id
// yields the default record, as in SyncAnswer.
std::string BuildingAnswers::RecordText(int mapId) const {
    return Json::parse(SyncAnswer(mapId))["model"].dump();
}

// False means that no building of this id is kept, and nothing has changed.
bool BuildingAnswers::RaiseLevel(int mapId) {
    const auto found = m_buildings.find(mapId);
    if (found == m_buildings.end()) {
        return false;
    }
    ++found->second.level;
    return true;
}

// Only "building_id" is required; the other values fall back to defaults. In the tutorial a sent
// "level" is ignored. The kind is not read here: a later sync or move brings it as "type".
BuildingAnswers::Answer BuildingAnswers::Construct(const Parameters& parameters, bool tutorial) {
    const std::optional<int> typeId = Int32(Param(parameters, "building_id"));
    if (!typeId) {
        return Refused(400, "\"building_id\" is not a number");
    }
    Building building;
    building.typeId = *typeId;
    // A level-1 building is sent with "level" 0.
    building.level = tutorial ? 1 : std::max(1, IntegerOr(parameters, "level", 1));
    building.x = IntegerOr(parameters, "x", 0);
    building.y = IntegerOr(parameters, "y", 0);
    building.sector = IntegerOr(parameters, "business_sector_id", 0);
    const int mapId = m_nextMapId++;
    m_buildings[mapId] = building;
    // The index is the id's distance from kFirstMapId: the id kFirstMapId + 2 gets index 2. Cost
    // and construction time are zero, and only the level and the two ids vary.
    const Json shopData = {{"building_id", building.typeId},
                           {"is_available", true},
                           {"limit", 0},
                           {"free_buildings_count", 0},
                           {"instance",
                            {{"index", mapId - kFirstMapId},
                             {"level", building.level},
                             {"construction_time", 0},
                             {"price", {{"cost_soft", 0}}},
                             {"size", {{"x", 1}, {"y", 1}}}}}};
    return {200, Json{{"id", mapId}, {"buildingShopData", shopData}}.dump()};
}

// Carries out the "action" of a PUT on one building. Ids without a record are dealt with first, so
// that below that block `building` refers to a kept one.
BuildingAnswers::Answer BuildingAnswers::Act(int mapId, const Parameters& parameters) {
    const std::string action = Param(parameters, "action");
    const auto found = m_buildings.find(mapId);
    if (found == m_buildings.end()) {
        // A building of the sample city: its merges, turns, removals and upgrades are the city's
        // (answered before these), the rest changes nothing kept here.
        if (action == "skip") {
            return {200, Json{{"skip", kSkipPrice}, {"skip_price", 0}}.dump()};
        }
        if (action == "upgrade_products" || action == "restore" || action == "upgrade") {
            return {200, "{}"};
        }
        if (action == "timer_merge" || action == "timer_build_merge") {
            return {200, SyncAnswer(mapId)};
        }
        // The temporary lets Move do its usual work, including the test against kept buildings'
        // cells, while the result lives only in the answer.
        if (action == "moving") {
            Building moved;
            return Move(mapId, moved, parameters);
        }
        return Refused(404, "no building " + std::to_string(mapId) + " was built through this server");
    }
    Building& building = found->second;
    if (action == "merge" || action == "build_merge" || action == "timer_merge" ||
        action == "timer_build_merge") {
        // A plain merge raises the target by one level and drops the source; the timer forms only
        // report the current state. The source id counts by its absolute value, so -7 removes
        // building 7, and an id that is not kept removes nothing.
        if (action == "merge" || action == "build_merge") {
            ++building.level;
            m_buildings.erase(std::abs(IntegerOr(parameters, "source_building_id", 0)));
        }
        return {200, SyncAnswer(mapId)};
    }
    if (action == "rotate") {
        const std::optional<int> direction = Int32(Param(parameters, "direction"));
        // Directions run from 0 to 3; the check comes before the assignment, so a refused turn
        // leaves the old direction.
        if (!direction || *direction < 0 || *direction > 3) {
            return Refused(400, "\"direction\" is no direction");
        }
        building.direction = *direction;
        return {200, SyncAnswer(mapId)};
    }
    if (action == "remove") {
        // Erasing ends the life of the record behind `building` and `found`; neither may be used
        // after this line.
        m_buildings.erase(mapId);
        return {200, "true"};
    }
    if (action == "restore") {
        // Each value that is not sent keeps its stored one. The sector is read from "sector_id"
        // here, whereas Construct and the sync read "business_sector_id".
        building.x = IntegerOr(parameters, "x", building.x);
        building.y = IntegerOr(parameters, "y", building.y);
        building.sector = IntegerOr(parameters, "sector_id", building.sector);
        return {200, "{}"};
    }
    if (action == "skip") {
        return {200, Json{{"skip", kSkipPrice}, {"skip_price", 0}}.dump()};
    }
    if (action == "upgrade") {
        ++building.level;
        return {200, "{}"};
    }
    if (action == "upgrade_products") {
        return {200, "{}"};
    }
    if (action == "moving") {
        return Move(mapId, building, parameters);
    }
    return Refused(400, "unknown action \"" + action + "\"");
}

// Leaves out `exceptId` so that a building does not block a move onto its own cell. Only x and y
// are compared, not the sector.
bool BuildingAnswers::Occupied(int exceptId, int x, int y) const {
    return std::any_of(m_buildings.begin(), m_buildings.end(), [&](const auto& entry) {
        return entry.first != exceptId && entry.second.x == x && entry.second.y == y;
    });
}

// Takes the target from "target_x" and "target_y", or from "x" and "y" when "target_x" is empty. A
// missing coordinate keeps the old one: a building at (3, 4) sent only target_x=5 goes to (5, 4).
BuildingAnswers::Answer BuildingAnswers::Move(int mapId, Building& building, const Parameters& parameters) {
    const bool tutorial = Param(parameters, "target_x").empty();
    const int x = IntegerOr(parameters, tutorial ? "x" : "target_x", building.x);
    const int y = IntegerOr(parameters, tutorial ? "y" : "target_y", building.y);
    // Tested before any field is written, so a refused move leaves position, kind and level
    // untouched.
    if (Occupied(mapId, x, y)) {
        return {200, OccupiedAnswer()};
    }
    building.x = x;
    building.y = y;
    building.kind = IntegerOr(parameters, "type", building.kind);
    building.level = IntegerOr(parameters, "level", building.level);
    // The building itself is passed on, since Act may have handed in a temporary that a lookup by
    // id would not find.
    return {200, SyncAnswer(mapId, building)};
}

std::string BuildingAnswers::OccupiedAnswer() {
    // The server's refusal of a move onto an occupied cell comes as an answer of success.
    return Json{{"status", 409}, {"message", "the cell is occupied"}}.dump();
}

// None means that the request is not one of these and another route may take it; a refusal is an
// answer. Fixed paths are tested before the prefixes at the end.
std::optional<BuildingAnswers::Answer> BuildingAnswers::Handle(std::string_view method, std::string_view path,
                                                               const Parameters& parameters) {
    const bool isGet = method == "GET" || method == "HEAD";
    if (method == "POST" && (path == "/v1/purchase/offer/buy" ||
                             path.starts_with("/v1/purchase/offer/buy/") || path == "/v1/event/buy")) {
        if (m_purchaseRefusal) {
            const std::string message = std::move(*m_purchaseRefusal);
            // Moving the text out leaves the optional engaged, so without the reset the next
            // purchase would be refused too.
            m_purchaseRefusal.reset();
            return Answer{200, Json{{"status", "failure"}, {"message", message}}.dump()};
        }
        return Answer{200, Json{{"status", "success"}}.dump()};
    }
    if (method == "POST" && (path == "/v1/user/building-repair" || path == "/v1/tutorial/building-repair")) {
        return Answer{200, "{}"};
    }
    if (method == "POST" && (path == "/v1/user/building" || path == "/v1/tutorial/building")) {
        return Construct(parameters, path.starts_with("/v1/tutorial/"));
    }
    if (isGet && path == "/v1/user/swap") {
        return Answer{200, "[]"};
    }
    if (method == "POST" && path == "/v1/user/swap/release") {
        // Both ids must be readable, but they are not used further; only the length of the "vail"
        // list is counted.
        if (!Int32(Param(parameters, "source_building_id")) ||
            !Int32(Param(parameters, "target_building_id"))) {
            return Refused(400, "\"source_building_id\" or \"target_building_id\" is not a number");
        }
        // With exceptions turned off, broken JSON parses to a discarded value, which is no array
        // and so ends in the 400 below. The list [4,9] would add 2 to the count.
        const Json released = Json::parse(Param(parameters, "vail"), nullptr, false);
        if (!released.is_array()) {
            return Refused(400, "\"vail\" is not a JSON list");
        }
        m_releasedBuildings += static_cast<int>(released.size());
        return Answer{200, "{}"};
    }
    // Has to come before the prefix loop: the path also starts with "/v1/user/building/", and its
    // last part would be taken for a building id.
    if (isGet && path == "/v1/user/building/unlock-conditions") {
        return Answer{200, m_catalogue ? UnlockConditionsAnswer(m_catalogue()) : "{}"};
    }
    for (const std::string_view prefix :
         {std::string_view("/v1/user/building/"), std::string_view("/v1/tutorial/building/")}) {
        if (!path.starts_with(prefix)) {
            continue;
        }
        const std::optional<int> mapId = Int32(path.substr(prefix.size()));
        if (!mapId || *mapId < 0) {
            return Refused(404, "no such building: " + std::string(path.substr(prefix.size())));
        }
        if (isGet) {
            // The sync of a building: one built through this server keeps what the client reports;
            // any other is answered as reported, and nothing of it is kept here.
            const auto found = m_buildings.find(*mapId);
            Building reported = found != m_buildings.end() ? found->second : Building{};
            // The reference binds to the kept record or to the local copy, so the same assignments
            // either update the store or shape just this answer.
            Building& building = found != m_buildings.end() ? found->second : reported;
            building.level = IntegerOr(parameters, "level", building.level);
            building.kind = IntegerOr(parameters, "type", building.kind);
            building.x = IntegerOr(parameters, "x", building.x);
            building.y = IntegerOr(parameters, "y", building.y);
            building.sector = IntegerOr(parameters, "business_sector_id", building.sector);
            return Answer{200, SyncAnswer(*mapId, building)};
        }
        if (method == "PUT") {
            return Act(*mapId, parameters);
        }
    }
    // Reached also by a building path whose method is neither GET, HEAD nor PUT.
    return std::nullopt;
}

// Flattens the catalogue into an object with one list of condition states per entry. Text that is
// not JSON, or has no "buildings" list, gives an empty object; malformed entries, groups and
// conditions are skipped.
std::string BuildingAnswers::UnlockConditionsAnswer(std::string_view catalogueText) {
    const Json catalogue = Json::parse(catalogueText, nullptr, false);
    const auto buildings = catalogue.is_object() ? catalogue.find("buildings") : catalogue.end();
    Json answer = Json::object();
    if (!catalogue.is_object() || buildings == catalogue.end() || !buildings->is_array()) {
        return answer.dump();
    }
    int key = 0;
    for (const Json& entry : *buildings) {
        const auto groups = entry.is_object() ? entry.find("condition_groups") : entry.end();
        if (!entry.is_object() || groups == entry.end() || !groups->is_array()) {
            continue;
        }
        Json states = Json::array();
        for (const Json& group : *groups) {
            const auto conditions = group.is_object() ? group.find("unlock_conditions") : group.end();
            if (!group.is_object() || conditions == group.end() || !conditions->is_array()) {
                continue;
            }
            // Conditions of all groups of an entry land in one list, so the grouping does not show
            // in the answer.
            for (const Json& condition : *conditions) {
                if (!condition.is_object()) {
                    continue;
                }
                const auto params = condition.find("params");
                // The building id is written as text while the level stays a number, and each
                // condition is reported with status 0.
                states.push_back(
                    {{"building_id", std::to_string(WholeOr(entry, "building_id"))},
                     {"level", WholeOr(entry, "building_level")},
                     {"condition_id", WholeOr(condition, "condition_id")},
                     {"condition_type", WholeOr(condition, "condition_type")},
                     {"params", params != condition.end() && params->is_array() ? *params : Json::array()},
                     {"status", 0}});
            }
        }
        // The key advances only for entries that have conditions: entries with 2, 0 and 1 of them
        // come out as "1" with two states and "2" with one.
        if (!states.empty()) {
            answer[std::to_string(++key)] = std::move(states);
        }
    }
    return answer.dump();
}

int BuildingAnswers::CountOf(int typeId) const {
    return static_cast<int>(
        std::count_if(m_buildings.begin(), m_buildings.end(),
                      [typeId](const auto& entry) { return entry.second.typeId == typeId; }));
}

std::string BuildingAnswers::ConstructedText() const {
    Json list = Json::array();
    for (const auto& entry : m_buildings) {
        // The ids come from the map being walked, so FindConstructed finds each of them.
        list.push_back(Json::parse(FindConstructed(entry.first).value_or("null")));
    }
    return list.dump();
}

// Unlike SyncAnswer it tells a missing building apart, by none, and its record carries the sector
// but no direction.
std::optional<std::string> BuildingAnswers::FindConstructed(int mapId) const {
    const auto found = m_buildings.find(mapId);
    if (found == m_buildings.end()) {
        return std::nullopt;
    }
    const Building& building = found->second;
    Json record = {{"building_map_id", mapId},
                   {"building_id", building.typeId},
                   {"building_logic_type", building.kind},
                   {"building_level", building.level},
                   {"building_position", {{"x", building.x}, {"y", building.y}}},
                   {"business_sector_id", building.sector}};
    if (building.instance > 0) {
        record["instance_index"] = building.instance;
    }
    return record.dump();
}

// The route keeps `this`, so this object must outlive the routes. `built` may be empty; otherwise
// it is told of each accepted construction whose sector can be read, and returns the building's
// instance number.
void BuildingAnswers::Register(Routes& routes,
                               std::function<int(int typeId, int level, int sector, bool paid)> built) {
    routes.Add([this, built = std::move(built)](const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer = Handle(request.method, request.path, request.parameters);
        if (!answer) {
            return std::nullopt;
        }
        // A building bought in the shop is counted once its construction is accepted.
        if (built && answer->status == 200 && request.method == "POST" &&
            (request.path == "/v1/user/building" || request.path == "/v1/tutorial/building")) {
            const std::optional<int> typeId = Int32(Param(request.parameters, "building_id"));
            const std::optional<int> sector = Int32(Param(request.parameters, "business_sector_id"));
            if (typeId && sector) {
                // Handle returns only text, so the new map id is read back from the "id" that
                // Construct wrote, to reach the stored record.
                const Json made = Json::parse(answer->text, nullptr, false);
                const auto id = made.is_object() ? made.find("id") : made.end();
                const auto building = id != made.end() && id->is_number_integer()
                                          ? m_buildings.find(id->get<int>())
                                          : m_buildings.end();
                const int level = building != m_buildings.end() ? building->second.level : 1;
                // Paid means bought outside the tutorial without is_free=1.
                const int instance =
                    built(*typeId, level, *sector,
                          request.path == "/v1/user/building" && Param(request.parameters, "is_free") != "1");
                // The answer text is already made, so the number first appears in later answers
                // about this building.
                if (instance > 0 && building != m_buildings.end()) {
                    building->second.instance = instance;
                }
            }
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

}  // namespace fd::localserver
