#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace fd {

// The grid layout with its last, incomplete row centred under the full rows, for grids filled row
// by row from the upper left corner (a single row is placed by the child alignment alone). The
// shift counts one spacing per cell of that row, so the row sits half a spacing left of the exact
// centre. Other corners and the vertical axis are placed as the plain grid places them. A flexible grid whose
// cell plus spacing is 0, or a fixed one with a constraint count below 1, places nothing (said once, naming
// the object).
class CenteredGridLayoutGroup final
    : public engine::CloneableComponent<CenteredGridLayoutGroup, ui::GridLayoutGroup> {
public:
    CenteredGridLayoutGroup() = default;
    CenteredGridLayoutGroup(const CenteredGridLayoutGroup& other) : CloneableComponent(other) {}

protected:
    void Arrange(const std::vector<ui::RectTransform*>& children, engine::Vector2 area) override;

private:
    bool m_logged = false;
};

}  // namespace fd
