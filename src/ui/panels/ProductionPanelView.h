#pragma once

#include "ui/panels/BuildingPanelView.h"

namespace fd {

// The base of the production panels (the mine's, a factory's, an animal building's): while one of
// them is open, a building panel that closes leaves the city's grey-out and the buildings'
// animations to it. Declared as far as the building panels ask about it.
class ProductionPanelView : public BuildingPanelView<> {
public:
    ProductionPanelView() = default;
    ProductionPanelView(const ProductionPanelView& other) = default;
    ~ProductionPanelView() override = 0;
};

inline ProductionPanelView::~ProductionPanelView() = default;

}  // namespace fd
