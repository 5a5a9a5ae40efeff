/*
 * Registers what the tutorial guide needs in one ioc context: signals through the command binder
 * and the injection binder, action kinds bound to themselves, one shared panels provider, and
 * mediators for the highlight and cut-scene views. Nothing is started here; later requests to the
 * binders put the bindings to use. Three steps look at what is already in the context: the
 * settings fallback, the cut-scene templates and the scene markers. Whatever supplies the
 * settings, the template registry or the engine therefore has to be bound before this runs, or the
 * fallback is taken or the step is skipped without a message.
 */
#include "tutorial/guide/GuideBindings.h"

#include <memory>

#include "citylife/dialogs/DialogSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/tutorial/configurable/SimpleCutsceneSignals.h"
#include "contracts/ui/panels/UpgradeProductItems.h"
#include "data/settings/TutorialFlowSettings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "player/RewardSignals.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/BuildingActions.h"
#include "tutorial/guide/actions/CutsceneActions.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/GeneralTutorialKinds.h"
#include "tutorial/guide/actions/GoodsActions.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/actions/RoadAction.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "tutorial/guide/story/CutscenePanelMediator.h"
#include "tutorial/guide/story/CutsceneSignals.h"
#include "tutorial/guide/story/CutsceneTemplates.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {
namespace {

// The comma fold makes one binding for each type in the pack, from left to right, each type bound
// to itself. No ToSingleton follows, unlike the panels provider, because an action carries state
// of its own, such as completion flags and connections, that two steps must not share. The word
// template is required since the type that Bind returns depends on the pack.
template <typename... Actions>
void BindActions(ioc::InjectionBinder& binder) {
    (binder.Bind<Actions>().template To<Actions>(), ...);
}

}  // namespace

void TutorialGuideBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Settings bound earlier are kept. The default-constructed ones are only a fallback, so that a
    // request for TutorialFlowSettings finds a binding even in a context set up without them.
    if (!binder.HasBinding<TutorialFlowSettings>()) {
        binder.Bind<TutorialFlowSettings>().ToValue(std::make_shared<TutorialFlowSettings>());
    }

    ioc::CommandBinder& commands = context.GetCommandBinder();
    // These signals are bound through the command binder, while the ones further down go through
    // BindSignalOnce on the injection binder. Keep a signal in one of the two groups when moving
    // it.
    commands.BindSignal<SignalOnFinishTutorial>();
    commands.BindSignal<StartTutorialSignal>();
    commands.BindSignal<SignalGeneralTutorialActionStarted>();
    commands.BindSignal<TutorialStepCompleteSignal>();
    commands.BindSignal<AnaliticsTutorialStepCompletedSignal>();
    commands.BindSignal<TutorialActionCompleteSignal>();
    commands.BindSignal<SignalEnableTutorialPointerImage>();
    commands.BindSignal<SignalTutorialHowToAnimationEnded>();
    commands.BindSignal<SignalOnTutorialStepStarted>();
    commands.BindSignal<SignalOnTutorialStepChanged>();
    commands.BindSignal<SignalLaunchSoftTutorial>();
    commands.BindSignal<SignalSoftTutorialStarted>();
    commands.BindSignal<SignalSoftTutorialCompleted>();

    // The concrete type and the highlight interface are named in one binding with one singleton,
    // so code asking for either works on the same provider and sees the same shown panels. Two
    // separate bindings would split that state.
    binder.Bind<TutorialPanelsProvider, ITutorialHighlight>().To<TutorialPanelsProvider>().ToSingleton();

    // The lists below are grouped by theme for the reader only; the effect is the same as one long
    // list. A new action kind must be added to one of them to be bound here, and its header must
    // be included above, because the binding needs the complete type.
    BindActions<TutorialAction, TutorialActionWaitForSecond, TutorialActionWaitForClouds,
                TutorialActionWaitCharactersDataLoaded, TutorialActionWaitForFoodSupplyGifts,
                TutorialActionWaitForFoodSupplyLoaded, TutorialActionWaitForLevelUp,
                TutorialActionWaitForPanelClose, TutorialActionWaitForPopupClose,
                TutorialActionWaitForPopupShow, TutorialActionWaitForQuestsPanelShown,
                TutorialActionWaitMapObject, TutorialActionWaitForCondition, TutorialActionVideoWatched>(
        binder);
    BindActions<TutorialActionMessage, TutorialActionMoveCamera, TutorialActionShowPanel,
                TutorialActionBubble>(binder);
    BindActions<HighlightPressButtonTutorialAction, HighlightPressItemProductTutorialAction,
                HighlightPressShipTutorialAction, HighlightToggleTutorialAction,
                HighlightBuildingInShopTutorialAction, HoldMapObjectTutorialAction,
                HoldDragItemTutorialAction, TutorialActionClickOnMapObject>(binder);
    BindActions<PlaceAndConstructBuildingTutorialAction, ReplaceBuildingTutorialAction,
                RepairBuildingTutorialAction, TutorialActionPlaceBuilding, TutorialActionStartPlaceBuilding,
                TutorialActionStartBuildBuilding, WaitFinishConstructionTutorialAction,
                TutorialActionSkipConstructionTime>(binder);
    BindActions<TutorialActionBuildRoad, StartIndustryProductionTutorialAction,
                CollectProductionPanelProductTutorialAction>(binder);
    BindActions<TutorialActionBuildingAttention, TutorialActionRequirementAttention,
                TutorialActionWaitForUpgradeHighwayWorldButton, TutorialActionUpgradeBuilding,
                TutorialActionFillUpgradeProduct>(binder);
    BindActions<MergeMapObjectsTutorialAction, MergeFromMinishopTutorialAction,
                DragAndDropMapObjectViewTutorialAction>(binder);
    BindActions<TutorialActionCutscene, TutorialActionSimpleCutscene>(binder);
    BindActions<TutorialActionWaitShowPanel, ClickToCollectTutorialAction,
                TutorialActionDelayToBuildBuildingWithoutHint, StartFarmProductionTutorialAction,
                TutorialActionActivateBooster, WaitTimerFinishAction, RestoreIAPRequestAction>(binder);
    BindActions<TutorialActionCollectProducedProducts, TutorialActionFinishFactoryOrMineProduction,
                TutorialActionHarvestItemFromMine, TutorialActionShipProductFromFactory,
                TutorialActionCollectCityOrderReward, TutorialActionWaitForOrderTruck,
                TutorialActionCropsHarvested, TutorialActionCropsReadyToHarvest, TutorialActionPlantCrops,
                TutorialActionStartHarvestCrops>(binder);
    // The cut-scene panel's reports and the map's simple cut-scene protocol.
    ioc::BindSignalOnce<SignalOnCutsceneStarted>(binder);
    ioc::BindSignalOnce<SignalOnCutsceneCompleted>(binder);
    ioc::BindSignalOnce<SignalOnCutsceneSkipped>(binder);
    ioc::BindSignalOnce<SignalStartSimpleCutscene>(binder);
    ioc::BindSignalOnce<SignalOnSimpleCutsceneStarted>(binder);
    ioc::BindSignalOnce<SignalOnSimpleCutsceneEnded>(binder);
    // The registry is optional: a context without one skips the templates and carries on with the
    // other bindings. The test has to come first because the instance is dereferenced at once.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterCutsceneTemplates(*binder.GetInstance<assets::TemplateRegistry>());
    }
    // Dispatched when an attention's timer bar offers its clear button; heard by the merge lessons.
    ioc::BindSignalOnce<SignalAttentionButtonClearActive>(binder);
    // Dispatched by the dialog service and the upgrade-with-products panel, heard by the actions.
    ioc::BindSignalOnce<OnDialogFinishedSignal>(binder);
    ioc::BindSignalOnce<SignalOnUpgradeProductPushed>(binder);
    // Dispatched by a construction bar when it shows its speed-up button.
    ioc::BindSignalOnce<SignalOnFastFinishButtonActivated>(binder);

    // The scene's markers, found once: later requests get the object found now.
    if (binder.HasBinding<engine::Engine>()) {
        // Two things must hold for the markers to be bound: an engine in the context and a marker
        // object in the scene at this moment. If either is absent, TutorialMapObjects gets no
        // binding from here, and nothing in this function searches again when a scene is loaded
        // later.
        if (auto* markers = binder.GetInstance<engine::Engine>()->FindObjectOfType<TutorialMapObjects>()) {
            binder.Bind<TutorialMapObjects>().ToValue(*markers);
        }
    }

    // Each of the three look-at views gets a mediator of its own kind. The last pairing is keyed
    // by the general UI container type, not by a view type special to cut-scenes, so a second
    // mediator for that container has to take this one into account.
    ioc::MediationBinder& mediation = context.GetMediationBinder();
    mediation.Bind<TutorialLookAtControllerOverlay>().To<TutorialLookAtOverlayMediator>();
    mediation.Bind<TutorialLookAtControllerWorldSpace>().To<TutorialLookAtWorldSpaceMediator>();
    mediation.Bind<TutorialLookAtMapObject>().To<TutorialLookAtMapObjectMediator>();
    mediation.Bind<UIMediatorContainer>().To<CutscenePanelMediator>();
}

}  // namespace fd
