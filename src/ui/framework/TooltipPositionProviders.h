#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "vocabulary/Vector3F.h"

namespace fd::ui {
class RectTransform;
}

namespace fd {

// Where a tooltip is placed, as a world position.
class ITooltipPositionProvider {
public:
    ITooltipPositionProvider() = default;
    ITooltipPositionProvider(const ITooltipPositionProvider&) = default;
    ITooltipPositionProvider& operator=(const ITooltipPositionProvider&) = default;
    virtual ~ITooltipPositionProvider() = default;

    virtual Vector3F TooltipPosition() const = 0;
};

// The world position of a rectangle set on the component (the origin when it has none).
class CustomTooltipPositionProvider final : public engine::CloneableComponent<CustomTooltipPositionProvider>,
                                            public ITooltipPositionProvider {
public:
    void SetTooltip(ui::RectTransform* tooltip);
    Vector3F TooltipPosition() const override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::RectTransform> m_tooltip;
};

// The target's pivot moved up by the target's height times the offset (the height: the distance
// in y between its bottom-left and top-left world corners).
class RelativeTooltipPositionProvider final : public ITooltipPositionProvider {
public:
    RelativeTooltipPositionProvider(ui::RectTransform& target, float offset);
    Vector3F TooltipPosition() const override;

private:
    engine::ObjectRef<ui::RectTransform> m_target;
    float m_offset;
};

}  // namespace fd
