/*
 * Serves an editor for city layouts under "/v1/user/layout". m_layouts holds the saved layouts and
 * m_editing an optional working copy of one of them: "edit" and "clear" open it, the object and
 * road operations work on it, "apply" moves it back among the saved ones and "cancel" drops it.
 * Within a layout a building is either an object on the "map" or an id in the "storage" of its
 * sector, and the happiness is computed from the storage for each answer. The sector maps of the
 * city change only in Apply.
 */
#include "localserver/LayoutAnswers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/v1/user/layout";

// Null tells a missing parameter from an empty one: "apply" and "cancel" ask only whether "image"
// is there. The pointer leads into `parameters` and is valid only as long as they are.
const std::string* Param(const Parameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// A missing parameter and one that is no number both give none, so the callers refuse them with
// one test.
std::optional<long long> IntegerParam(const Parameters& parameters, std::string_view name) {
    const std::string* value = Param(parameters, name);
    return value ? Integer(*value) : std::nullopt;
}

LayoutAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

// The id that follows "/v1/user/layout/<operation>/" in `path`, when it is a whole number.
std::optional<long long> IdAfter(std::string_view path, std::string_view operation) {
    // The closing slash makes the operation match as a whole word; "/v1/user/layout/edit/3" gives
    // 3 for "edit" and none for any other operation.
    const std::string prefix = std::string(kPrefix) + "/" + std::string(operation) + "/";
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    return Integer(path.substr(prefix.size()));
}

// Finds buildings and roads alike by their object id, which is not the building's own id. The
// pointer leads into the layout's "map" and must not be used after objects are added or erased.
Json* ObjectOf(Json& layout, long long objectId) {
    for (Json& object : layout["map"]) {
        if (object.value("layout_object_id", 0LL) == objectId) {
            return &object;
        }
    }
    return nullptr;
}

// The storage entry of `sector` in `layout`, made when it has none.
Json& StorageOf(Json& layout, int sector) {
    // The reference is good only until another entry joins the storage, so callers use it at once.
    for (Json& entry : layout["storage"]) {
        if (entry.value("bss_id", 0) == sector) {
            return entry;
        }
    }
    layout["storage"].push_back({{"bss_id", sector}, {"buildings", Json::array()}});
    return layout["storage"].back();
}

// A cell given as "x" and "y" in decimal text.
std::optional<std::pair<long long, long long>> CellParams(const Parameters& parameters) {
    const auto x = IntegerParam(parameters, "x");
    const auto y = IntegerParam(parameters, "y");
    if (!x || !y) {
        return std::nullopt;
    }
    return std::pair{*x, *y};
}

}  // namespace

bool LayoutAnswers::Load(const std::string& dir, int cityHappiness, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(dir) / "layouts.json";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Text that does not parse gives a discarded value, which is no object, so the test below
    // refuses it together with a missing file. The saved layouts and the edit are replaced only
    // after that test.
    const Json json = Json::parse(buffer.str(), nullptr, false);
    if (!in || !json.is_object() || !json.contains("layouts") || !json["layouts"].is_array()) {
        error = "cannot read " + file.string() + " as a layout list";
        return false;
    }
    m_layouts = json["layouts"];
    // The working copy came from the list just replaced, so it is dropped with it.
    m_editing.reset();
    m_cityHappiness = cityHappiness;
    return true;
}

// The pointer leads into m_layouts: Apply writes through it and compares addresses with it.
Json* LayoutAnswers::Saved(long long layoutId) {
    for (Json& layout : m_layouts) {
        if (layout.value("id", 0LL) == layoutId) {
            return &layout;
        }
    }
    return nullptr;
}

// Each stored building costs kStoredPenalty, and the result stops at 0. Roads never enter the
// storage and so cost nothing. The count is made an int before the subtraction, since an unsigned
// result would wrap to a huge number instead of falling below 0.
int LayoutAnswers::Happiness(const Json& layout) const {
    std::size_t stored = 0;
    for (const Json& entry : layout.value("storage", Json::array())) {
        stored += entry.value("buildings", Json::array()).size();
    }
    return std::max(0, m_cityHappiness - kStoredPenalty * static_cast<int>(stored));
}

Json LayoutAnswers::LayoutData(const Json& layout) const {
    return {{"id", layout.at("id")},
            {"happiness", Happiness(layout)},
            {"map", layout.value("map", Json::array())},
            {"storage", layout.value("storage", Json::array())}};
}

// Requires an open edit, as m_editing is read without a test. Here "map" is just the one object
// that the request touched, while the storage is sent whole.
Json LayoutAnswers::HappinessMap(const Json& object) const {
    return {{"id", m_editing->at("id")},
            {"happiness", Happiness(*m_editing)},
            {"map", object},
            {"storage", m_editing->value("storage", Json::array())}};
}

// Takes one more than the highest object id among the saved layouts and the working copy, so a new
// object collides with none of them: with no id above 1000 the result is 1001, with 1007 in use it
// is 1008. An object must be in the working copy before the next id is asked for, or both get the
// same one.
int LayoutAnswers::NextObjectId() const {
    long long highest = 0;
    for (const Json& layout : m_layouts) {
        for (const Json& object : layout.value("map", Json::array())) {
            highest = std::max(highest, object.value("layout_object_id", 0LL));
        }
    }
    if (m_editing) {
        for (const Json& object : m_editing->value("map", Json::array())) {
            highest = std::max(highest, object.value("layout_object_id", 0LL));
        }
    }
    // Above every map id of the sample city, so that the two kinds of id never meet.
    return static_cast<int>(std::max(highest, 1000LL) + 1);
}

std::optional<LayoutAnswers::Answer> LayoutAnswers::Handle(std::string_view method, std::string_view path,
                                                           const Parameters& parameters,
                                                           std::map<int, std::string>& maps) {
    // Each branch below needs its operation, a numeric id and the right method; a request that
    // fails one of these falls through to the end and gets none. Where a branch reads numbers or
    // lists from the parameters, it checks them before the edit, so bad input answers 400 even
    // when no layout is being edited.
    if (!path.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const bool isGet = method == "GET" || method == "HEAD";
    const bool isPost = method == "POST";
    const auto notEditing = [] { return Refused(409, "no layout is being edited"); };
    // "add", "create-road" and "delete-road" carry the layout's id in the path, and this tests it
    // against the working copy. "remove", "move" and "change-aoe" carry an object's id instead, so
    // for them it is enough that some layout is being edited.
    const auto editing = [this](long long layoutId) {
        return m_editing && m_editing->value("id", 0LL) == layoutId;
    };

    if (path == kPrefix && isGet) {
        Json list = Json::array();
        for (const Json& layout : m_layouts) {
            list.push_back({{"id", layout.at("id")},
                            {"image", layout.value("image", "")},
                            {"active", layout.value("active", false)}});
        }
        return Answer{200, list.dump()};
    }
    if (const auto id = IdAfter(path, "edit"); id && isGet) {
        const Json* layout = Saved(*id);
        if (!layout) {
            return Refused(404, "no layout " + std::to_string(*id));
        }
        // A copy, so the saved layout stays as it is until "apply". Any edit still open is
        // replaced, even one of the same layout.
        m_editing = *layout;
        return Answer{200, LayoutData(*m_editing).dump()};
    }
    if (const auto id = IdAfter(path, "clear"); id && isGet) {
        const Json* layout = Saved(*id);
        if (!layout) {
            return Refused(404, "no layout " + std::to_string(*id));
        }
        // An edit of this layout goes on with the changes made so far; otherwise a new one starts
        // from the saved layout and replaces an edit of another.
        if (!editing(*id)) {
            m_editing = *layout;
        }
        for (const Json& object : (*m_editing)["map"]) {
            const int building = object.value("player_building_id", 0);
            // Only buildings have an id above 0; roads carry -1 and are passed over. Each building
            // goes to the storage entry of its own sector.
            if (building > 0) {
                StorageOf(*m_editing, object.value("bss_id", 0))["buildings"].push_back(building);
            }
        }
        // Roads have no storage: a cleared layout has none left.
        (*m_editing)["map"] = Json::array();
        return Answer{200, LayoutData(*m_editing).dump()};
    }
    if (const auto id = IdAfter(path, "remove"); id && isGet) {
        if (!m_editing) {
            return notEditing();
        }
        Json& objects = (*m_editing)["map"];
        // The id must belong to a building, so a road's id answers 404 here; roads leave through
        // "delete-road".
        const auto found = std::find_if(objects.begin(), objects.end(), [&](const Json& object) {
            return object.value("layout_object_id", 0LL) == *id && object.value("player_building_id", 0) > 0;
        });
        if (found == objects.end()) {
            return Refused(404, "no building " + std::to_string(*id) + " in the layout");
        }
        // Copied before the erase, which ends the life of the element; the storage and the answer
        // still need its values. The storage keeps just the building's id, so its cell and object
        // id are gone, and a later "add" gives it a new object id.
        const Json removed = *found;
        objects.erase(found);
        StorageOf(*m_editing, removed.value("bss_id", 0))["buildings"].push_back(
            removed["player_building_id"]);
        return Answer{200, HappinessMap(removed).dump()};
    }
    if (const auto id = IdAfter(path, "move"); id && isPost) {
        const auto cell = CellParams(parameters);
        if (!cell) {
            return Refused(400, "\"x\" and \"y\" must be numbers");
        }
        if (!m_editing) {
            return notEditing();
        }
        // The object may be a building or a road, as the search does not look at its kind.
        Json* object = ObjectOf(*m_editing, *id);
        if (!object) {
            return Refused(404, "no object " + std::to_string(*id) + " in the layout");
        }
        (*object)["position"] = {{"x", cell->first}, {"y", cell->second}};
        return Answer{200, HappinessMap(*object).dump()};
    }
    if (const auto id = IdAfter(path, "change-aoe"); id && isPost) {
        if (!IntegerParam(parameters, "aoe_type")) {
            return Refused(400, "\"aoe_type\" must be a number");
        }
        if (!m_editing) {
            return notEditing();
        }
        Json* object = ObjectOf(*m_editing, *id);
        if (!object) {
            return Refused(404, "no object " + std::to_string(*id) + " in the layout");
        }
        return Answer{200, HappinessMap(*object).dump()};
    }
    if (const auto id = IdAfter(path, "add"); id && isPost) {
        const auto building = IntegerParam(parameters, "player_building_id");
        const auto cell = CellParams(parameters);
        if (!building || !cell) {
            return Refused(400, "\"player_building_id\", \"x\" and \"y\" must be numbers");
        }
        if (!editing(*id)) {
            return notEditing();
        }
        // The request names no sector, so the storage of every sector is searched, and the entry
        // that holds the building gives the new object its "bss_id".
        for (Json& entry : (*m_editing)["storage"]) {
            Json& stored = entry["buildings"];
            // JSON numbers compare by value, so an id read from the file and one stored by
            // "remove" both match.
            const auto found = std::find(stored.begin(), stored.end(), Json(*building));
            if (found == stored.end()) {
                continue;
            }
            // Leaves the storage before the answer is built, so that the happiness sent back no
            // longer counts the building as stored.
            stored.erase(found);
            Json object = {{"layout_object_id", NextObjectId()},
                           {"player_building_id", *building},
                           {"position", {{"x", cell->first}, {"y", cell->second}}},
                           {"bss_id", entry.value("bss_id", 0)},
                           {"exit_road", false}};
            (*m_editing)["map"].push_back(object);
            return Answer{200, HappinessMap(object).dump()};
        }
        return Refused(404, "building " + std::to_string(*building) + " is not in the layout's storage");
    }
    if (const auto id = IdAfter(path, "create-road"); id && isPost) {
        const auto sector = IntegerParam(parameters, "business_sector_id");
        const std::string* text = Param(parameters, "coordinates");
        // A missing parameter becomes null and unreadable text a discarded value; neither is an
        // array, so the array test refuses both. All cells are checked before the first road is
        // made. An empty list passes and makes no road.
        const Json cells = text ? Json::parse(*text, nullptr, false) : Json();
        const bool cellsRead =
            cells.is_array() && std::all_of(cells.begin(), cells.end(), [](const Json& cell) {
                return cell.is_object() && cell.contains("x") && cell.contains("y") &&
                       cell["x"].is_number() && cell["y"].is_number();
            });
        if (!sector || !cellsRead) {
            return Refused(400,
                           "\"business_sector_id\" must be a number and \"coordinates\" a list of cells");
        }
        if (!editing(*id)) {
            return notEditing();
        }
        Json roads = Json::array();
        for (const Json& cell : cells) {
            // Asked for anew per cell, after the road before it has joined the map: with 1004 as
            // the highest id, three cells get 1005, 1006 and 1007. The -1 stored as the building
            // id below is what marks an object as a road for the other operations. Coordinates
            // with a fraction are accepted and cut, so 2.7 becomes 2.
            const int roadId = NextObjectId();
            (*m_editing)["map"].push_back(
                {{"layout_object_id", roadId},
                 {"player_building_id", -1},
                 {"position", {{"x", cell["x"].get<int>()}, {"y", cell["y"].get<int>()}}},
                 {"bss_id", *sector},
                 {"exit_road", false}});
            roads.push_back(roadId);
        }
        return Answer{
            200,
            Json{{"roads", roads}, {"free_buildings", Json::object()}, {"happiness", Happiness(*m_editing)}}
                .dump()};
    }
    if (const auto id = IdAfter(path, "delete-road"); id && isPost) {
        const auto sector = IntegerParam(parameters, "business_sector_id");
        const std::string* text = Param(parameters, "ids");
        const Json ids = text ? Json::parse(*text, nullptr, false) : Json();
        // The ids come as texts, such as ["1005","1006"], although "create-road" answers them as
        // numbers. This check is also what allows the loop below to read each number without
        // testing it again.
        const bool idsRead = ids.is_array() && std::all_of(ids.begin(), ids.end(), [](const Json& roadId) {
                                 return roadId.is_string() && Integer(roadId.get<std::string>());
                             });
        if (!sector || !idsRead) {
            return Refused(400,
                           "\"business_sector_id\" must be a number and \"ids\" a list of decimal texts");
        }
        if (!editing(*id)) {
            return notEditing();
        }
        Json& objects = (*m_editing)["map"];
        for (const Json& roadId : ids) {
            const long long value = *Integer(roadId.get<std::string>());
            // The negative building id is required as well, so the object id of a building is
            // never deleted as a road.
            const auto found = std::find_if(objects.begin(), objects.end(), [&](const Json& object) {
                return object.value("layout_object_id", 0LL) == value &&
                       object.value("player_building_id", 0) < 0;
            });
            if (found == objects.end()) {
                return Refused(404, "no road " + std::to_string(value) + " in the layout");
            }
            objects.erase(found);
        }
        return Answer{200, Json{{"exit_main_road", Json::array()},
                                {"not_exit_main_road", Json::array()},
                                {"free_buildings", Json::object()},
                                {"happiness", Happiness(*m_editing)}}
                               .dump()};
    }
    if (const auto id = IdAfter(path, "apply"); id && isPost) {
        if (!Param(parameters, "image")) {
            return Refused(400, "\"image\" is missing");
        }
        return Apply(*id, maps);
    }
    if (const auto id = IdAfter(path, "cancel"); id && isPost) {
        if (!Param(parameters, "image")) {
            return Refused(400, "\"image\" is missing");
        }
        if (!Saved(*id)) {
            return Refused(404, "no layout " + std::to_string(*id));
        }
        // Cancelling a saved layout that is not being edited also answers true, and an open edit
        // of another layout goes on.
        if (editing(*id)) {
            m_editing.reset();
        }
        return Answer{200, "true"};
    }
    return std::nullopt;
}

// Works in two steps: it first settles which saved layout is the active one, taking over the
// working copy if it belongs to that layout, and then carries the building positions into the
// sector maps.
LayoutAnswers::Answer LayoutAnswers::Apply(long long layoutId, std::map<int, std::string>& maps) {
    Json* saved = Saved(layoutId);
    if (!saved) {
        return Refused(404, "no layout " + std::to_string(layoutId));
    }
    // The layout being edited is saved; a saved layout named by its id is applied as it stands.
    if (m_editing && m_editing->value("id", 0LL) == layoutId) {
        *saved = std::move(*m_editing);
        // The move leaves a null value inside the optional, and reading a member of that with
        // value() would throw, so the edit has to be closed here.
        m_editing.reset();
    }
    // Compares addresses, not contents, so exactly one layout ends up active even if two are
    // equal.
    for (Json& layout : m_layouts) {
        layout["active"] = &layout == saved;
    }
    // The buildings of the layout move to its cells in the sector maps; roads and the storage
    // stay as the maps have them.
    std::map<long long, const Json*> cells;
    // Collects the cell of each building by its id, so that every sector map can be matched in one
    // pass. The pointers lead into the saved layout, which is not changed again below. If a
    // building occurs twice, its last cell counts.
    for (const Json& object : (*saved)["map"]) {
        if (object.value("player_building_id", 0LL) > 0) {
            cells[object["player_building_id"].get<long long>()] = &object["position"];
        }
    }
    for (auto& [type, text] : maps) {
        Json map = Json::parse(text);
        bool changed = false;
        for (Json& building : map["map_buildings"]) {
            // A map building without an id counts as 0, which is never found, since only ids above
            // 0 were collected.
            const auto cell = cells.find(building.value("building_map_id", 0LL));
            if (cell != cells.end()) {
                building["building_position"] = {{"x", cell->second->value("x", 0)},
                                                 {"y", cell->second->value("y", 0)}};
                changed = true;
            }
        }
        // A map without a building of the layout keeps its text exactly as it was, as writing it
        // out again could change its spacing and key order.
        if (changed) {
            text = map.dump();
        }
    }
    return {200, "true"};
}

}  // namespace fd::localserver
