/*
 * Gives views their rectangle lookup and their set-up, where registration has to come before the
 * view counts as initialised.
 */
#include "ui/framework/UIView.h"

#include "platform/ioc/Context.h"
#include "platform/ui/RectTransform.h"

namespace fd {

ui::RectTransform* UIView::RectTransform() const {
    return GetGameObject().GetComponent<ui::RectTransform>();
}

void UIView::Initialize(const std::any& /*param*/) {
    EnsureRegistered();
    m_initialized = true;
}

void UIView::EnsureRegistered() {
    (void)RegisterWithOwnContext();
}

}  // namespace fd
