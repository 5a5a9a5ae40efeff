/*
 * Binds the post-loading commands to one signal and carries out their work. Most steps end within
 * Execute; the achievements step and the maintenance step call Retain and are released later from
 * a listener or a popup callback, which is what lets the chain go on. The steps share no fields:
 * the loading state in GameLoadingModel is set by the first and moved to GameReady by the last.
 * Callbacks are wrapped in WhileRunning, and the connections are members of the command that made
 * them.
 */
#include "app/startup/PostLoadingActions.h"

#include <any>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/startup/GameLoadingModel.h"
#include "app/startup/IMaintenanceModel.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IUserAchievementsData.h"
#include "ui/framework/UIFilter.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/popups/FxPopUpPanelView.h"

namespace fd {

void BindPostLoadingActions(ioc::CommandBinder& commands) {
    // The order carries meaning: the tutorial starts after the maintenance reward has been
    // claimed, and the completion step comes last because it announces the game as ready. The
    // DisablePrefabs and Daily steps add nothing of their own to AGameCommand.
    commands.Bind<SignalPostLoadingAction>()
        .To<PostLoadingActionsBegin>()
        .To<PostLoadingActionAchievement>()
        .To<PostLoadingActionShowHUD>()
        .To<PostLoadingActionDisablePrefabs>()
        .To<PostLoadingActionDaily>()
        .To<PostLoadingActionRewardMaintenance>()
        .To<PostLoadingActionBeginTutorial>()
        .To<PostLoadingActionsComplete>()
        .InSequence()
        .Once();
}

void PostLoadingActionsBegin::Inject(ioc::Injector& in) {
    in(jGameLoadingModel);
}

void PostLoadingActionsBegin::Execute() {
    AGameCommand::Execute();
    jGameLoadingModel->SetLoadingState(GameLoadingState::PostLoadingActions);
}

void PostLoadingActionAchievement::Inject(ioc::Injector& in) {
    // IfBound leaves the pointer null when no achievements service exists, and Execute tests for
    // that; the two panel signals are required.
    in(jSignalOnHidePanel)(jSignalOnShownPanel).IfBound(jUserAchievementsData);
}

void PostLoadingActionAchievement::Execute() {
    AGameCommand::Execute();
    // Tested before Retain, so this path has nothing to release.
    if (jUserAchievementsData == nullptr) {
        Logging::Log(LoggingChannel::Commands, kNoAchievementsLine);
        return;
    }
    // The listeners and the Retain come before Init(): if the service reports from inside that
    // call, a later listener would miss it and the step would never end, and Finish would release
    // a step not yet retained.
    m_initialized = jUserAchievementsData->OnAchievementsInitialize().AddListener(
        WhileRunning([this] { OnInitialized(); }));
    m_hidden = jSignalOnHidePanel->AddListener(WhileRunning([this](UIPanelView* panel) { OnHidden(panel); }));
    m_shown = jSignalOnShownPanel->AddListener(WhileRunning([this](UIPanelView* panel) { OnShown(panel); }));
    Retain();
    jUserAchievementsData->Init();
}

// Ends the step unless an FX popup has taken over; from then on OnHidden ends it.
void PostLoadingActionAchievement::OnInitialized() {
    m_initialized.Disconnect();
    if (!m_waitingForFx) {
        Finish();
    }
}

// A null panel fails the cast too and counts as a panel that is not an FX popup.
void PostLoadingActionAchievement::OnShown(UIPanelView* panel) {
    const auto* fx = dynamic_cast<const FxPopUpPanelView*>(panel);
    if (fx == nullptr) {
        // Any other panel does not hold the step: it ends when the initialisation has finished.
        m_shown.Disconnect();
        return;
    }
    // The FX popup shows while the achievements start; the step goes on when an FX popup hides.
    m_waitingForFx = true;
    // The end of the initialisation no longer matters from here. An FX popup of another type keeps
    // m_shown connected, so later panels still arrive here, but m_waitingForFx stays true whatever
    // they are.
    m_initialized.Disconnect();
    if (fx->FxType == FxType::Achievement) {
        m_shown.Disconnect();
    }
}

void PostLoadingActionAchievement::OnHidden(UIPanelView* panel) {
    // The FX type is not compared, so an FX popup of any type ends the step when it hides.
    if (dynamic_cast<const FxPopUpPanelView*>(panel) != nullptr) {
        Finish();
    }
}

// Both the initialisation and a hidden popup lead here, and m_finished keeps Release to a single
// call. The connections are cut before Release because the next step opens panels that this one
// must not react to.
void PostLoadingActionAchievement::Finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_initialized.Disconnect();
    m_shown.Disconnect();
    m_hidden.Disconnect();
    Release();
}

void PostLoadingActionShowHUD::Inject(ioc::Injector& in) {
    in(jUIFilter)(jShowWindowSignal)(jInitFlyingPanelSignal);
}

void PostLoadingActionShowHUD::Execute() {
    AGameCommand::Execute();
    // Iterates the filter's own list, not a copy, so a listener of the signal must not change
    // StartupShow. The empty std::any means that no argument goes with the panel.
    for (const std::type_index& type : jUIFilter->StartupShow) {
        jShowWindowSignal->Dispatch(type, std::any{});
    }
    jInitFlyingPanelSignal->Dispatch();
}

void PostLoadingActionRewardMaintenance::Inject(ioc::Injector& in) {
    in(jPopupManager)(jPopupClosedSignal)(jMaintenanceModel);
}

void PostLoadingActionRewardMaintenance::Execute() {
    AGameCommand::Execute();
    // Retained before the test, so both paths end in a Release: here at once when there is no
    // reward, otherwise in OnClaimed.
    Retain();
    if (jMaintenanceModel == nullptr || !jMaintenanceModel->MaintenanceData().has_value()) {
        Release();
        return;
    }
    m_settings = std::make_shared<MaintenancePanelSettings>();
    m_settings->Data = *jMaintenanceModel->MaintenanceData();
    // Set before the popup is shown, so that no claim can come too early. Closing the popup
    // without a claim does not release the step.
    m_settings->OnRewardBoxActionClaim = WhileRunning([this] { OnClaimed(); });
    if (jPopupManager->IsPopupActive<MaintenancePanelSettings>()) {
        // One maintenance popup at a time: this reward shows when the one on screen has closed.
        m_closed = jPopupClosedSignal->AddListener(
            WhileRunning([this](BasePopupView* view) { OnPopupClosed(view); }));
        return;
    }
    jPopupManager->Show(m_settings, {});
}

void PostLoadingActionRewardMaintenance::OnPopupClosed(BasePopupView* /*view*/) {
    // The popup manager has taken the closed popup off its list before the signal goes out.
    if (jPopupManager->IsPopupActive<MaintenancePanelSettings>()) {
        // The signal reports other popups as well; while a maintenance popup is still active the
        // step keeps listening.
        return;
    }
    // Disconnected before Show, or the closing of the reward popup itself would show it again.
    m_closed.Disconnect();
    jPopupManager->Show(m_settings, {});
}

void PostLoadingActionRewardMaintenance::OnClaimed() {
    // Cleared first, so a second claim on the same settings cannot release the step twice.
    m_settings->OnRewardBoxActionClaim = nullptr;
    Release();
}

void PostLoadingActionBeginTutorial::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jGeneralTutorial);
}

// The step is not retained, so the chain moves on without waiting for the player to finish the
// tutorial.
void PostLoadingActionBeginTutorial::Execute() {
    AGameCommand::Execute();
    if (jBuildSettings->DisableGeneralTutorial()) {
        jGeneralTutorial->SkipTutorial({});
    } else {
        jGeneralTutorial->StartTutorial();
    }
}

void PostLoadingActionsComplete::Inject(ioc::Injector& in) {
    in(jPostLoadingActionsCompleteSignal)(jGameLoadingModel)(jGameManager)(jMemoryObserver);
    in.IfBound(jDepositService);
}

void PostLoadingActionsComplete::Execute() {
    AGameCommand::Execute();
    jMemoryObserver->LogMemoryEvent({{"stage", std::string("PostLoadingActionsComplete")}});
    // The timers start before the state changes, and the state changes before the signal goes out,
    // so a listener finds the timers started and reads GameReady.
    StartBuildingTimers();
    jGameLoadingModel->SetLoadingState(GameLoadingState::GameReady);
    // Straight to the engine log, whatever the channel mask: the one line that says the start is over.
    engine::Log::Info("The game is ready.");
    jPostLoadingActionsCompleteSignal->Dispatch();
}

void PostLoadingActionsComplete::StartBuildingTimers() const {
    constexpr std::array<std::pair<BusinessSectorsTypes, std::string_view>, 3> kSectors = {{
        {BusinessSectorsTypes::Town, "Town"},
        {BusinessSectorsTypes::HeavyIndustry, "HeavyIndustry"},
        {BusinessSectorsTypes::Farm, "Farm"},
    }};
    // A grown city finishes thousands of constructions here, each of which asks the deposits to
    // refresh every provider's attention: held, they are refreshed once, after the loop.
    const DepositRefreshHold hold(jDepositService);
    for (const auto& [sector, name] : kSectors) {
        ICityMap* map = jGameManager->GetMap(sector);
        if (map == nullptr) {
            std::string warning(kInvalidMapWarning);
            // Replaces the three characters of "{0}", giving for example "Can not start building
            // timers: Invalid Map at Farm". The constant must keep that placeholder, as replace
            // throws when find returns npos. Only this sector is skipped.
            warning.replace(warning.find("{0}"), 3, name);
            FD_LOG_WARNING(LoggingChannel::Debug, warning);
            continue;
        }
        // A copy: finishing a construction may change the map's list.
        const ICityMap::MapObjects objects = map->GetMapObjects();
        for (const std::shared_ptr<IMapObject>& object : objects) {
            if (object != nullptr) {
                object->InitializeBuildingTimers();
            }
        }
    }
    // Still under the refresh hold, which lasts until the function returns. A missing global map
    // is passed over without a warning, and its list is copied for the same reason as the sector
    // lists.
    if (IGlobalCityMap* global = jGameManager->GlobalCityMap()) {
        const IGlobalCityMap::MapObjects objects = global->GetMapObjects();
        for (const std::shared_ptr<IMapObject>& object : objects) {
            if (object != nullptr) {
                object->InitializeBuildingTimers();
            }
        }
    }
}

}  // namespace fd
