#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The view of a road, wall, intercity road or paving tile: one cell, its picture chosen from its
// neighbours by the road view grid. Declared as far as the city map views use it: the selection of
// the road constructor. The tile shapes come with the road views themselves. Main thread only.
class RoadMapObjectView : public engine::CloneableComponent<RoadMapObjectView, MapObjectView> {
public:
    RoadMapObjectView() = default;
    RoadMapObjectView(const RoadMapObjectView& other)
        : CloneableComponent(other), m_selectionAllowed(other.m_selectionAllowed) {}

    // Whether the road constructor may select this road.
    virtual bool IsSelectionAllowed() const { return m_selectionAllowed; }
    void IsSelectionAllowed(bool value) { m_selectionAllowed = value; }
    // Selected by the road constructor (its own flag, or its selection component's).
    bool IsSelected() const;

    // Selects the segment of roads this road belongs to and returns it; a road without neighbours
    // to follow is a segment of one.
    virtual std::vector<RoadMapObjectView*> SelectRoadSegment();
    virtual void Deselect() { m_selected = false; }

private:
    bool m_selectionAllowed = true;
    bool m_selected = false;
};

}  // namespace fd
