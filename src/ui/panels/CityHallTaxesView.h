#pragma once

#include "platform/engine/Component.h"
#include "ui/panels/BuildingPanelView.h"

namespace fd {

// The city hall panel's view: a building panel about the city hall.
class CityHallTaxesView final : public engine::CloneableComponent<CityHallTaxesView, BuildingPanelView<>> {
public:
    CityHallTaxesView() = default;
    CityHallTaxesView(const CityHallTaxesView& other) : CloneableComponent(other) {}
};

}  // namespace fd
