#include "ui/hud/tooltips/TooltipView.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/TooltipPositionProviders.h"

namespace fd {

void TooltipView::Show(TooltipData data) {
    m_data = std::move(data);
    m_visible = true;
    OnShow(m_data);
    GetGameObject().SetActive(true);
    if (m_data.OnShowAction) {
        m_data.OnShowAction();
    }
}

void TooltipView::Hide() {
    if (!m_visible) {
        engine::Log::Warning(kUnexpectedHide, &GetGameObject());
        return;
    }
    m_visible = false;
    OnHide();
    GetGameObject().SetActive(false);
    TooltipData shown = std::exchange(m_data, TooltipData{});
    if (shown.OnHideAction) {
        shown.OnHideAction();
    }
}

void SimpleTooltip::OnShow(const TooltipData& data) {
    if (engine::GameObject* text = ui::FindDescendant(GetGameObject(), kText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(data.Message);
        }
    }
    if (data.Anchor == nullptr) {
        return;
    }
    if (auto* target = data.Anchor->GetComponent<ui::RectTransform>()) {
        const Vector3F raised = RelativeTooltipPositionProvider(*target, 0.5f).TooltipPosition();
        GetTransform().SetPosition({raised.X, raised.Y, raised.Z});
        return;
    }
    GetTransform().SetPosition(data.Anchor->GetTransform().Position());
}

}  // namespace fd
