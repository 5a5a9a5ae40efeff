/*
 * Turns each layout group's settings into positions and sizes for the rectangles of its direct
 * children. Rebuild gathers the children and hands them to the subclass's Arrange, which measures
 * a block, asks BlockStart where it goes, and passes each child to Place. Arrange works in
 * coordinates that start at the top-left corner with y growing downwards; Place alone converts
 * them to the y-up anchored position. Radial layout skips the block and works from the centre of
 * the padded area. Place overwrites a child's anchors, size and position, so values set there by
 * hand last only until the next layout.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fd::ui {

using engine::Vector2;

// Without a RectTransform of its own the group has no area to fill, so nothing is placed. Arrange
// is never called from here with an empty list, which the row and column layouts rely on: their
// `children.size() - 1` is unsigned and would wrap at 0.
void LayoutGroup::Rebuild() {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const std::vector<RectTransform*> children = LaidOutChildren();
    if (!children.empty()) {
        Arrange(children, own->Size());
    }
}

// The returned pointers are borrowed from the child objects, so use them at once and don't keep
// them. Skipped children take no slot: the ones after them move up and leave no gap.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const engine::GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject& child = object.GetChild(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) {
            continue;
        }
        if (RectTransform* rect = child.GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

Vector2 LayoutGroup::AlignmentFractions() const {
    // Relies on the declaration order of TextAnchor, three columns by three rows. MiddleRight is
    // 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5. Reordering the enum would break this.
    const int index = static_cast<int>(m_childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

Vector2 LayoutGroup::BlockStart(Vector2 area, Vector2 blockSize) const {
    // Free space goes negative when the block is larger than the padded area, and the block then
    // sticks out by its alignment. A block 140 wide centred in 100 without padding starts at -20,
    // passing both sides equally.
    const Vector2 free{area.x - m_padding.left - m_padding.right - blockSize.x,
                       area.y - m_padding.top - m_padding.bottom - blockSize.y};
    const Vector2 align = AlignmentFractions();
    return {m_padding.left + free.x * align.x, m_padding.top + free.y * align.y};
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child) {
    Vector2 size = child.Size();
    if (const LayoutElement* element = child.GetGameObject().GetComponent<LayoutElement>();
        element != nullptr && element->IsEnabled()) {
        // Each axis is decided separately, and 0 counts as a set size. Place later writes the
        // result into the child, so a child whose element is disabled afterwards keeps the last
        // preferred size as its own.
        size.x = element->PreferredWidth() >= 0.0f ? element->PreferredWidth() : size.x;
        size.y = element->PreferredHeight() >= 0.0f ? element->PreferredHeight() : size.y;
    }
    return size;
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    // With both anchors on one point the anchors span nothing, so the size delta is the whole size
    // and no longer follows the parent's.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    // The anchored position locates the pivot, not the corner, and grows upwards, hence the
    // negated y. For topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5) it is (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))});
}

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    std::vector<Vector2> sizes;
    // n children have n - 1 gaps between them. Widths add up along the row, while the height is
    // that of the tallest child.
    Vector2 block{m_spacing * static_cast<float>(children.size() - 1), 0.0f};
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child));
        block.x += sizes.back().x;
        block.y = std::max(block.y, sizes.back().y);
    }
    const Vector2 start = BlockStart(area, block);
    const float innerHeight = area.y - GetPadding().top - GetPadding().bottom;
    float x = start.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each child is aligned by its own height in the padded area, so children of different
        // heights need not share a top edge.
        const float y = GetPadding().top + (innerHeight - sizes[i].y) * AlignmentFractions().y;
        Place(*children[i], {x, y}, sizes[i]);
        x += sizes[i].x + m_spacing;
    }
}

void VerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    std::vector<Vector2> sizes;
    // The same scheme as the row with the axes swapped: heights and gaps add up, and the width is
    // the widest child's.
    Vector2 block{0.0f, m_spacing * static_cast<float>(children.size() - 1)};
    for (const RectTransform* child : children) {
        sizes.push_back(ChildSize(*child));
        block.y += sizes.back().y;
        block.x = std::max(block.x, sizes.back().x);
    }
    const Vector2 start = BlockStart(area, block);
    const float innerWidth = area.x - GetPadding().left - GetPadding().right;
    float y = start.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Horizontal alignment uses each child's own width against the padded width, not the width
        // of the block.
        const float x = GetPadding().left + (innerWidth - sizes[i].x) * AlignmentFractions().x;
        Place(*children[i], {x, y}, sizes[i]);
        y += sizes[i].y + m_spacing;
    }
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(m_constraintCount, 1);
    // n cells need only n - 1 gaps, so one spacing is added to the space before dividing. With
    // space 320, cell 100 and spacing 10, 330 / 110 gives 3 cells. The 0.001 keeps rounding from
    // losing a cell that fits exactly, and a step of 0 or less gives 1 instead of a division by
    // zero.
    const auto fit = [](float space, float cell, float spacing) {
        const float step = cell + spacing;
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step))) : 1;
    };
    const Vector2 inner{area.x - GetPadding().left - GetPadding().right,
                        area.y - GetPadding().top - GetPadding().bottom};
    // Cells along the main axis before the next row (column) starts.
    int perMainAxis = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        // When the fixed count runs across the main axis, the children are divided among that many
        // lines, rounding up: 7 children in 3 columns filled vertically gives 3 per column.
        perMainAxis = m_startAxis == Axis::Horizontal ? fixed : (count + fixed - 1) / fixed;
    } else if (m_constraint == Constraint::FixedRowCount) {
        perMainAxis = m_startAxis == Axis::Vertical ? fixed : (count + fixed - 1) / fixed;
    } else {
        perMainAxis = m_startAxis == Axis::Horizontal ? fit(inner.x, m_cellSize.x, m_spacing.x)
                                                      : fit(inner.y, m_cellSize.y, m_spacing.y);
    }
    // Capping at the number of children keeps empty cells out of the block, so 2 children where 5
    // would fit are aligned as a block of 2. The inner max keeps clamp's upper bound from falling
    // below its lower one.
    perMainAxis = std::clamp(perMainAxis, 1, std::max(count, 1));
    const int lines = (count + perMainAxis - 1) / perMainAxis;
    const int columns = m_startAxis == Axis::Horizontal ? perMainAxis : lines;
    const int rows = m_startAxis == Axis::Horizontal ? lines : perMainAxis;
    const Vector2 block{
        static_cast<float>(columns) * m_cellSize.x + static_cast<float>(columns - 1) * m_spacing.x,
        static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y};
    const Vector2 start = BlockStart(area, block);
    const bool fromRight = m_startCorner == Corner::UpperRight || m_startCorner == Corner::LowerRight;
    const bool fromBottom = m_startCorner == Corner::LowerLeft || m_startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 5 lands in column 2 of row 1; on the vertical axis the two
        // results swap.
        int column = m_startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = m_startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (fromRight) {
            // Mirrors within the whole block, so a part-filled last row leaves its gap on the
            // left.
            column = columns - 1 - column;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        Place(*children[static_cast<std::size_t>(i)],
              {start.x + static_cast<float>(column) * (m_cellSize.x + m_spacing.x),
               start.y + static_cast<float>(row) * (m_cellSize.y + m_spacing.y)},
              m_cellSize);
    }
}

void RadialLayoutGroup::SetStartAngle(float degrees) {
    m_startAngle = degrees;
    // Rebuild places the children without checking whether the group is enabled.
    Rebuild();
}

Vector2 RadialLayoutGroup::ChildOffset(int index, int count) const {
    // The count check avoids dividing by 0. For 4 children fitted to the circle the step is 90, so
    // from start angle 0 child 1 goes straight up, at (0, radius).
    const float step = m_fitToCircle ? (count > 0 ? 360.0f / static_cast<float>(count) : 0.0f) : m_angleStep;
    constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
    const float angle = (m_startAngle + step * static_cast<float>(index)) * kRadiansPerDegree;
    return {m_radius * std::cos(angle), m_radius * std::sin(angle)};
}

void RadialLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    const Padding& padding = GetPadding();
    const Vector2 centre{padding.left + (area.x - padding.left - padding.right) * 0.5f,
                         padding.top + (area.y - padding.top - padding.bottom) * 0.5f};
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        const Vector2 size = child.Size();
        const Vector2 offset = ChildOffset(i, count);
        // Positions are measured downwards from the top-left corner.
        Place(child, {centre.x + offset.x - size.x * 0.5f, centre.y - offset.y - size.y * 0.5f}, size);
    }
}

void FlowLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    const Padding& padding = GetPadding();
    const float innerWidth = area.x - padding.left - padding.right;
    // A run of children from `first` up to but not including `end`, with the width (gaps included)
    // and height they take.
    struct Row {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Row> rows;
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = children[i]->Size();
        sizes.push_back(size);
        // Requiring a child in the current row stops one wider than the area from leaving an empty
        // row behind. With inner width 100, spacing 10 and widths 40, 40 and 30, the first two
        // take 90 and the third would reach 130, so it wraps.
        if (!rows.empty() && rows.back().end > rows.back().first &&
            rows.back().width + m_spacingX + size.x > innerWidth + 0.001f) {
            rows.push_back({i, i, 0.0f, 0.0f});
        } else if (rows.empty()) {
            rows.push_back({i, i, 0.0f, 0.0f});
        }
        // Taken after the pushes above, as growing the vector can invalidate references into it.
        Row& row = rows.back();
        row.width += (row.end > row.first ? m_spacingX : 0.0f) + size.x;
        row.height = std::max(row.height, size.y);
        row.end = i + 1;
    }
    m_rowCount = static_cast<int>(rows.size());
    Vector2 block;
    for (const Row& row : rows) {
        block.x = std::max(block.x, row.width);
        block.y += row.height;
    }
    block.y += m_spacingY * static_cast<float>(rows.size() > 0 ? rows.size() - 1 : 0);
    const Vector2 start = BlockStart(area, block);
    const Vector2 align = AlignmentFractions();
    float y = start.y;
    for (const Row& row : rows) {
        // The block is as wide as its widest row; narrower rows are shifted within it, and shorter
        // children within their row's height, by the same alignment.
        float x = start.x + (block.x - row.width) * align.x;
        for (std::size_t i = row.first; i < row.end; ++i) {
            Place(*children[i], {x, y + (row.height - sizes[i].y) * align.y}, sizes[i]);
            x += sizes[i].x + m_spacingX;
        }
        y += row.height + m_spacingY;
    }
}

// Goes through inactive children as well, and a disabled group is skipped without stopping the
// groups below it.
void ForceRebuildLayout(engine::GameObject& root) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        ForceRebuildLayout(root.GetChild(i));
    }
    for (LayoutGroup* group : root.GetComponents<LayoutGroup>()) {
        if (group->IsEnabled()) {
            group->Rebuild();
        }
    }
}

}  // namespace fd::ui
