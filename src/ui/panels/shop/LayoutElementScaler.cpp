/*
 * Caches the layout element found on its own object and writes both configured preferred sizes to
 * it; with no such element it only reports the missing target.
 */
#include "ui/panels/shop/LayoutElementScaler.h"

#include "platform/engine/GameObject.h"

namespace fd {

void LayoutElementScaler::FindTarget() {
    m_target = engine::ObjectRef<ui::LayoutElement>(GetGameObject().GetComponent<ui::LayoutElement>());
}

void LayoutElementScaler::ApplyState() {
    ui::LayoutElement* element = m_target.Get();
    if (element == nullptr) {
        MissingTarget("LayoutElementScaler", "layout element");
        return;
    }
    element->SetPreferredWidth(PrefferedWidth);
    element->SetPreferredHeight(PrefferedHeight);
}

}  // namespace fd
