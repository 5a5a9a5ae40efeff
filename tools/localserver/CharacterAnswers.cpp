/*
 * Keeps the map characters and their wishes in memory, answers their data and turns claimed wishes
 * into buildings. Load reads the times as offsets; Anchor, which CharacterText and Claim call
 * first, adds the clock's time to them once. Claim checks the whole request, lets BuildingAnswers
 * place the buildings, replaces the used wishes and restarts the cooldown. Register hands over the
 * buildings, the catalogue and the clock, so it has to run before a claim is handled.
 */
#include "localserver/CharacterAnswers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/BuildingAnswers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

CharacterAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

// A null member counts as missing, where nlohmann's own value() would throw on converting null to
// a number. A member of a wrong type still throws; Load and the reading of the points in Claim
// catch that.
template <typename T>
T ValueOr(const Json& object, const char* key, T fallback) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return fallback;
    }
    return found->get<T>();
}

}  // namespace

CharacterAnswers::CharacterAnswers() = default;
CharacterAnswers::~CharacterAnswers() = default;

bool CharacterAnswers::Load(const std::string& dir, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(dir) / "characters.json";
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path.string();
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    const Json list = Json::parse(text.str(), nullptr, false);
    if (!list.is_array()) {
        error = path.string() + " is no JSON list";
        return false;
    }
    try {
        const auto readWish = [](const Json& entry) {
            Wish wish;
            wish.id = ValueOr(entry, "id", 0);
            // An offset until the server's clock is anchored.
            wish.doneAt = ValueOr<std::int64_t>(entry, "done_in", 0);
            const Json building = entry.value("building", Json::object());
            wish.buildingId = ValueOr(building, "id", 0);
            wish.level = ValueOr(building, "level", 1);
            return wish;
        };
        for (const Json& entry : list) {
            Character character;
            character.objectId = ValueOr(entry, "object_id", 0);
            character.status = ValueOr(entry, "status", 1);
            character.type = ValueOr(entry, "type", 3);
            character.objectType = ValueOr(entry, "object_type", 0);
            character.entityId = ValueOr(entry, "entity_id", 0);
            character.claimAmount = ValueOr(entry, "claim_amount", 1);
            character.frequency = ValueOr(entry, "frequency", 1.0f);
            character.sector = ValueOr(entry, "bss_id", 1);
            character.energyCost = ValueOr(entry, "energy_cost", 0);
            character.coolDown = ValueOr<std::int64_t>(entry, "cool_down_in", 0);
            character.claimCoolDown = ValueOr<std::int64_t>(entry, "claim_cool_down", 0);
            character.wishInterval = ValueOr<std::int64_t>(entry, "wish_interval", 0);
            for (const Json& wish : entry.value("wishes", Json::array())) {
                character.wishes.push_back(readWish(wish));
                // New ids start above the highest loaded one: wishes 3 and 7 make the next id 8,
                // so a wish added by a claim never shares an id with a loaded one.
                character.nextWishId = std::max(character.nextWishId, character.wishes.back().id + 1);
            }
            // These are templates. Claim copies their building and level, and gives the copy its
            // own id and due time, so the "id" and "done_in" read here have no effect.
            for (const Json& wish : entry.value("next_wishes", Json::array())) {
                character.nextWishes.push_back(readWish(wish));
            }
            // A repeated "object_id" replaces the character read before it.
            m_characters[character.objectId] = std::move(character);
        }
    } catch (const std::exception& exception) {
        error = path.string() + ": " + exception.what();
        return false;
    }
    return true;
}

// The route captures this object and m_buildings is a plain pointer, so both this object and
// `buildings` must outlive the routes.
void CharacterAnswers::Register(Routes& routes, BuildingAnswers& buildings,
                                std::function<std::string()> catalogue, std::function<std::int64_t()> now) {
    m_buildings = &buildings;
    m_catalogue = std::move(catalogue);
    m_now = std::move(now);
    routes.Add([this](const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer = Handle(request.method, request.path, request.parameters);
        if (!answer) {
            return std::nullopt;
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

// Offsets become times once: with the clock at 1000, a "done_in" of 60 becomes 1060. A second pass
// would add the clock again, hence the flag. Without a clock the flag stays unset, so the offsets
// can still be anchored later. The templates in nextWishes are left out because Claim sets their
// due time itself.
void CharacterAnswers::Anchor() {
    if (m_anchored || !m_now) {
        return;
    }
    m_anchored = true;
    const std::int64_t now = m_now();
    for (auto& [id, character] : m_characters) {
        character.coolDown += now;
        for (Wish& wish : character.wishes) {
            wish.doneAt += now;
        }
    }
}

// Not const, because the first call may anchor the times.
std::string CharacterAnswers::CharacterText(int characterId) {
    Anchor();
    const auto found = m_characters.find(characterId);
    if (found == m_characters.end()) {
        return "{}";
    }
    const Character& character = found->second;
    Json wishes = Json::array();
    for (const Wish& wish : character.wishes) {
        wishes.push_back({{"id", wish.id},
                          {"done_at", wish.doneAt},
                          {"building", {{"id", wish.buildingId}, {"level", wish.level}}}});
    }
    return Json{{"object_id", character.objectId},
                {"status", character.status},
                {"type", character.type},
                {"object_type", character.objectType},
                {"cool_down", character.coolDown},
                {"entity_id", character.entityId},
                {"wishes", wishes},
                {"claim_amount", character.claimAmount},
                {"frequency", character.frequency},
                {"booster", nullptr},
                {"bss_id", character.sector},
                {"energy_cost", character.energyCost}}
        .dump();
}

std::optional<CharacterAnswers::Answer> CharacterAnswers::Handle(std::string_view method,
                                                                 std::string_view path,
                                                                 const Parameters& parameters) {
    static constexpr std::string_view kPrefix = "/v1/character/";
    if (method == "POST" && path == "/v1/character/claim") {
        return Claim(parameters);
    }
    // The claim path is also below the prefix; a GET of it ends in the 404 here, since "claim" is
    // no number. A number that names no character gets an empty list with 200 instead.
    if ((method == "GET" || method == "HEAD") && path.starts_with(kPrefix)) {
        const std::optional<int> id = Int32(path.substr(kPrefix.size()));
        if (!id) {
            return Refused(404, "no such character: " + std::string(path.substr(kPrefix.size())));
        }
        const std::string text = CharacterText(*id);
        return Answer{200, text == "{}" ? "[]" : "[" + text + "]"};
    }
    return std::nullopt;
}

// Accepts a catalogue that is a list or an object with the list under "buildings". The first entry
// with the id decides, whatever its level; an unknown building or an unreadable catalogue gives
// kind 0. The catalogue is asked for and parsed anew at each call.
int CharacterAnswers::KindOf(int buildingId) const {
    const Json catalogue = m_catalogue ? Json::parse(m_catalogue(), nullptr, false) : Json();
    const Json* list =
        catalogue.is_object() && catalogue.contains("buildings") ? &catalogue["buildings"] : &catalogue;
    if (list->is_array()) {
        for (const Json& entry : *list) {
            if (entry.is_object() && ValueOr(entry, "building_id", -1) == buildingId) {
                return ValueOr(entry, "building_logic_type", 0);
            }
        }
    }
    return 0;
}

// Works in two passes. The first checks the points and collects them without touching the
// character, so a refusal at the last point leaves no building behind from the earlier ones. The
// second places the buildings and renews the wishes and the cooldown.
CharacterAnswers::Answer CharacterAnswers::Claim(const Parameters& parameters) {
    Anchor();
    const std::optional<int> characterId = Int32(Param(parameters, "character_id"));
    if (!characterId) {
        return Refused(400, "\"character_id\" is not a number");
    }
    const auto found = m_characters.find(*characterId);
    if (found == m_characters.end()) {
        return Refused(400, "no such character: " + std::to_string(*characterId));
    }
    Character& character = found->second;
    const Json points = Json::parse(Param(parameters, "points"), nullptr, false);
    if (!points.is_array() || points.empty()) {
        return Refused(400, "\"points\" is not a JSON list of claimed wishes");
    }
    struct Point {
        int wishId = 0;
        int x = 0;
        int y = 0;
        int buildingId = 0;
        int level = 1;
    };
    std::vector<Point> claimed;
    std::set<int> wishIds;
    std::set<std::pair<int, int>> cells;
    for (const Json& point : points) {
        if (!point.is_object() || !point.contains("id") || !point.contains("x") || !point.contains("y")) {
            return Refused(400, "a claimed wish lacks \"id\", \"x\" or \"y\"");
        }
        Point entry;
        try {
            entry = Point{point["id"].get<int>(), point["x"].get<int>(), point["y"].get<int>(),
                          ValueOr(point, "building_id", 0), ValueOr(point, "level", 1)};
        } catch (const std::exception&) {
            return Refused(400, "a claimed wish is not made of numbers");
        }
        const auto wish =
            std::find_if(character.wishes.begin(), character.wishes.end(),
                         [&entry](const Wish& candidate) { return candidate.id == entry.wishId; });
        // The insertion fails when a wish is named a second time in one request, which keeps one
        // wish from yielding two buildings.
        if (wish == character.wishes.end() || !wishIds.insert(entry.wishId).second) {
            return Refused(400, "wish " + std::to_string(entry.wishId) + " is not one of the character's");
        }
        if (!cells.insert({entry.x, entry.y}).second) {
            return Refused(400, "two claimed wishes at one cell");
        }
        // The building is the one the character wished for, whatever the client sent.
        entry.buildingId = wish->buildingId;
        entry.level = wish->level;
        claimed.push_back(entry);
    }
    // No refusal follows from here on, so the changes below belong to one accepted claim.
    const std::int64_t now = m_now ? m_now() : 0;
    Json buildings = Json::array();
    for (const Point& point : claimed) {
        const int mapId = m_buildings->Place(point.buildingId, KindOf(point.buildingId), point.level, point.x,
                                             point.y, character.sector);
        // The record is read back from BuildingAnswers, so the client sees the building as it is
        // kept there, with its new map id.
        buildings.push_back({{"model", Json::parse(m_buildings->RecordText(mapId))}});
        ++m_claimedBuildings;
    }
    std::erase_if(character.wishes, [&wishIds](const Wish& wish) { return wishIds.contains(wish.id); });
    // Adds as many wishes as were claimed, taking the templates in turn: with three templates and
    // nextTemplate at 4, index 4 % 3 = 1 picks the second one. Without templates the character
    // just runs out of wishes.
    for (std::size_t added = 0; added < claimed.size() && !character.nextWishes.empty(); ++added) {
        Wish next = character.nextWishes[character.nextTemplate % character.nextWishes.size()];
        ++character.nextTemplate;
        next.id = character.nextWishId++;
        next.doneAt = now + character.wishInterval;
        character.wishes.push_back(next);
    }
    // The cooldown counts from this claim, not from the end of the previous one; claiming early
    // does not add the two together.
    character.coolDown = now + character.claimCoolDown;
    Json wishes = Json::array();
    for (const Wish& wish : character.wishes) {
        wishes.push_back({{"id", wish.id},
                          {"done_at", wish.doneAt},
                          {"building", {{"id", wish.buildingId}, {"level", wish.level}}}});
    }
    return {200, Json{{"buildings", buildings},
                      {"cool_down", character.coolDown},
                      {"wish_time", Json::array()},
                      {"wishes", wishes},
                      {"frequency", character.frequency}}
                     .dump()};
}

}  // namespace fd::localserver
