/*
 * Computes tooltip positions from a rectangle's current screen placement, on each request and
 * without caching, so a moved rectangle gives a new position on the next call. Both providers
 * share the pivot calculation and answer with a default vector when their rectangle is gone.
 */
#include "ui/framework/TooltipPositionProviders.h"

#include "platform/engine/CloneMap.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

// The pivot point on the screen, as a world point (z 0).
Vector3F PivotOf(const ui::RectTransform& rect) {
    // Interpolates between the screen edges by the pivot: with x from 100 to 300 and a pivot x of
    // 0.25 the result is 100 + 200 * 0.25 = 150.
    const ui::Rect screen = rect.ScreenRect();
    const engine::Vector2 pivot = rect.Pivot();
    return Vector3F(screen.min.x + (screen.max.x - screen.min.x) * pivot.x,
                    screen.min.y + (screen.max.y - screen.min.y) * pivot.y, 0.0f);
}

}  // namespace

void CustomTooltipPositionProvider::SetTooltip(ui::RectTransform* tooltip) {
    m_tooltip = engine::ObjectRef<ui::RectTransform>(tooltip);
}

Vector3F CustomTooltipPositionProvider::TooltipPosition() const {
    const ui::RectTransform* tooltip = m_tooltip.Get();
    return tooltip != nullptr ? PivotOf(*tooltip) : Vector3F();
}

void CustomTooltipPositionProvider::OnCloned(const engine::CloneMap& clones) {
    m_tooltip = clones.Remap(m_tooltip);
}

RelativeTooltipPositionProvider::RelativeTooltipPositionProvider(ui::RectTransform& target, float offset)
    : m_target(&target), m_offset(offset) {}

Vector3F RelativeTooltipPositionProvider::TooltipPosition() const {
    const ui::RectTransform* target = m_target.Get();
    if (target == nullptr) {
        return Vector3F();
    }
    const auto corners = target->GetWorldCorners();
    const float height = corners[1].y - corners[0].y;
    Vector3F position = PivotOf(*target);
    // The offset is a fraction of the height, not a distance: height 40 and offset 0.5 add 20, and
    // a negative offset moves the point down.
    position.Y += height * m_offset;
    return position;
}

}  // namespace fd
