#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector3.h"
#include "views/mapobjects/IsoShapes.h"

namespace fd {

class IIsometryObject;

// What the pair pass reads of one object: a copy taken on the main thread, so that the pass can run
// on a worker while the objects move on.
struct IsoSortEntry {
    fd::IsoBox Box;
    fd::IsoHexagon Hexagon;
    bool IgnoreDepthSort = false;
};

// The isometric depth order of map views. For every pair whose silhouettes overlap the box with
// the smaller coordinates along the first separating axis (x, then y, then z; touching faces count
// as separated) is in front; every object lists the objects behind it, and a depth-first walk
// numbers them back to front, so depth grows towards the viewer and objects in no relation keep
// list order. Objects with IgnoreDepthSort take no part in the order, keep their depth and are
// still placed. Keeps no state of its own.
class IsometryUtils {
public:
    IsometryUtils() = delete;

    // The whole sort on the calling thread: empties every object's ObjectsBehind, compares every
    // pair, numbers the objects through ObjectsBehind and IsVisited, calls SortObject on each
    // (ignored ones too) and returns the final depth counter (0 for an empty list).
    static int SortObjects(const std::vector<IIsometryObject*>& objects);
    template <typename T>
    static int SortObjects(const std::vector<T*>& objects) {
        return SortObjects(std::vector<IIsometryObject*>(objects.begin(), objects.end()));
    }

    // The pair pass over copied shapes, with the result of SortObjects' pass over every pair (i
    // ascending, j > i ascending): behind[k] receives the indices of the entries behind entry k in
    // ascending order. From a few dozen entries on, only pairs whose silhouettes share a cell of a
    // grid are compared, so a grown city costs about its size rather than its square. Resizes
    // `behind` to the entries and reuses the lists' storage.
    static void ComparePairs(const std::vector<IsoSortEntry>& entries,
                             std::vector<std::vector<std::uint32_t>>& behind);

    // Whether two silhouettes overlap; silhouettes that only touch do not.
    static bool DoObjectsOverlap(const fd::IsoHexagon& a, const fd::IsoHexagon& b);

    enum class Front : std::uint8_t { None, First, Second };
    // Which of two objects is in front: None when their silhouettes do not overlap or their boxes
    // interpenetrate.
    static Front GetFrontObject(const IsoSortEntry& a, const IsoSortEntry& b);

    // What an object of footprint `size` adds to the depth counter: a quarter of its x and y sizes
    // together, rounded to the nearest integer with halves to even (1x1 adds 0, 2x1 1, 3x3 2).
    static int DepthStep(const engine::Vector3& size);
};

}  // namespace fd
