#pragma once

#include <memory>

#include "core/types/AGameCommand.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class CommandBinder;
class Injector;
}  // namespace ioc
class BasePopupView;
class GameLoadingModel;
class IBuildSettings;
class IDepositService;
class IGameManager;
class IGeneralTutorial;
class IMaintenanceModel;
class IMemoryObserver;
class IPopupManager;
class IUserAchievementsData;
class InitFlyingPanelSignal;
class MaintenancePanelSettings;
class PopupClosedSignal;
class PostLoadingActionsCompleteSignal;
class ShowWindowSignal;
class SignalOnHidePanel;
class SignalOnShownPanel;
class UIFilter;
class UIPanelView;

// The chain that runs once, when the loader panel has hidden after the game loaded
// (SignalPostLoadingAction): the loading state, the achievements, the HUD, the maintenance reward,
// the general tutorial, the building timers, and at last GameReady with
// PostLoadingActionsCompleteSignal. Each step starts when the one before it ends. Main thread only.
void BindPostLoadingActions(ioc::CommandBinder& commands);

// LoadingState becomes PostLoadingActions.
class PostLoadingActionsBegin final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;
    GameLoadingModel* jGameLoadingModel = nullptr;
};

// Initialises the player's achievements and waits until they are ready. When an FX popup shows
// first, the step waits instead until an FX popup has hidden; any other panel shown meanwhile
// leaves the step waiting only for the initialisation. Without an achievements service the step
// logs one line and ends.
class PostLoadingActionAchievement final : public AGameCommand {
public:
    static constexpr const char* kNoAchievementsLine =
        "PostLoadingActionAchievement: no achievements service is bound; the step ends at once.";

    void Inject(ioc::Injector& in);
    void Execute() override;

    IUserAchievementsData* jUserAchievementsData = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    void OnInitialized();
    void OnShown(UIPanelView* panel);
    void OnHidden(UIPanelView* panel);
    void Finish();

    bool m_waitingForFx = false;
    bool m_finished = false;
    signals::ScopedConnection m_initialized;
    signals::ScopedConnection m_shown;
    signals::ScopedConnection m_hidden;
};

// Asks for every start-up panel of the UI filter, in its order (the HUD, then the balance panel),
// then lets the flying balance items bind to the balance panel.
class PostLoadingActionShowHUD final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;
    UIFilter* jUIFilter = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    InitFlyingPanelSignal* jInitFlyingPanelSignal = nullptr;
};

class PostLoadingActionDisablePrefabs final : public AGameCommand {};

class PostLoadingActionDaily final : public AGameCommand {};

// Shows the maintenance reward of this start, when the server sent one, and waits until the player
// has claimed it. A maintenance popup already shown is waited for first: the reward is shown when
// it has closed.
class PostLoadingActionRewardMaintenance final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    IMaintenanceModel* jMaintenanceModel = nullptr;
    IPopupManager* jPopupManager = nullptr;
    PopupClosedSignal* jPopupClosedSignal = nullptr;

private:
    void OnPopupClosed(BasePopupView* view);
    void OnClaimed();

    std::shared_ptr<MaintenancePanelSettings> m_settings;
    signals::ScopedConnection m_closed;
};

// Starts the general tutorial, or skips it when the build disables it.
class PostLoadingActionBeginTutorial final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;
    IGeneralTutorial* jGeneralTutorial = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
};

// Starts the timers of every building, then marks the game ready and announces it.
class PostLoadingActionsComplete final : public AGameCommand {
public:
    static constexpr const char* kInvalidMapWarning = "Can not start building timers: Invalid Map at {0}";

    void Inject(ioc::Injector& in);
    void Execute() override;

    PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
    GameLoadingModel* jGameLoadingModel = nullptr;
    IGameManager* jGameManager = nullptr;
    IMemoryObserver* jMemoryObserver = nullptr;
    IDepositService* jDepositService = nullptr;  // when bound

private:
    void StartBuildingTimers() const;
};

}  // namespace fd
