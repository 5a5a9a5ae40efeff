/*
 * Gates the start-up chain on a stored flag: Execute either returns without retaining, or retains
 * and leaves it to the popup's result handler to store the flag and release.
 */
#include "app/startup/ShowAgreementPopupCommand.h"

#include <memory>

#include "contracts/app/startup/SignalGameInitialized.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/StartupPopupSettings.h"

namespace fd {

void ShowAgreementPopupCommand::Inject(ioc::Injector& in) {
    in(jPopupManager)(jSignalGameInitialized);
}

void ShowAgreementPopupCommand::Execute() {
    AGameCommand::Execute();
    if (engine::PlayerPrefs::GetInt(UserAgreementFlagKey) >= 1) {
        return;
    }
    // Retained before the popup is requested, so a result that arrives at once still finds a step
    // to release.
    Retain();
    jSignalGameInitialized->Dispatch();
    jPopupManager->ShowForResult(
        std::make_shared<AgreementPopupSettings>(),
        WhileRunning([this](PopupResult result) { OnAgreementPopupResult(result); }));
}

void ShowAgreementPopupCommand::OnAgreementPopupResult(PopupResult result) {
    if (result != PopupResult::Ok) {
        return;  // the chain keeps waiting for the agreement
    }
    // Stored and saved before the chain goes on, so an app closed later in start-up does not ask
    // again.
    engine::PlayerPrefs::SetInt(UserAgreementFlagKey, 1);
    engine::PlayerPrefs::Save();
    Release();
}

}  // namespace fd
