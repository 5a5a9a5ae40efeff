/*
 * Enlarges a sector map by adding copies of all its buildings around the original ones. The
 * constructor reads each building's footprint from the catalogue. Scale packs the sample's
 * footprints into one block, searches for the smallest square map with room for the needed blocks,
 * and writes one copy of the sample into each slot with new map ids, cells and copy numbers. The
 * highest copy numbers go out through `copyNumbers`, which ExtendInstanceUnlocks then takes to
 * lengthen the unlock lists to match. Failures come back as none with `error` set.
 */
#include "localserver/ScaledCity.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

int IntMember(const Json& object, const char* name, int fallback) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) {
        return fallback;
    }
    // Read as 64 bits first, so that 3000000000 gives the fallback instead of wrapping to a wrong
    // int.
    const auto value = found->get<std::int64_t>();
    return value < INT32_MIN || value > INT32_MAX ? fallback : static_cast<int>(value);
}

// The slots of `sideX` × `sideY` cells on a square map of `mapSide`, row by row, that leave the
// sample's rectangle (0, 0)-(width, height) free.
std::vector<std::pair<int, int>> Slots(int mapSide, int sideX, int sideY, int width, int height,
                                       std::size_t wanted) {
    // Both sides must be at least 1, or the loops would not advance; CopyBlock starts at 1 × 1 for
    // this.
    std::vector<std::pair<int, int>> slots;
    for (int y = 0; y + sideY <= mapSide && slots.size() < wanted; y += sideY) {
        for (int x = 0; x + sideX <= mapSide && slots.size() < wanted; x += sideX) {
            // Testing the slot's top left corner is enough, since a slot extends right and down
            // from it. On a map of 20 with slots of 5 × 5 and a sample of 10 × 10, the four
            // corners inside the sample drop out and 12 of 16 slots remain.
            if (x < width && y < height) {
                continue;
            }
            slots.emplace_back(x, y);
        }
    }
    return slots;
}

// One copy of a sample map: each object's cell within a rectangle of `width` × `height`.
struct CopyBlock {
    int width = 1;
    int height = 1;
    std::vector<std::pair<int, int>> offsets;  // per object of the sample, in its order
};

// Packs the footprints shelf by shelf, the tallest first, into rows about as wide as a square of
// their summed area, so that a copy takes little more ground than its objects do.
CopyBlock Pack(const std::vector<std::pair<int, int>>& footprints) {
    int area = 0;
    int widest = 1;
    for (const auto& [x, y] : footprints) {
        area += x * y;
        widest = std::max(widest, x);
    }
    int rowWidth = 1;
    // Finds the square root of the area, rounded up: an area of 13 gives a width of 4.
    while (rowWidth * rowWidth < area) {
        ++rowWidth;
    }
    // Without this, an object wider than the row would stick out of its shelf.
    rowWidth = std::max(rowWidth, widest);

    std::vector<std::size_t> order(footprints.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Indexes are sorted instead of the footprints, so the sample's order is not lost. The stable
    // sort keeps objects of equal height in that order, which makes the packing repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return footprints[a].second > footprints[b].second;
    });
    CopyBlock block;
    block.offsets.resize(footprints.size());
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (const std::size_t i : order) {
        const auto [w, h] = footprints[i];
        // Opens a new shelf below. With a row width of 4, the footprints 3 × 2, 2 × 2, 2 × 1 and 1
        // × 1 land at (0, 0), (0, 2), (2, 2) and (0, 4), a block of 4 × 5.
        if (x + w > rowWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Stored under the sample's index, not the sorted one, because Scale pairs offsets[i] with
        // sample[i].
        block.offsets[i] = {x, y};
        x += w;
        shelf = std::max(shelf, h);
        block.width = std::max(block.width, x);
    }
    // The last shelf is not yet in `y`. An empty sample still gets height 1.
    block.height = std::max(1, y + shelf);
    return block;
}

}  // namespace

// An unreadable catalogue is not reported: the table stays empty and Footprint then answers 1 × 1
// for every type.
ScaledCity::ScaledCity(std::string_view catalogueJson) {
    const Json catalogue = Json::parse(catalogueJson, nullptr, false);
    if (!catalogue.is_object() || !catalogue.contains("buildings") || !catalogue["buildings"].is_array()) {
        return;
    }
    for (const Json& entry : catalogue["buildings"]) {
        if (!entry.is_object() || !entry.contains("dimensions") || !entry["dimensions"].is_object()) {
            continue;
        }
        const Json& dimensions = entry["dimensions"];
        // Sides of 0 or less are raised to 1, so each object takes up at least one cell in Pack.
        const int x = std::max(1, IntMember(dimensions, "x", 1));
        const int y = std::max(1, IntMember(dimensions, "y", 1));
        m_footprints[{IntMember(entry, "building_id", 0), IntMember(entry, "building_level", 0)}] = {x, y};
    }
}

std::pair<int, int> ScaledCity::Footprint(int typeId, int level) const {
    const auto found = m_footprints.find({typeId, level});
    return found != m_footprints.end() ? found->second : std::pair{1, 1};
}

std::optional<std::string> ScaledCity::Scale(std::string_view mapJson, int factor, std::string& error,
                                             std::map<int, int>* copyNumbers) const {
    if (factor < 1 || factor > kMaxFactor) {
        error = "the scale " + std::to_string(factor) + " is not in 1.." + std::to_string(kMaxFactor);
        return std::nullopt;
    }
    Json map = Json::parse(mapJson, nullptr, false);
    if (!map.is_object() || !map.contains("map_size") || !map["map_size"].is_object() ||
        !map.contains("map_buildings") || !map["map_buildings"].is_array()) {
        error = "a sector map has no \"map_size\" or no \"map_buildings\" list";
        return std::nullopt;
    }
    // Returns the text as it came, since a dump would reorder its keys. It stands after the
    // checks, so a malformed map is refused at scale 1 too; `copyNumbers` is left alone.
    if (factor == 1) {
        return std::string(mapJson);
    }
    const int width = std::max(0, IntMember(map["map_size"], "width", 0));
    const int height = std::max(0, IntMember(map["map_size"], "height", 0));
    // A real copy, not a reference: the loop below appends to the same list and would otherwise
    // walk over its own additions.
    const Json sample = map["map_buildings"];

    // Each copy is one block of the sample's objects packed by their footprints.
    std::vector<std::pair<int, int>> footprints;
    std::map<int, int> nextCopyNumber;  // type -> the copy number the next copy of it takes
    for (const Json& building : sample) {
        if (!building.is_object()) {
            // A placeholder that keeps the footprints in step with the sample's indexes; the copy
            // loop skips the element itself.
            footprints.emplace_back(1, 1);
            continue;
        }
        const int type = IntMember(building, "building_id", 0);
        footprints.push_back(Footprint(type, IntMember(building, "building_level", 0)));
        // With copies 1, 2 and 3 in the sample, the next number is 4. Types whose buildings carry
        // no "instance_index" get no entry here.
        if (building.contains("instance_index")) {
            nextCopyNumber[type] =
                std::max(nextCopyNumber[type], IntMember(building, "instance_index", 0) + 1);
        }
    }
    const CopyBlock block = Pack(footprints);
    // The sample itself counts as the first of the `factor` parts.
    const auto wanted = static_cast<std::size_t>(factor - 1);
    int mapSide = std::max(width, height);
    std::vector<std::pair<int, int>> slots;
    // Grows the square one cell at a time from the sample's longer side, so the first side with
    // enough slots is the smallest one.
    for (; mapSide <= kMaxMapSide; ++mapSide) {
        slots = Slots(mapSide, block.width, block.height, width, height, wanted);
        if (slots.size() == wanted) {
            break;
        }
    }
    // True when the loop ran out without a break, and also when the sample alone is larger than
    // the limit.
    if (mapSide > kMaxMapSide) {
        error = "a sector map of " + std::to_string(sample.size()) + " objects grown " +
                std::to_string(factor) + " times needs more than " + std::to_string(kMaxMapSide) +
                " cells per side";
        return std::nullopt;
    }

    Json& buildings = map["map_buildings"];
    for (int copy = 1; copy < factor; ++copy) {
        const auto [originX, originY] = slots[static_cast<std::size_t>(copy - 1)];
        for (std::size_t i = 0; i < sample.size(); ++i) {
            const Json& building = sample[i];
            if (!building.is_object()) {
                continue;
            }
            const int x = originX + block.offsets[i].first;
            const int y = originY + block.offsets[i].second;
            Json placed = building;
            // Gives each copy its own thousand: in copy 2 the sample's id 1234 becomes the base
            // plus 2234. The ids stay distinct as long as the sample's ids differ in their last
            // three digits.
            placed["building_map_id"] =
                kCopyIdBase + copy * 1000 + IntMember(building, "building_map_id", 0) % 1000;
            placed["building_position"] = Json{{"x", x}, {"y", y}};
            // The copy keeps the sample's other members but no locked sector. Erasing a key that
            // is absent does nothing.
            placed.erase("locked_sector_id");
            if (building.contains("instance_index")) {
                // The count runs on across the copies: a type with numbers 1 to 3 gets 4 to 6 in
                // the first copy and 7 to 9 in the second.
                placed["instance_index"] = nextCopyNumber[IntMember(building, "building_id", 0)]++;
            }
            buildings.push_back(std::move(placed));
        }
    }
    map["map_size"] = Json{{"width", mapSide}, {"height", mapSide}};
    // `next` is one past the last number given out, so 10 is reported as 9. The maximum lets one
    // table collect the results of several maps.
    if (copyNumbers != nullptr) {
        for (const auto& [type, next] : nextCopyNumber) {
            (*copyNumbers)[type] = std::max((*copyNumbers)[type], next - 1);
        }
    }
    return map.dump();
}

// Lengthens a building's list of conditions until it has one element per copy number. Types that
// `copyNumbers` does not name stay as they are, and a list that is already long enough is not
// shortened.
std::optional<std::string> ScaledCity::ExtendInstanceUnlocks(std::string_view unlocksJson,
                                                             const std::map<int, int>& copyNumbers,
                                                             std::string& error) {
    Json unlocks = Json::parse(unlocksJson, nullptr, false);
    if (!unlocks.is_array()) {
        error = "the building instance unlocks are no list";
        return std::nullopt;
    }
    for (Json& entry : unlocks) {
        // The first element serves as the pattern for the new ones, so entries without one are
        // passed over.
        if (!entry.is_object() || !entry.contains("unlock_instances_conditions") ||
            !entry["unlock_instances_conditions"].is_array() ||
            entry["unlock_instances_conditions"].empty() ||
            !entry["unlock_instances_conditions"][0].is_array()) {
            continue;
        }
        const auto wanted = copyNumbers.find(IntMember(entry, "building_id", 0));
        if (wanted == copyNumbers.end()) {
            continue;
        }
        Json& copies = entry["unlock_instances_conditions"];
        // Copied by value, because push_back may move the list's elements and leave a reference
        // dangling.
        const Json first = copies[0];
        // An element's position is its copy number less one: a list of 2 with 5 wanted gains
        // numbers 3, 4 and 5.
        for (int number = static_cast<int>(copies.size()) + 1; number <= wanted->second; ++number) {
            Json rows = first;
            for (Json& row : rows) {
                if (row.is_object()) {
                    row["instance_index"] = number;
                }
            }
            copies.push_back(std::move(rows));
        }
    }
    return unlocks.dump();
}

}  // namespace fd::localserver
