#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
enum class PopupResult;
class IPopupManager;
class SignalGameInitialized;

// Start-up step that holds the chain until the player has accepted the user agreement once. With
// "UserAgreementFlagKey" at 1 or more it finishes at once; otherwise it dispatches
// SignalGameInitialized, shows the agreement popup and stays retained until the popup reports Ok.
class ShowAgreementPopupCommand final : public AGameCommand {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    static constexpr const char* UserAgreementFlagKey = "UserAgreementFlagKey";

    void Inject(ioc::Injector& in);
    void Execute() override;

    IPopupManager* jPopupManager = nullptr;
    SignalGameInitialized* jSignalGameInitialized = nullptr;

private:
    void OnAgreementPopupResult(PopupResult result);
};

}  // namespace fd
