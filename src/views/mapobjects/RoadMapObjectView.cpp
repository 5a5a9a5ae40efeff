#include "views/mapobjects/RoadMapObjectView.h"

#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

bool RoadMapObjectView::IsSelected() const {
    const MapObjectSelect* select = SelectComponent();
    return m_selected || (select != nullptr && select->IsSelected());
}

std::vector<RoadMapObjectView*> RoadMapObjectView::SelectRoadSegment() {
    m_selected = true;
    return {this};
}

}  // namespace fd
