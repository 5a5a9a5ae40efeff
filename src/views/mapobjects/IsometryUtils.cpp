#include "views/mapobjects/IsometryUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "views/mapobjects/IIsometryObject.h"

namespace fd {
namespace {

IsoSortEntry EntryOf(const IIsometryObject& object) {
    return {object.IsoBox(), object.IsoHexagon(), object.IgnoreDepthSort()};
}

// Numbers `object` after everything behind it, consuming its behind list.
void SetObjectDepth(IIsometryObject& object, int& sortDepth) {
    if (object.IsVisited()) {
        return;
    }
    object.IsVisited(true);
    std::vector<IIsometryObject*>& behind = object.ObjectsBehind();
    for (std::size_t index = 0; index < behind.size() && behind[index] != nullptr; ++index) {
        SetObjectDepth(*behind[index], sortDepth);
        behind[index] = nullptr;
    }
    if (object.IgnoreDepthSort()) {
        return;
    }
    object.IsoDepth(static_cast<float>(sortDepth));
    sortDepth += IsometryUtils::DepthStep(object.IsoSize());
}

}  // namespace

bool IsometryUtils::DoObjectsOverlap(const fd::IsoHexagon& a, const fd::IsoHexagon& b) {
    if (b.YMin >= a.YMax || b.XMin >= a.XMax || a.XMin >= b.XMax || a.YMin >= b.YMax) {
        return false;
    }
    return a.HMin < b.HMax && b.HMin < a.HMax;
}

IsometryUtils::Front IsometryUtils::GetFrontObject(const IsoSortEntry& a, const IsoSortEntry& b) {
    if (!DoObjectsOverlap(a.Hexagon, b.Hexagon)) {
        return Front::None;
    }
    const fd::IsoBox& ba = a.Box;
    const fd::IsoBox& bb = b.Box;
    if (ba.XMin >= bb.XMax) {
        return Front::Second;
    }
    if (bb.XMin >= ba.XMax) {
        return Front::First;
    }
    if (ba.YMin >= bb.YMax) {
        return Front::Second;
    }
    if (bb.YMin >= ba.YMax) {
        return Front::First;
    }
    if (ba.ZMin >= bb.ZMax) {
        return Front::Second;
    }
    if (bb.ZMin >= ba.ZMax) {
        return Front::First;
    }
    return Front::None;
}

int IsometryUtils::DepthStep(const engine::Vector3& size) {
    const double value = (static_cast<double>(size.x) + static_cast<double>(size.y)) * 0.25;
    const double below = std::floor(value);
    const double rest = value - below;
    double rounded = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    return static_cast<int>(rounded);
}

namespace {

// Below this many entries every pair is compared: a grid would cost more than it saves.
constexpr std::size_t kGridFromEntries = 64;
// A grid of at most this many cells; cells about twice an average silhouette wide.
constexpr double kMaxGridCells = 1 << 20;

bool Finite(const fd::IsoHexagon& h) {
    return std::isfinite(h.XMin) && std::isfinite(h.XMax) && std::isfinite(h.YMin) && std::isfinite(h.YMax);
}

// The pairs whose silhouettes can overlap, found through a grid over the silhouettes' x and y
// ranges: each entry is listed in the cells its range covers, and a pair is compared in the one
// cell that holds the corner where their ranges start to overlap (the larger of the two x minima,
// the larger of the y minima), so each pair is compared once. A pair that overlaps lies in that
// cell's list twice, so none is missed; the comparison itself is the same as the full pass. False
// (nothing done) where the grid does not apply: an inverted or infinite range.
bool ComparePairsOnGrid(const std::vector<IsoSortEntry>& entries,
                        std::vector<std::vector<std::uint32_t>>& behind) {
    const std::size_t count = entries.size();
    double xLow = 0.0;
    double xHigh = 0.0;
    double yLow = 0.0;
    double yHigh = 0.0;
    double widths = 0.0;
    double heights = 0.0;
    std::size_t sorted = 0;
    for (const IsoSortEntry& entry : entries) {
        if (entry.IgnoreDepthSort) {
            continue;
        }
        const fd::IsoHexagon& h = entry.Hexagon;
        if (!Finite(h) || h.XMin > h.XMax || h.YMin > h.YMax) {
            return false;
        }
        if (sorted == 0) {
            xLow = h.XMin;
            xHigh = h.XMax;
            yLow = h.YMin;
            yHigh = h.YMax;
        }
        xLow = std::min<double>(xLow, h.XMin);
        xHigh = std::max<double>(xHigh, h.XMax);
        yLow = std::min<double>(yLow, h.YMin);
        yHigh = std::max<double>(yHigh, h.YMax);
        widths += static_cast<double>(h.XMax) - h.XMin;
        heights += static_cast<double>(h.YMax) - h.YMin;
        ++sorted;
    }
    if (sorted < 2) {
        return true;  // no pair to compare
    }
    const double span = std::max({xHigh - xLow, yHigh - yLow, 1e-6});
    double cell = std::max(2.0 * std::max(widths, heights) / static_cast<double>(sorted), span / 1024.0);
    cell = std::max(cell, 1e-6);
    const auto columnsOf = [&](double cellSize) {
        return static_cast<std::size_t>((xHigh - xLow) / cellSize) + 1;
    };
    const auto rowsOf = [&](double cellSize) {
        return static_cast<std::size_t>((yHigh - yLow) / cellSize) + 1;
    };
    while (static_cast<double>(columnsOf(cell)) * static_cast<double>(rowsOf(cell)) > kMaxGridCells) {
        cell *= 2.0;
    }
    const std::size_t columns = columnsOf(cell);
    const std::size_t rows = rowsOf(cell);
    const auto column = [&](double x) {
        return std::min(columns - 1, static_cast<std::size_t>(std::max(0.0, (x - xLow) / cell)));
    };
    const auto row = [&](double y) {
        return std::min(rows - 1, static_cast<std::size_t>(std::max(0.0, (y - yLow) / cell)));
    };

    // The cells' lists in one array (counted, then filled), each in entry order.
    std::vector<std::uint32_t> starts(columns * rows + 1, 0);
    const auto forCells = [&](const fd::IsoHexagon& h, auto&& visit) {
        const std::size_t c0 = column(h.XMin);
        const std::size_t c1 = column(h.XMax);
        const std::size_t r0 = row(h.YMin);
        const std::size_t r1 = row(h.YMax);
        for (std::size_t r = r0; r <= r1; ++r) {
            for (std::size_t c = c0; c <= c1; ++c) {
                visit(r * columns + c);
            }
        }
    };
    for (const IsoSortEntry& entry : entries) {
        if (!entry.IgnoreDepthSort) {
            forCells(entry.Hexagon, [&](std::size_t index) { ++starts[index + 1]; });
        }
    }
    for (std::size_t i = 1; i < starts.size(); ++i) {
        starts[i] += starts[i - 1];
    }
    std::vector<std::uint32_t> listed(starts.back());
    std::vector<std::uint32_t> filled(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].IgnoreDepthSort) {
            forCells(entries[i].Hexagon,
                     [&](std::size_t index) { listed[filled[index]++] = static_cast<std::uint32_t>(i); });
        }
    }

    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        const std::uint32_t begin = starts[index];
        const std::uint32_t end = starts[index + 1];
        for (std::uint32_t a = begin; a < end; ++a) {
            const std::uint32_t i = listed[a];
            const IsoSortEntry& first = entries[i];
            for (std::uint32_t b = a + 1; b < end; ++b) {
                const std::uint32_t j = listed[b];
                const IsoSortEntry& second = entries[j];
                const std::size_t home = row(std::max(first.Hexagon.YMin, second.Hexagon.YMin)) * columns +
                                         column(std::max(first.Hexagon.XMin, second.Hexagon.XMin));
                if (home != index) {
                    continue;
                }
                switch (IsometryUtils::GetFrontObject(first, second)) {
                    case IsometryUtils::Front::First: behind[i].push_back(j); break;
                    case IsometryUtils::Front::Second: behind[j].push_back(i); break;
                    case IsometryUtils::Front::None: break;
                }
            }
        }
    }
    // The full pass finds the entries behind one in ascending order (those before it, then those
    // after it); so do these lists.
    for (std::vector<std::uint32_t>& list : behind) {
        std::sort(list.begin(), list.end());
    }
    return true;
}

}  // namespace

void IsometryUtils::ComparePairs(const std::vector<IsoSortEntry>& entries,
                                 std::vector<std::vector<std::uint32_t>>& behind) {
    const std::size_t count = entries.size();
    behind.resize(count);
    for (std::vector<std::uint32_t>& list : behind) {
        list.clear();
    }
    if (count >= kGridFromEntries && ComparePairsOnGrid(entries, behind)) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const IsoSortEntry& first = entries[i];
        if (first.IgnoreDepthSort) {
            continue;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            const IsoSortEntry& second = entries[j];
            if (second.IgnoreDepthSort) {
                continue;
            }
            switch (GetFrontObject(first, second)) {
                case Front::First: behind[i].push_back(static_cast<std::uint32_t>(j)); break;
                case Front::Second: behind[j].push_back(static_cast<std::uint32_t>(i)); break;
                case Front::None: break;
            }
        }
    }
}

int IsometryUtils::SortObjects(const std::vector<IIsometryObject*>& objects) {
    if (objects.empty()) {
        return 0;
    }
    for (IIsometryObject* object : objects) {
        object->ObjectsBehind().clear();
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        IIsometryObject& first = *objects[i];
        if (first.IgnoreDepthSort()) {
            continue;
        }
        const IsoSortEntry a = EntryOf(first);
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            IIsometryObject& second = *objects[j];
            if (second.IgnoreDepthSort()) {
                continue;
            }
            switch (GetFrontObject(a, EntryOf(second))) {
                case Front::First: first.ObjectsBehind().push_back(&second); break;
                case Front::Second: second.ObjectsBehind().push_back(&first); break;
                case Front::None: break;
            }
        }
        first.IsVisited(false);
    }
    int sortDepth = 0;
    for (IIsometryObject* object : objects) {
        if (!object->IgnoreDepthSort()) {
            SetObjectDepth(*object, sortDepth);
        }
    }
    for (IIsometryObject* object : objects) {
        object->SortObject();
    }
    return sortDepth;
}

}  // namespace fd
