/*
 * Leads the player through pages that end in an account reset or in a migration on the server,
 * both followed by a restart. Initialize connects the buttons and stores the rewards, the page
 * handlers switch pages and set m_resetPlayer, and AgreeStep reads that flag to choose the path.
 * Migration runs as a loop from StartPolling through Poll and OnPlayerUpdate back to StartPolling,
 * until the server gives a final state. m_polling marks the loop as running, while m_pollToken
 * tells whether an answer still belongs to it.
 */
#include "ui/popups/MigratePlayerPopupView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IMigrationEndpoints.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "data/prefs/IGamePrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "player/IRewardService.h"
#include "server/PlayerUpdateResponse.h"
#include "ui/framework/LoadingSpinnerV2.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/StartupPopupSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// Re-sends never come faster than this, whatever the build settings say.
constexpr float kShortestPollDelaySeconds = 1.0f;

}  // namespace

void MigratePlayerPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jBuildSettings)(jServerCommunicator)(jSignalReloadApplication)(jGamePrefs);
    in(jSoundManager)(jRewardService).IfBound(jIconProvider)(jTweener);
}

void MigratePlayerPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    // Without this, a second Initialize on the same instance would make each click call its
    // handler twice.
    m_buttons.DisconnectAll();
    engine::GameObject& root = GetGameObject();
    // Connects one button by its path. A missing object or one without a Button component is
    // passed over, so the other buttons still work.
    const auto button = [&](std::string_view path, void (MigratePlayerPopupView::*handler)()) {
        engine::GameObject* object = ui::FindDescendant(root, path);
        if (auto* part = object != nullptr ? object->GetComponent<ui::Button>() : nullptr) {
            m_buttons += part->OnClick().AddListener([this, handler]() { (this->*handler)(); });
        }
    };
    button(kNextFirstPage, &MigratePlayerPopupView::OnNextFirstPage);
    button(kNextSecondPage, &MigratePlayerPopupView::OnNextSecondPage);
    button(kNextChoosePage, &MigratePlayerPopupView::OnNextChoosePage);
    button(kAgreeAgreementPage, &MigratePlayerPopupView::OnAgreeAgreementPage);
    button(kBackAgreementPage, &MigratePlayerPopupView::OnBackAgreementPage);
    const auto* migration = dynamic_cast<const MigratePlayerPopupSettings*>(settings.get());
    // Settings of another type give an empty reward set, which also replaces the rewards of an
    // earlier showing. FillRewards then leaves every container hidden.
    m_rewards = migration != nullptr ? migration->Rewards : MigrationReward{};
    if (LoadingSpinnerV2* spinner = Spinner()) {
        spinner->SetTweener(jTweener);
    }
}

void MigratePlayerPopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
}

void MigratePlayerPopupView::Hide() {
    if (!BeginHide()) {
        return;
    }
    // Polling stops before the hide is finished, so a late answer finds its token expired and
    // cannot act on a popup that is hidden or in use again.
    StopPolling();
    FinishHide();
    m_buttons.DisconnectAll();
}

void MigratePlayerPopupView::OnDestroy() {
    // This covers destruction without a Hide. The answer callback holds a plain pointer to this
    // popup, and the expired token is what keeps it from using that pointer afterwards.
    m_pollToken.reset();
    BasePopupView::OnDestroy();
}

void MigratePlayerPopupView::OnNextFirstPage() {
    engine::GameObject& root = GetGameObject();
    popup_parts::SetActiveAt(root, kFirstPage, false);
    popup_parts::SetActiveAt(root, kSecondPage, true);
    // The items are built when their page opens, so Initialize only has to store the lists.
    FillRewards();
}

void MigratePlayerPopupView::OnNextSecondPage() {
    // This button skips the choice and the agreement page, so it sets the flag itself instead of
    // reading the toggle.
    m_resetPlayer = true;
    AgreeStep();
}

void MigratePlayerPopupView::OnNextChoosePage() {
    engine::GameObject& root = GetGameObject();
    popup_parts::SetActiveAt(root, kChoosePage, false);
    popup_parts::SetActiveAt(root, kAgreementPage, true);
    engine::GameObject* toggle = ui::FindDescendant(root, kToggleReset);
    const auto* reset = toggle != nullptr ? toggle->GetComponent<ui::Toggle>() : nullptr;
    // A missing toggle counts as off, which leads to migration and not to a reset. The toggle is
    // read each time the player leaves this page, so going back and changing it takes effect.
    m_resetPlayer = reset != nullptr && reset->IsOn();
    SetAgreeText(m_resetPlayer ? "UICommon/MIGRATION_CONFIRM_RESET" : "UICommon/MIGRATION_CONFIRM_MIGRATE");
}

void MigratePlayerPopupView::OnBackAgreementPage() {
    engine::GameObject& root = GetGameObject();
    popup_parts::SetActiveAt(root, kChoosePage, true);
    popup_parts::SetActiveAt(root, kAgreementPage, false);
}

void MigratePlayerPopupView::OnAgreeAgreementPage() {
    AgreeStep();
}

void MigratePlayerPopupView::AgreeStep() {
    if (HasHidden() || m_polling) {
        return;  // already on its way to the restart
    }
    if (m_resetPlayer) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
        // Kept first: the Cancel result lets the login go on, which may reuse this popup.
        IGamePrefs* prefs = jGamePrefs;
        SignalReloadApplication* reload = jSignalReloadApplication;
        Hide();
        // The flag is set and saved before the reload is dispatched, so it is already stored when
        // the application starts over.
        prefs->SetBool(kAuthorizeWithRewardKey, true);
        prefs->Save();
        reload->Dispatch();
        return;
    }
    engine::GameObject& root = GetGameObject();
    // With the buttons hidden, the player can neither go back nor agree again while the server is
    // working.
    popup_parts::SetActiveAt(root, kAgreementButtons, false);
    SetAgreeText("UICommon/MIGRATION_CONFIRM_PROCESS_MIGRATION");
    if (LoadingSpinnerV2* spinner = Spinner()) {
        spinner->StartSpin();
    }
    StartPolling(0.0f);
}

void MigratePlayerPopupView::StartPolling(float delaySeconds) {
    // Set for the immediate and the delayed case alike, so the flag stays true through waits and
    // open requests, and AgreeStep turns away a second start.
    m_polling = true;
    if (delaySeconds <= 0.0f) {
        Poll();
        return;
    }
    // The handle is kept so that StopPolling can end the wait before it reaches Poll.
    m_wait = StartRoutine(WaitAndPoll(delaySeconds));
}

engine::Routine MigratePlayerPopupView::WaitAndPoll(float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    Poll();
}

void MigratePlayerPopupView::Poll() {
    // The member holds the only strong reference to the token, and the callback holds a weak one.
    // Resetting or replacing the member therefore makes an older answer expire. Only the token's
    // lifetime matters; its value is not read.
    m_pollToken = std::make_shared<int>(0);
    std::weak_ptr<int> token = m_pollToken;
    jServerCommunicator->ApplyPlayerUpdate([this, token](const PlayerUpdateResponse& response) {
        if (token.expired()) {
            return;  // the popup stopped polling (or went) meanwhile
        }
        OnPlayerUpdate(response);
    });
}

void MigratePlayerPopupView::OnPlayerUpdate(const PlayerUpdateResponse& response) {
    // The answer uses up its token, so a repeated call of the same callback would be ignored. The
    // next Poll creates a new one.
    m_pollToken.reset();
    switch (response.State) {
        case PlayerUpdateState::Done:
            FD_LOG(LoggingChannel::Ui, "The account migration is done; the game restarts.");
            Restart();
            return;
        case PlayerUpdateState::Error:
            FD_LOG_ERROR(LoggingChannel::Ui, "The server could not migrate the account; the game restarts.");
            Restart();
            return;
        case PlayerUpdateState::None:
        case PlayerUpdateState::InProgress: break;
    }
    const int frequency = jBuildSettings->PlayerUpdateFrequency();
    // The frequency is used as a number of seconds: 5 waits 5 seconds, while 0 or a negative value
    // is raised to 1. The lower bound also keeps StartPolling out of its immediate branch, where
    // each answer would send the next request without a pause.
    StartPolling(std::max(kShortestPollDelaySeconds, static_cast<float>(frequency)));
}

void MigratePlayerPopupView::Restart() {
    // Copied before Hide, after which this instance may already serve another showing.
    SignalReloadApplication* reload = jSignalReloadApplication;
    Hide();
    reload->Dispatch();
}

void MigratePlayerPopupView::StopPolling() {
    // Ends the loop in whichever phase it is: resetting the token voids a request under way, and
    // stopping the routine cancels a wait. Hide calls this even when no polling was started, so
    // each step must tolerate having nothing to stop.
    m_polling = false;
    m_pollToken.reset();
    if (m_wait) {
        StopRoutine(m_wait);
    }
    if (LoadingSpinnerV2* spinner = Spinner()) {
        spinner->StopSpin();
    }
}

void MigratePlayerPopupView::FillRewards() {
    engine::GameObject& root = GetGameObject();
    // Everything is hidden first, so a list that is empty this time does not leave a container or
    // caption showing from an earlier fill.
    for (std::string_view path :
         {kGeneralRewards, kResetRewards, kMigrateRewards, kResetRewardsText, kMigrateRewardsText}) {
        popup_parts::SetActiveAt(root, path, false);
    }
    // An empty list is the server's "none": its container stays hidden.
    if (!m_rewards.GeneralRewards.empty()) {
        FillContainer(kGeneralRewards, kGeneralRewardTemplate, m_rewards.GeneralRewards);
    }
    if (!m_rewards.ResetRewards.empty()) {
        popup_parts::SetActiveAt(root, kResetRewardsText, true);
        FillContainer(kResetRewards, kRewardTemplate, m_rewards.ResetRewards);
    }
    if (!m_rewards.MigrateRewards.empty()) {
        popup_parts::SetActiveAt(root, kMigrateRewardsText, true);
        FillContainer(kMigrateRewards, kRewardTemplate, m_rewards.MigrateRewards);
    }
}

void MigratePlayerPopupView::FillContainer(std::string_view container, std::string_view itemTemplate,
                                           const std::vector<std::shared_ptr<WorthData>>& rewards) {
    engine::GameObject& root = GetGameObject();
    engine::GameObject* parent = ui::FindDescendant(root, container);
    engine::GameObject* original = ui::FindDescendant(root, itemTemplate);
    if (parent == nullptr || original == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "The migration popup lacks " + std::string(container) + " or " +
                                             std::string(itemTemplate) + "; its rewards are not shown.");
        return;
    }
    parent->SetActive(true);
    // Clears the items of an earlier fill from the last to the first, so a removal cannot shift
    // the indexes still to be visited. With three children the loop visits 2, 1 and 0. Subtracting
    // inside the body keeps the unsigned index from wrapping below zero.
    for (std::size_t index = parent->ChildCount(); index > 0; --index) {
        engine::Destroy(&parent->GetChild(index - 1));
    }
    const bool icons = jIconProvider != nullptr && jIconProvider->HasRewardsContainer();
    for (const std::shared_ptr<WorthData>& worth : rewards) {
        if (worth == nullptr) {
            continue;
        }
        engine::GameObject* item = engine::Instantiate(*original, parent);
        item->SetActive(true);
        if (engine::GameObject* quantity = ui::FindDescendant(*item, kItemQuantity)) {
            if (auto* label = quantity->GetComponent<ui::Label>()) {
                label->SetText(std::to_string(worth->Amount));
            }
        }
        // Without an icon source the item still shows its quantity and keeps the template's
        // picture.
        if (!icons) {
            continue;
        }
        const std::shared_ptr<IAwardAction> award =
            jRewardService->ConvertRewardDataToAwardAction(*worth, std::nullopt);
        const engine::GameObject* icon = award != nullptr ? jIconProvider->GetRewardView(*award) : nullptr;
        const auto* iconImage = icon != nullptr ? icon->GetComponentInChildren<ui::Image>(true) : nullptr;
        engine::GameObject* product = ui::FindDescendant(*item, kItemProduct);
        auto* image = product != nullptr ? product->GetComponent<ui::Image>() : nullptr;
        // The provider's view serves only as a source for the sprite. If the reward cannot be
        // converted, or the view or either image is missing, the item keeps the picture it was
        // copied with.
        if (iconImage != nullptr && image != nullptr) {
            image->SetSprite(iconImage->GetSprite());
        }
    }
}

void MigratePlayerPopupView::SetAgreeText(std::string_view key) {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTextAgree);
    auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
    // Without the label or the translation table the text stays as it was.
    if (label != nullptr && jTranslationTable != nullptr) {
        label->SetText(LocalizationUtils::LocalizeL2(*jTranslationTable, key));
    }
}

LoadingSpinnerV2* MigratePlayerPopupView::Spinner() {
    // The spinner is looked up on each use and may be absent from the template, so callers have to
    // check for null.
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kSpinner);
    return object != nullptr ? object->GetComponent<LoadingSpinnerV2>() : nullptr;
}

}  // namespace fd
