#pragma once

#include "platform/engine/Object.h"
#include "ui/framework/widgets/Scalers.h"

namespace fd {

// Gives the layout element of its object another preferred size on the screens of its target
// ratios (the shop's items on phone screens).
class LayoutElementScaler final
    : public engine::CloneableComponent<LayoutElementScaler, TargetRatioUiScaler> {
public:
    float PrefferedWidth = 0.0f;
    float PrefferedHeight = 0.0f;

    ui::LayoutElement* TargetLayoutElement() const { return m_target.Get(); }

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::LayoutElement> m_target;
};

}  // namespace fd
