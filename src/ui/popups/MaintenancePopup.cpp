/*
 * Shows a server notice and carries out the player's answer to it. Initialize compares the
 * notice's action string to choose the buttons, and each button leads to one handler that reloads
 * the game, claims rewards or settles a server transition. Show depends on Initialize having
 * accepted the settings and otherwise destroys the popup's object. From Initialize until Hide, a
 * signal connection closes other panels as they report themselves shown. The settings object
 * supplies the notice and is also told when a reward claim has ended.
 */
#include "ui/popups/MaintenancePopup.h"

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "core/logging/Logging.h"
#include "core/utilities/UserDataUtilities.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IRewardService.h"
#include "ui/framework/widgets/TextButton.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// These are compared with the notice's Action as whole strings, case included.
constexpr std::string_view kMaintenanceAction = "maintenance";
constexpr std::string_view kRewardAction = "reward";
constexpr std::string_view kServerTransitionAction = "server_transition";

}  // namespace

void MaintenancePopup::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jGamePrefs)(jSignalReloadApplication)(jSignalOnShownPanel);
    in(jServerCommunicator);
    in(jServerRequest);
    in(jRewardService);
    in.IfBound(jIconProvider);
    in(jAddRewardItemSignal);
}

void MaintenancePopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    // Assigned even when the cast fails, so settings of another type also clear those of an
    // earlier showing. Show later reads the null and takes it as the sign to destroy the popup.
    m_settings = std::dynamic_pointer_cast<MaintenancePanelSettings>(settings);
    if (m_settings == nullptr) {
        return;
    }
    BasePopupView::Initialize(settings);
    const MaintenanceData& data = m_settings->Data;
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTitle, Texts().Term(data.Title));
    popup_parts::SetTextAt(root, kMessage, Texts().MessageFor(data.Message));

    // Old listeners are dropped and both buttons hidden before a mode is chosen, so an instance
    // initialized again keeps nothing from the previous action. An action that matches no branch
    // leaves it this way.
    m_buttons.DisconnectAll();
    for (std::string_view path : {kFirstButton, kSecondButton}) {
        if (engine::GameObject* button = ui::FindDescendant(root, path)) {
            button->SetActive(false);
        }
    }
    if (data.Action == kMaintenanceAction) {
        SetButton(kFirstButton, "Localization/AGREEMENT_POPUP_CONFIRM_BUTTON",
                  &MaintenancePopup::OnMaintainClick);
    } else if (data.Action == kRewardAction) {
        SetButton(kFirstButton, "UICommon/QUEST_VIEW_CLAIM", &MaintenancePopup::OnClaimClicked);
    } else if (data.Action == kServerTransitionAction) {
        SetButton(kFirstButton, "UICommon/SERVER_TRANSITION_NEW_BALANCE_BUTTON",
                  &MaintenancePopup::OnServerTransitionClick);
        SetButton(kSecondButton, "UICommon/SERVER_TRANSITION_OLD_BALANCE_BUTTON",
                  &MaintenancePopup::OnDeclineTransitionClick);
    }
    // One None entry anywhere in the list is enough to change the claim label to the OK term. Null
    // entries are passed over.
    for (const auto& reward : data.Reward) {
        if (reward != nullptr && reward->Type == WorthType::None) {
            popup_parts::SetTextAt(root, kClaimButtonText, Texts().Term(PopupTexts::kOkTerm));
            break;
        }
    }
    m_panelOpened = jSignalOnShownPanel->AddListener([this](UIPanelView* view) { OnUiPanelOpened(view); });
}

// Turns a hidden button into a live one: the listener is added first, then the translated text,
// and only then is the object shown. A missing object is accepted silently, while an object
// without a TextButton is logged and stays hidden.
void MaintenancePopup::SetButton(std::string_view path, std::string_view term,
                                 void (MaintenancePopup::*handler)()) {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    if (object == nullptr) {
        return;
    }
    auto* button = object->GetComponent<TextButton>();
    if (button == nullptr) {
        Logging::LogError(LoggingChannel::Ui, "MaintenancePopup: " + std::string(path) + " is no text button",
                          this);
        return;
    }
    m_buttons += button->Clicked.AddListener([this, handler]() { (this->*handler)(); });
    button->SetText(Texts().Term(term));
    object->SetActive(true);
}

void MaintenancePopup::Show(IPopupManager::PopupResultCallback callback) {
    if (m_settings == nullptr) {
        // The object is switched off as well as destroyed, so it does not stay visible should the
        // destruction be carried out later.
        GetGameObject().SetActive(false);
        engine::Destroy(&GetGameObject());
        return;
    }
    BasePopupView::Show(std::move(callback));
}

void MaintenancePopup::Hide() {
    if (!BeginHide()) {
        return;
    }
    FinishHide();
    // Replacing the connection with an empty one ends the listening, so panels shown from now on
    // stay open.
    m_panelOpened = signals::ScopedConnection();
}

void MaintenancePopup::OnDisable() {
    // The listeners are added in Initialize, not on enabling, so after a disable the buttons need
    // another Initialize before they react.
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

void MaintenancePopup::OnUiPanelOpened(UIPanelView* view) {
    // The cast also spares other maintenance popups, so two notices cannot close each other.
    if (view != nullptr && view != this && dynamic_cast<MaintenancePopup*>(view) == nullptr) {
        view->Hide();
    }
}

void MaintenancePopup::OnMaintainClick() {
    jSignalReloadApplication->Dispatch();
}

void MaintenancePopup::OnServerTransitionClick() {
    // The order matters here. The device id is read before the erase, which takes the preferences
    // with it, and the id and the flag are written after it. The reload comes last, so that the
    // restarted game finds both.
    const std::string deviceId = jGamePrefs->DeviceId();
    if (DeleteLocalData) {
        DeleteLocalData();
    } else {
        UserDataUtilities::DeleteLocalData(prefs::DataFolders::PersistentDataPath());
    }
    jGamePrefs->DeviceId(deviceId);
    jGamePrefs->SetBool(kAuthorizeWithRewardKey, true);
    jSignalReloadApplication->Dispatch();
}

void MaintenancePopup::OnDeclineTransitionClick() {
    // Both pointers are copied before Hide, which may free this instance for reuse. The callback
    // captures only the reload signal and not the popup, so the server's answer may come after the
    // popup has closed.
    SignalReloadApplication* reload = jSignalReloadApplication;
    ILoginEndpoints* server = jServerCommunicator;
    Hide();
    server->MarkUserToContinuePlayOnCurrentServer([reload]() { reload->Dispatch(); });
}

void MaintenancePopup::FlyRewardIcon(const IAwardAction& award, const WorthData& reward, Vector3F start) {
    // The flying icon is only decoration: returning here leaves the reward granted by
    // OnClaimClicked untouched.
    if (jIconProvider == nullptr || !jIconProvider->HasRewardsContainer()) {
        return;
    }
    // Every kind is sent towards the soft coins; the flying panel takes it from there.
    jAddRewardItemSignal->Dispatch(AddItemSettings(FlyDestinationType::SoftCoins, start,
                                                   std::to_string(reward.Amount),
                                                   jIconProvider->GetRewardView(award), nullptr));
}

void MaintenancePopup::OnClaimClicked() {
    // Kept first: hiding may let the manager reuse this instance.
    const std::shared_ptr<MaintenancePanelSettings> settings = m_settings;
    if (settings == nullptr) {
        return;
    }
    // Icons start from the middle of the second button, which is hidden in reward mode but still
    // marks the place. A screen rectangle from (100, 40) to (300, 80) gives the start (200, 60,
    // 0). Without that button or its rectangle the default start is used.
    Vector3F start;
    if (engine::GameObject* second = ui::FindDescendant(GetGameObject(), kSecondButton)) {
        if (const auto* rect = second->GetComponent<ui::RectTransform>()) {
            const engine::Vector2 centre = rect->ScreenRect().Center();
            start = Vector3F(centre.x, centre.y, 0.0f);
        }
    }
    for (const auto& reward : settings->Data.Reward) {
        if (reward == nullptr) {
            continue;
        }
        // Entries before the None have already been granted and those after it are not. If the
        // second of three entries is None, only the first is granted. The local settings pointer
        // stays usable after Hide.
        if (reward->Type == WorthType::None) {
            Hide();
            settings->OnRewardMaintenancePopupHide();
            return;
        }
        // A reward that cannot be converted is skipped, and the loop goes on with the next one.
        if (auto award = jRewardService->ConvertRewardDataToAwardAction(*reward, std::nullopt)) {
            jRewardService->AddAward(award, AwardSourcePlace::Maintenance, {});
            FlyRewardIcon(*award, *reward, start);
        }
    }
    // Sent once for the whole notice, identified by its id, and not once per reward. The empty
    // callback means that the answer is not looked at.
    jServerRequest->ClaimRequestOutOfQueueSend([](const std::string&) {}, settings->Data.Id);
    settings->OnRewardMaintenancePopupHide();
    Hide();
}

}  // namespace fd
