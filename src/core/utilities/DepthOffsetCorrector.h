#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace fd {

namespace engine {
class Transform;
}

// Puts every object below its own at its isometric depth once, at Start: each descendant
// (parents before their children, depth first; its own object excluded) moves to
// MapObjectGeometry::PlaceObjectInDepth(world position, extraDepthShift, 0). A parent moved
// first carries its children, which are then placed from their new positions.
class DepthOffsetCorrector : public engine::CloneableComponent<DepthOffsetCorrector> {
public:
    DepthOffsetCorrector() = default;
    DepthOffsetCorrector(const DepthOffsetCorrector& other)
        : CloneableComponent(other), extraDepthShift(other.extraDepthShift) {}

    float extraDepthShift = 0.0f;
    // The transforms found at Start, in the order they were placed.
    const std::vector<engine::Transform*>& MapObjectsCollection() const { return mapObjectsCollection; }

protected:
    void Start() override;

private:
    std::vector<engine::Transform*> mapObjectsCollection;
};

}  // namespace fd
