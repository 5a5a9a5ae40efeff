/*
 * Lays the children out as a grid in three steps: it settles the columns and rows from the
 * constraint or from the free area, measures the block they fill, and places child after child
 * from the block's start. A shift for the last row is worked out along the way. Settings that
 * would divide by zero end the layout before a child is placed.
 */
#include "ui/framework/widgets/CenteredGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fd {

void CenteredGridLayoutGroup::Arrange(const std::vector<ui::RectTransform*>& children, engine::Vector2 area) {
    const int n = static_cast<int>(children.size());
    const engine::Vector2 cell = CellSize();
    const engine::Vector2 spacing = Spacing();
    const ui::Padding& padding = GetPadding();
    // The flag belongs to the instance and is not copied, so a clone warns once for itself.
    const auto refuse = [this](const std::string& why) {
        if (!m_logged) {
            m_logged = true;
            Logging::LogWarning(LoggingChannel::Ui,
                                "[CenteredGridLayoutGroup] " + GetGameObject().Name() + ": " + why +
                                    ", so no cell is placed.",
                                this);
        }
    };
    int cx = 1;
    int cy = 1;
    if (GetConstraint() != Constraint::Flexible && ConstraintCount() < 1) {
        refuse("the constraint count is " + std::to_string(ConstraintCount()));
        return;
    }
    if (GetConstraint() == Constraint::FixedColumnCount) {
        cx = ConstraintCount();
        // The 0.001 keeps rounding noise from adding a row: 7 children in 3 columns give
        // ceil(2.332) = 3 rows, 6 give ceil(1.999) = 2.
        cy = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cx) - 0.001f));
    } else if (GetConstraint() == Constraint::FixedRowCount) {
        cy = ConstraintCount();
        cx = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cy) - 0.001f));
    } else {
        if (cell.x + spacing.x == 0.0f || cell.y + spacing.y == 0.0f) {
            refuse("a cell plus its spacing is 0");
            return;
        }
        // One spacing is added because k cells have only k - 1 gaps: width 320 without padding,
        // cell 100 and spacing 10 give floor(330.001 / 110) = 3 columns.
        cx = std::max(
            1, static_cast<int>(std::floor((area.x - padding.left - padding.right + spacing.x + 0.001f) /
                                           (cell.x + spacing.x))));
        cy = std::max(
            1, static_cast<int>(std::floor((area.y - padding.top - padding.bottom + spacing.y + 0.001f) /
                                           (cell.y + spacing.y))));
    }
    const int corner = static_cast<int>(StartCorner());
    const int cornerX = corner % 2;
    const int cornerY = corner / 2;
    const bool horizontal = StartAxis() == Axis::Horizontal;
    // With no children a fixed row count gives 0 columns; the lower bound of 1 keeps the divisions
    // by m valid.
    const int m = std::max(horizontal ? cx : cy, 1);
    const int lines = (n + m - 1) / m;
    int ax = 0;
    int ay = 0;
    if (horizontal) {
        ax = std::clamp(cx, 1, std::max(n, 1));
        ay = std::clamp(cy, 1, std::max(lines, 1));
    } else {
        ay = std::clamp(cy, 1, std::max(n, 1));
        ax = std::clamp(cx, 1, std::max(lines, 1));
    }
    const float rx = cell.x * static_cast<float>(ax) + spacing.x * static_cast<float>(ax - 1);
    const float ry = cell.y * static_cast<float>(ay) + spacing.y * static_cast<float>(ay - 1);
    const engine::Vector2 start = BlockStart(area, {rx, ry});
    const int full = n / m;
    const int rest = n % m;
    for (int i = 0; i < n; ++i) {
        int px = horizontal ? i % m : i / m;
        int py = horizontal ? i / m : i % m;
        if (cornerX == 1) {
            px = ax - 1 - px;
        }
        if (cornerY == 1) {
            py = ay - 1 - py;
        }
        float x0 = start.x;
        // When the last row is full no child has py equal to full, so nothing shifts. With rx 320,
        // a step of 110 and one child left over, the row starts (320 - 110) / 2 = 105 further
        // right.
        if (horizontal && corner == 0 && py == full && py > 0) {
            x0 = start.x + (rx - (cell.x + spacing.x) * static_cast<float>(rest)) / 2.0f;
        }
        Place(*children[static_cast<std::size_t>(i)],
              {x0 + (cell.x + spacing.x) * static_cast<float>(px),
               start.y + (cell.y + spacing.y) * static_cast<float>(py)},
              cell);
    }
}

}  // namespace fd
