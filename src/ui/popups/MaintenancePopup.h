#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class AddRewardItemSignal;
class IAwardAction;
class WorthData;
class IGamePrefs;
class IIconProvider;
class IRewardService;
class ILoginEndpoints;
class IServerRequest;
class MaintenancePanelSettings;
class SignalOnShownPanel;
class SignalReloadApplication;

// Shows a maintenance notice of the game server. The notice's action sets the mode:
// - "maintenance": one button (AGREEMENT_POPUP_CONFIRM_BUTTON) that reloads the game;
// - "reward": one claim button (UICommon/QUEST_VIEW_CLAIM) that grants the rewards in order (each
//   granted reward flies its icon from the second button to the HUD when the icon provider has a
//   rewards container), sends the claim out of the request queue, tells the settings it is done
//   and closes; an entry of type None ends the claim there, without a claim request;
// - "server_transition": a new-balance button, which erases the local data but the device id,
//   sets "authorize_with_reward" and reloads, and an old-balance button, which closes and asks the
//   server to let the player stay, reloading once it agrees;
// - any other action: no button.
// While it is shown, every other panel that finishes showing is hidden at once. Parts, found by
// name: "Title", "Message", "ClaimButtonText" (labels), "FirstButton" and "SecondButton" (buttons
// with a label each). Settings without a notice destroy the popup instead of showing it.
class MaintenancePopup final : public engine::CloneableComponent<MaintenancePopup, BasePopupView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kClaimButtonText = "ClaimButtonText";
    static constexpr std::string_view kFirstButton = "FirstButton";
    static constexpr std::string_view kSecondButton = "SecondButton";
    static constexpr std::string_view kAuthorizeWithRewardKey = "authorize_with_reward";

    MaintenancePopup() = default;
    MaintenancePopup(const MaintenancePopup& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IGamePrefs* jGamePrefs = nullptr;
    ILoginEndpoints* jServerCommunicator = nullptr;
    IServerRequest* jServerRequest = nullptr;
    IRewardService* jRewardService = nullptr;
    IIconProvider* jIconProvider = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

    // Erases the preferences and the local data file; by default the user data utilities do it in
    // the persistent data folder.
    std::function<void()> DeleteLocalData;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;

    void OnMaintainClick();
    void OnClaimClicked();
    void OnServerTransitionClick();
    void OnDeclineTransitionClick();

protected:
    void OnDisable() override;

private:
    void OnUiPanelOpened(UIPanelView* view);
    void FlyRewardIcon(const IAwardAction& award, const WorthData& reward, Vector3F start);
    void SetButton(std::string_view path, std::string_view term, void (MaintenancePopup::*handler)());

    std::shared_ptr<MaintenancePanelSettings> m_settings;
    signals::ConnectionGroup m_buttons;
    signals::ScopedConnection m_panelOpened;
};

}  // namespace fd
