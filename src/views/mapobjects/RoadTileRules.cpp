/*
 * Picks the tile a road, wall or ground cell shows from a mask of its neighbours, and turns rule
 * sets into JSON text and back. A mask built by NeighbourMask over a set's AdjacentDirections goes
 * to GetTile, which takes the first rule that fits. Filters have a meaning only together with the
 * direction order they were baked for, so both are kept, written and read as one set.
 * RoadTileRulesFor bakes the built-in sets at first use and hands out references to them.
 */
#include "views/mapobjects/RoadTileRules.h"

#include <nlohmann/json.hpp>

#include "views/mapobjects/RoadTileRulesAuthoring.h"

namespace fd {
namespace {

using Json = nlohmann::json;

Json ToJson(const RoadTileResponce& tile) {
    return Json{{"Sprite", tile.Sprite},
                {"Rotation", {tile.Rotation.x, tile.Rotation.y, tile.Rotation.z, tile.Rotation.w}},
                {"RoadTileType", static_cast<int>(tile.TileType)}};
}

// Missing keys are filled in: {} gives an empty sprite, the identity rotation and type 2,
// Intersection. A Sprite that is not a string makes value() throw a Json::exception, so call this
// inside a try block. On false the tile may be half filled, because Sprite is set before the
// rotation is checked.
bool FromJson(const Json& json, RoadTileResponce& tile) {
    if (!json.is_object()) {
        return false;
    }
    tile.Sprite = json.value("Sprite", std::string());
    const Json rotation = json.value("Rotation", Json::array({0.0, 0.0, 0.0, 1.0}));
    if (!rotation.is_array() || rotation.size() != 4) {
        return false;
    }
    for (const Json& value : rotation) {
        if (!value.is_number()) {
            return false;
        }
    }
    tile.Rotation = engine::Quaternion{rotation[0].get<float>(), rotation[1].get<float>(),
                                       rotation[2].get<float>(), rotation[3].get<float>()};
    const int type = json.value("RoadTileType", 2);
    // Turn, 5, is the highest enumerator; one added after it is refused here until this bound
    // moves too. The enum numbers are the stored form, so renumbering them changes the meaning of
    // text already written.
    if (type < 0 || type > static_cast<int>(RoadTileType::Turn)) {
        return false;
    }
    tile.TileType = static_cast<RoadTileType>(type);
    return true;
}

}  // namespace

RoadRulesBinary::RoadRulesBinary(engine::Vector3 eulerDegrees, std::string sprite, RoadTileTypes kind,
                                 std::uint32_t positive, std::uint32_t negative)
    : PositiveFilter(positive), NegativeFilter(negative) {
    RoadTile.Sprite = std::move(sprite);
    RoadTile.Rotation = engine::Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    switch (kind) {
        case RoadTileTypes::Dot: RoadTile.TileType = RoadTileType::Blank; break;
        case RoadTileTypes::Straight:
            // The comparison is exact. BakeRoadRules passes 90.0f * v, so v = 1 and v = 3 arrive
            // as 90 and 270 without rounding and count as vertical, while 0 and 180 are
            // horizontal. An equivalent angle such as -90 would be horizontal as well.
            RoadTile.TileType = eulerDegrees.y == 90.0f || eulerDegrees.y == 270.0f
                                    ? RoadTileType::Straight_Vertical
                                    : RoadTileType::Straight_Horizontal;
            break;
        case RoadTileTypes::Turn: RoadTile.TileType = RoadTileType::Turn; break;
        default: RoadTile.TileType = RoadTileType::Intersection; break;
    }
}

// The place in this list fixes the mask bit: with 28 entries {0, 1} is bit 27, {-1, 0} bit 26 and
// the last, {2, -2}, bit 0. Filters baked over one order do not fit masks built over another.
const std::vector<engine::Vector2Int>& DefaultAdjacentDirections() {
    static const std::vector<engine::Vector2Int> directions = {
        {0, 1}, {-1, 0}, {1, 0},  {0, -1}, {-1, 1}, {1, 1},   {-1, -1}, {1, -1}, {0, 2},   {-2, 0},
        {2, 0}, {0, -2}, {-1, 2}, {1, 2},  {-2, 1}, {-2, -1}, {2, 1},   {2, -1}, {-1, -2}, {1, -2},
        {0, 3}, {-3, 0}, {3, 0},  {0, -3}, {-2, 2}, {2, 2},   {-2, -2}, {2, -2}};
    return directions;
}

// List order decides when several rules fit. A rule with both filters 0 accepts every mask and
// hides all rules after it. The returned reference points into this set, so it must not outlive
// the set or a change to its rules.
const RoadTileResponce& TileRulesSettings::GetTile(std::uint32_t mask) const {
    for (const RoadRulesBinary& rule : _rulesList) {
        if (rule.IsAcceptable(mask)) {
            return rule.RoadTile;
        }
    }
    return DefaultResponce;
}

std::string WriteTileRulesSettings(const TileRulesSettings& settings) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json directions = Json::array();
    for (const engine::Vector2Int d : settings.AdjacentDirections) {
        directions.push_back({d.x, d.y});
    }
    Json rules = Json::array();
    for (const RoadRulesBinary& rule : settings._rulesList) {
        rules.push_back({{"RoadTile", ToJson(rule.RoadTile)},
                         {"PositiveFilter", rule.PositiveFilter},
                         {"NegativeFilter", rule.NegativeFilter}});
    }
    const Json data = {
        {"AdjacentDirections", directions},
        {"DefaultSprite", settings.DefaultSprite},
        {"EgoisticRules", settings.EgoisticRules},
        {"TilesPlane", settings.TilesPlane},
        {"IsoSorting", settings.IsoSorting},
        {"CityEnterPointSprite", settings.CityEnterPointSprite},
        {"GlobalTextureOverlaySprite", settings.GlobalTextureOverlaySprite},
        {"NormalMaterial", settings.NormalMaterial},
        {"DirectionArrowSprite", settings.DirectionArrowSprite},
        {"DefaultResponce", ToJson(settings.DefaultResponce)},
        {"CityEnterPointResponce", ToJson(settings.CityEnterPointResponce)},
        {"DirectionArrow", ToJson(settings.DirectionArrow)},
        {"Translation", {settings.Translation.x, settings.Translation.y, settings.Translation.z}},
        {"_rulesList", rules}};
    // dump() throws when a string in the set is not valid UTF-8.
    return Json{{"class", "TileRulesSettings"}, {"data", data}}.dump();
}

bool ReadTileRulesSettings(const std::string& text, TileRulesSettings& settings, std::string& error) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so fails the next test.
    const Json asset = Json::parse(text, nullptr, false);
    if (!asset.is_object() || asset.value("class", std::string()) != "TileRulesSettings" ||
        !asset.contains("data") || !asset["data"].is_object()) {
        error = "not a TileRulesSettings asset";
        return false;
    }
    const Json& data = asset["data"];
    TileRulesSettings read;
    try {
        // A new set already holds the 28 default directions; without the clear, the stored ones
        // would be appended after them and shift every bit.
        read.AdjacentDirections.clear();
        for (const Json& d : data.at("AdjacentDirections")) {
            read.AdjacentDirections.push_back({d.at(0).get<int>(), d.at(1).get<int>()});
        }
        read.DefaultSprite = data.value("DefaultSprite", std::string());
        read.EgoisticRules = data.value("EgoisticRules", false);
        read.TilesPlane = data.value("TilesPlane", false);
        read.IsoSorting = data.value("IsoSorting", false);
        read.CityEnterPointSprite = data.value("CityEnterPointSprite", std::string());
        read.GlobalTextureOverlaySprite = data.value("GlobalTextureOverlaySprite", std::string());
        read.NormalMaterial = data.value("NormalMaterial", std::string());
        read.DirectionArrowSprite = data.value("DirectionArrowSprite", std::string());
        const Json translation = data.value("Translation", Json::array({0.0, 0.0, 0.0}));
        read.Translation = {translation.at(0).get<float>(), translation.at(1).get<float>(),
                            translation.at(2).get<float>()};
        bool ok =
            FromJson(data.value("DefaultResponce", Json::object()), read.DefaultResponce) &&
            FromJson(data.value("CityEnterPointResponce", Json::object()), read.CityEnterPointResponce) &&
            FromJson(data.value("DirectionArrow", Json::object()), read.DirectionArrow);
        for (const Json& rule : data.at("_rulesList")) {
            RoadRulesBinary binary;
            // The filters are read even after a bad tile has made ok false, so a missing filter
            // still ends in the catch block with that exception's text.
            ok = ok && FromJson(rule.at("RoadTile"), binary.RoadTile);
            binary.PositiveFilter = rule.at("PositiveFilter").get<std::uint32_t>();
            binary.NegativeFilter = rule.at("NegativeFilter").get<std::uint32_t>();
            read._rulesList.push_back(std::move(binary));
        }
        // The mask has 32 bits, one per direction. With 33 directions the first one would be
        // shifted out of it.
        if (!ok || read.AdjacentDirections.size() > 32) {
            error = "a tile answer or the direction list cannot be read";
            return false;
        }
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    // The caller's set is replaced only here, so a failed read leaves it as it was.
    settings = std::move(read);
    return true;
}

const TileRulesSettings& RoadTileRulesFor(int mapObjectKind) {
    // One guarded start for the three sets: every road view asks at each of its tile updates.
    struct Shipped {
        TileRulesSettings roads = BakeStandardTileRules("Road", false, false);
        TileRulesSettings walls = BakeStandardTileRules("Wall", true, false);
        TileRulesSettings tiles = BakeStandardTileRules("Tile", true, false);
    };
    // A function-local static is initialised once, even when several threads arrive together, and
    // the references handed out stay valid until the program ends.
    static const Shipped shipped;
    switch (mapObjectKind) {
        case 37: return shipped.walls;
        case 38: return shipped.tiles;
        default: return shipped.roads;
    }
}

}  // namespace fd
