#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/Rewards.h"

namespace fd {

namespace tween {
class Tweener;
}
class IBuildSettings;
class IGamePrefs;
class IIconProvider;
class IMigrationEndpoints;
class IRewardService;
class ISoundManager;
class LoadingSpinnerV2;
class SignalReloadApplication;
struct PlayerUpdateResponse;

// Shown after login when the server says the player's account needs a migration: it shows the
// rewards on offer and lets the player reset the account or migrate it on the server; either way
// the application restarts. It never sets a result (it closes with Cancel).
//
// Pages, found by name: "FirstPage" (shown first) with "NextButton"; "SecondPage" with the reward
// containers "GeneralRewards", "ResetRewards", "MigrateRewards", the captions "ResetRewardsText"
// and "MigrateRewardsText", the quick "ResetButton" and the choice "ChoosePage" (its "ResetToggle"
// and "NextButton"); "AgreementPage" with "TextAgree", the spinner "Spinner" and
// "AgreementButtons" ("AgreeButton", "BackButton"). Reward items are copies of the hidden
// "GeneralRewardTemplate" or "RewardTemplate" (a "Quantity" label and a "Product" image).
//
// Reset stores the device-scoped "authorize_with_reward" (the next login asks for the reset
// reward) and reloads. Migrate polls POST "/v1/user/migration/apply": at once, then every
// PlayerUpdateFrequency seconds (at least 1) of game time while the server answers None or
// InProgress; Done reloads; Error stops the polling, logs the error and reloads too, so that the
// player is never left with a spinner that turns for ever. Hiding the popup stops the polling.
class MigratePlayerPopupView final
    : public engine::CloneableComponent<MigratePlayerPopupView, BasePopupView> {
public:
    MigratePlayerPopupView() = default;
    MigratePlayerPopupView(const MigratePlayerPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kFirstPage = "FirstPage";
    static constexpr std::string_view kSecondPage = "SecondPage";
    static constexpr std::string_view kChoosePage = "SecondPage/ChoosePage";
    static constexpr std::string_view kAgreementPage = "AgreementPage";
    static constexpr std::string_view kAgreementButtons = "AgreementPage/AgreementButtons";
    static constexpr std::string_view kNextFirstPage = "FirstPage/NextButton";
    static constexpr std::string_view kNextSecondPage = "SecondPage/ResetButton";
    static constexpr std::string_view kNextChoosePage = "SecondPage/ChoosePage/NextButton";
    static constexpr std::string_view kToggleReset = "SecondPage/ChoosePage/ResetToggle";
    static constexpr std::string_view kAgreeAgreementPage = "AgreementPage/AgreementButtons/AgreeButton";
    static constexpr std::string_view kBackAgreementPage = "AgreementPage/AgreementButtons/BackButton";
    static constexpr std::string_view kGeneralRewards = "SecondPage/GeneralRewards";
    static constexpr std::string_view kResetRewards = "SecondPage/ResetRewards";
    static constexpr std::string_view kMigrateRewards = "SecondPage/MigrateRewards";
    static constexpr std::string_view kResetRewardsText = "SecondPage/ResetRewardsText";
    static constexpr std::string_view kMigrateRewardsText = "SecondPage/MigrateRewardsText";
    static constexpr std::string_view kGeneralRewardTemplate = "GeneralRewardTemplate";
    static constexpr std::string_view kRewardTemplate = "RewardTemplate";
    static constexpr std::string_view kItemQuantity = "Quantity";
    static constexpr std::string_view kItemProduct = "Product";
    static constexpr std::string_view kTextAgree = "AgreementPage/TextAgree";
    static constexpr std::string_view kSpinner = "AgreementPage/Spinner";
    static constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";

    void Inject(ioc::Injector& in) override;
    IBuildSettings* jBuildSettings = nullptr;
    IMigrationEndpoints* jServerCommunicator = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    IGamePrefs* jGamePrefs = nullptr;
    ISoundManager* jSoundManager = nullptr;    // when bound
    IRewardService* jRewardService = nullptr;  // when bound: the icons of the rewards
    IIconProvider* jIconProvider = nullptr;    // when bound
    tween::Tweener* jTweener = nullptr;        // when bound: the spinner turns

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;

    void OnNextFirstPage();
    void OnNextSecondPage();
    void OnNextChoosePage();
    void OnBackAgreementPage();
    void OnAgreeAgreementPage();

    // Whether a poll is waiting for its delay or for the server's answer.
    bool IsPolling() const { return m_polling; }

protected:
    void OnDestroy() override;

private:
    void AgreeStep();
    void FillRewards();
    void FillContainer(std::string_view container, std::string_view itemTemplate,
                       const std::vector<std::shared_ptr<WorthData>>& rewards);
    void StartPolling(float delaySeconds);
    engine::Routine WaitAndPoll(float delaySeconds);
    void Poll();
    void OnPlayerUpdate(const PlayerUpdateResponse& response);
    void StopPolling();
    void Restart();
    void SetAgreeText(std::string_view key);
    LoadingSpinnerV2* Spinner();

    MigrationReward m_rewards;
    bool m_resetPlayer = false;
    bool m_polling = false;
    engine::RoutineHandle m_wait;
    // Answers of polls sent before the polling stopped find it expired.
    std::shared_ptr<int> m_pollToken;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
