/*
 * Announces a starting piece and then switches its object off, so that it stays hidden until
 * UIPiece<T>::Show lends it to a panel.
 */
#include "ui/framework/UIPiece.h"

#include "platform/ioc/InjectionBinder.h"

namespace fd {

void UIPiece<void>::Inject(ioc::Injector& in) {
    UIView::Inject(in);
    in(jSignalRegisterUIPiece);
}

void UIPiece<void>::Start() {
    UIView::Start();
    if (jSignalRegisterUIPiece != nullptr) {
        jSignalRegisterUIPiece->Dispatch(this);
    }
    GetGameObject().SetActive(false);
}

void UIPiece<void>::SetBlocksRaycasts(bool blocks) const {
    // Without a canvas group the call does nothing.
    if (ui::CanvasGroup* group = CanvasGroupOf()) {
        group->SetBlocksRaycasts(blocks);
    }
}

}  // namespace fd
