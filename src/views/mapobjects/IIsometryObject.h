#pragma once

#include <vector>

#include "platform/engine/Vector3.h"
#include "views/mapobjects/IsoShapes.h"

namespace fd {

// What the isometric depth sort reads and writes of a map view, on the main thread only: the
// sort on a worker (IsometricDepthSorter) copies IgnoreDepthSort, IsoBox and IsoHexagon before its
// pair pass and writes IsoDepth after it; ObjectsBehind and IsVisited are the working state of the
// single-threaded sort (IsometryUtils::SortObjects).
class IIsometryObject {
public:
    IIsometryObject& operator=(const IIsometryObject&) = delete;
    virtual ~IIsometryObject() = default;

    virtual engine::Vector3 IsoPosition() const = 0;
    virtual engine::Vector3 IsoSize() const = 0;
    virtual const fd::IsoBox& IsoBox() const = 0;
    virtual const fd::IsoHexagon& IsoHexagon() const = 0;
    virtual float IsoDepth() const = 0;
    virtual void IsoDepth(float value) = 0;
    virtual bool IsVisited() const = 0;
    virtual void IsVisited(bool value) = 0;
    virtual std::vector<IIsometryObject*>& ObjectsBehind() = 0;
    virtual bool IgnoreDepthSort() const = 0;
    virtual void IgnoreDepthSort(bool value) = 0;
    virtual void SortObject() = 0;

protected:
    IIsometryObject() = default;
    // A cloned view copies no state through its interfaces.
    IIsometryObject(const IIsometryObject&) = default;
};

}  // namespace fd
