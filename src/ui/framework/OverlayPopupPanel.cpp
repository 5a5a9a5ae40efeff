/*
 * Turns presses on an overlay button into a request to hide the last active panel, unless a
 * tutorial holds it back. The connection lives from OnEnable to OnDisable.
 */
#include "ui/framework/OverlayPopupPanel.h"

#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"

namespace fd {

void OverlayPopupPanel::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jUIManager);
    // Tutorials that are not bound leave their pointers null, and OnOverlayClick counts those as
    // not running.
    in.IfBound(jHardTutorial);
    in.IfBound(jHintTutorial);
    in.IfBound(jGeneralTutorial);
}

void OverlayPopupPanel::OnEnable() {
    ioc::View::OnEnable();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this] { OnOverlayClick(); });
    }
}

void OverlayPopupPanel::OnDisable() {
    // Assigning an empty connection drops the listener, whose lambda captures this.
    m_click = signals::ScopedConnection();
    ioc::View::OnDisable();
}

void OverlayPopupPanel::OnOverlayClick() {
    if (jUIManager == nullptr) {
        return;
    }
    if (CancelIfTutorial) {
        const bool generalStep =
            jGeneralTutorial != nullptr && jGeneralTutorial->GetCurrentStepAction() != nullptr;
        const bool hardOpen = jHardTutorial != nullptr && !jHardTutorial->IsTutorialCompleted();
        const bool hint = jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive();
        // One running tutorial is enough to swallow the press; with CancelIfTutorial off, none of
        // them is asked.
        if (generalStep || hardOpen || hint) {
            return;
        }
    }
    jUIManager->HideLastActivePanel();
}

}  // namespace fd
