#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

class RectTransform;

// Where a layout places its block of children inside the free space.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Space kept free inside the edges of a layout's rectangle, in pixels.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const Padding&, const Padding&) = default;
};

// Base of the layout groups: positions the direct children of its object that are active and carry
// a RectTransform, in child order, inside its own rectangle (which it never changes). A laid-out
// child gets its anchors at the parent's top-left corner (0, 1) and keeps its size and pivot
// (grids also set its size). Layout runs on Rebuild() and in every LateUpdate, so children added
// during a frame are placed by the end of it; results depend only on the values, never on time.
// What a child tells the layout group above it: its preferred width and height, each used in
// place of the child's own size when set (not below 0; -1, the default, leaves it unset).
class LayoutElement final : public engine::CloneableComponent<LayoutElement> {
public:
    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float width) { m_preferredWidth = width; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float height) { m_preferredHeight = height; }

private:
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
};

class LayoutGroup : public engine::Component {
public:
    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding) { m_padding = padding; }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    // Places the children now.
    void Rebuild();

    // The children the layout places, in order.
    std::vector<RectTransform*> LaidOutChildren() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    void LateUpdate() override { Rebuild(); }
    // Places `children` inside `area` (the rectangle's size); positions are measured from the top-
    // left corner, y growing downwards.
    virtual void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) = 0;

    // Where the block of `blockSize` starts inside the padded area, from the top-left corner.
    engine::Vector2 BlockStart(engine::Vector2 area, engine::Vector2 blockSize) const;
    // Fractions of the free space left of and above the block (0, 0.5 or 1).
    engine::Vector2 AlignmentFractions() const;
    // The size a row or a column gives `child`: its own, or its layout element's preferred size.
    static engine::Vector2 ChildSize(const RectTransform& child);
    // Puts `child` with its top-left corner at `topLeft` (from the parent's top-left, y downwards),
    // with `size`.
    static void Place(RectTransform& child, engine::Vector2 topLeft, engine::Vector2 size);

private:
    Padding m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
};

// Children in a row, left to right, `Spacing()` apart; each aligned vertically in the padded area.
class HorizontalLayoutGroup final : public engine::CloneableComponent<HorizontalLayoutGroup, LayoutGroup> {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

protected:
    void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) override;

private:
    float m_spacing = 0.0f;
};

// Children in a column, top to bottom, `Spacing()` apart; each aligned horizontally.
class VerticalLayoutGroup final : public engine::CloneableComponent<VerticalLayoutGroup, LayoutGroup> {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

protected:
    void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) override;

private:
    float m_spacing = 0.0f;
};

// Children in cells of `CellSize()` (which becomes their size), `Spacing()` apart. The cells fill
// the main axis first (rows for `Axis::Horizontal`, the default) starting from `StartCorner()`.
// The count along the main axis is fixed by the constraint, or, flexible, is as many as fit the
// padded area (at least 1); the block of used cells is aligned in the padded area.
class GridLayoutGroup : public engine::CloneableComponent<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    engine::Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(engine::Vector2 size) { m_cellSize = size; }
    engine::Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(engine::Vector2 spacing) { m_spacing = spacing; }
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner corner) { m_startCorner = corner; }
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis axis) { m_startAxis = axis; }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint constraint) { m_constraint = constraint; }
    // Columns or rows for a fixed constraint; values below 1 count as 1.
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { m_constraintCount = count; }

protected:
    void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) override;

private:
    engine::Vector2 m_cellSize{100.0f, 100.0f};
    engine::Vector2 m_spacing;
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

// Children on a circle of `Radius()` around the centre of the padded area, the first at
// `StartAngle()` degrees and each next one `AngleStep()` degrees further (counter-clockwise, 0 at
// the right, as on a screen whose y grows upwards). With `FitToCircle()` set (the default) the step
// is 360 / the number of laid-out children, so a ring of n children spans the whole circle. Each
// child keeps its size and is centred on its point.
class RadialLayoutGroup final : public engine::CloneableComponent<RadialLayoutGroup, LayoutGroup> {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float StartAngle() const { return m_startAngle; }
    // Lays out again at once, as a wheel turned by code must show the new angle in the same frame.
    void SetStartAngle(float degrees);
    bool FitToCircle() const { return m_fitToCircle; }
    void SetFitToCircle(bool fit) { m_fitToCircle = fit; }
    float AngleStep() const { return m_angleStep; }
    void SetAngleStep(float degrees) { m_angleStep = degrees; }

    // Where the centre of the child at `index` of `count` goes, from the centre of the padded area
    // (y upwards).
    engine::Vector2 ChildOffset(int index, int count) const;

protected:
    void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) override;

private:
    float m_radius = 100.0f;
    float m_startAngle = 0.0f;
    bool m_fitToCircle = true;
    float m_angleStep = 60.0f;
};

// Children in rows, left to right, `SpacingX()` apart, wrapping to a new row `SpacingY()` below the
// tallest child of the row before when the next child would pass the padded width (a row always
// takes at least one child). Children keep their sizes; the block of rows is aligned in the padded
// area, and each row within the block's width.
class FlowLayoutGroup final : public engine::CloneableComponent<FlowLayoutGroup, LayoutGroup> {
public:
    float SpacingX() const { return m_spacingX; }
    void SetSpacingX(float spacing) { m_spacingX = spacing; }
    float SpacingY() const { return m_spacingY; }
    void SetSpacingY(float spacing) { m_spacingY = spacing; }

    // The number of rows of the last layout that had children.
    int RowCount() const { return m_rowCount; }

protected:
    void Arrange(const std::vector<RectTransform*>& children, engine::Vector2 area) override;

private:
    float m_spacingX = 0.0f;
    float m_spacingY = 0.0f;
    int m_rowCount = 0;
};

// Lays out every layout group in `root`'s subtree now, innermost first (children's sizes are set
// before their parents arrange them).
void ForceRebuildLayout(engine::GameObject& root);

}  // namespace fd::ui
