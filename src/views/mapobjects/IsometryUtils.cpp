#include "views/mapobjects/IsometryUtils.h"

#include <cmath>
#include <cstddef>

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

void IsometryUtils::ComparePairs(const std::vector<IsoSortEntry>& entries,
                                 std::vector<std::vector<std::uint32_t>>& behind) {
    const std::size_t count = entries.size();
    behind.resize(count);
    for (std::vector<std::uint32_t>& list : behind) {
        list.clear();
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
