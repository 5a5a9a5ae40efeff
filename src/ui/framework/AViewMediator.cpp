#include "ui/framework/AViewMediator.h"

namespace fd {

void AViewMediator::Awake() {
    PreRegister();
    ioc::View::Awake();
    TryRegister();
}

void AViewMediator::Start() {
    ioc::View::Start();
    TryRegister();
}

void AViewMediator::OnDestroy() {
    OnRemove();
    ioc::View::OnDestroy();
}

void AViewMediator::TryRegister() {
    if (!IsRegistered() || m_isRegistered) {
        return;
    }
    // Marked first: an OnRegister that reaches TryRegister again must not run twice.
    m_isRegistered = true;
    OnRegister();
}

}  // namespace fd
