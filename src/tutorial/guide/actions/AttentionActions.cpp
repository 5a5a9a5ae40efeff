/*
 * Leads the player to a building's attention bubble or through its upgrade, polling frames for
 * markers that may show up late and listening to signals for presses, panels and verified
 * upgrades. Activate calls the base version, stops there if the action is already completed, and
 * only then starts its polls and listeners. Their callbacks lead to DoCompleteAction, and
 * Deactivate drops the connections. The kinds that poll keep a completion flag of their own beside
 * the base one, so that a second report changes nothing. The slot kind instead rescans its list
 * after a push until no slot waits.
 */
#include "tutorial/guide/actions/AttentionActions.h"

#include <typeinfo>

#include "city/mapobjects/HighwayRoad.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "contracts/ui/panels/UpgradeProductItems.h"
#include "contracts/views/map/IHighwayUpgradeWorldButton.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/HighwayRoadObjectView.h"

namespace fd {
namespace {

// The name of the upgrade button on an upgrade panel.
constexpr std::string_view kUpgradeButton = "UpgradeButton";

// Null counts as not pressable, so callers can pass the buttons of a missing timer bar without
// testing them first.
bool Pressable(const ui::Button* button) {
    return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable();
}

// The bubble's own button: a button on the bubble's object, else the first among its children
// that is not part of the timer bar.
ui::Button* BubbleButton(const BuildingStatesAttentionView& attention) {
    if (auto* own = attention.GetGameObject().GetComponent<ui::Button>()) {
        return own;
    }
    // The bar's take and clear buttons are children of the bubble too, so they have to be told
    // apart by their parent bar. With a take button inside the bar and another button beside it,
    // the one beside it is returned; without a bar the first child button is. Inactive children
    // are searched as well, so the result may be a hidden button.
    const ConstructionTimeBar* bar = attention.FindTimeBar();
    for (ui::Button* button : attention.GetGameObject().GetComponentsInChildren<ui::Button>(true)) {
        if (bar == nullptr ||
            button->GetGameObject().GetComponentInParent<ConstructionTimeBar>(true) != bar) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

// The attention component, its marker object and the view on that marker can each be absent, and
// each gap gives null. The polls below read null as not shown yet and ask again on the next frame.
BuildingStatesAttentionView* ShownAttentionOf(const fd::MapObjectView& building) {
    const IBuildingAttentionComponent* component = building.AttentionComponent();
    engine::GameObject* marker = component != nullptr ? component->AttentionView() : nullptr;
    return marker != nullptr ? marker->GetComponent<BuildingStatesAttentionView>() : nullptr;
}

// --- TutorialActionBuildingAttention ---

void TutorialActionBuildingAttention::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jSignalOnMapObjectViewTap)(jSignalOnShownPanel)(jSignalCloseBuildingConfirmPanel)(jDarkModeService);
}

bool TutorialActionBuildingAttention::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() ||
           IsPanelOfExactTypeOpen(*jUIManager, TargetPanelType);
}

// The close request for the confirm panel goes out before the base activation, so it is sent even
// when the action turns out to be completed already. In that case neither the attention nor the
// listeners are set up.
void TutorialActionBuildingAttention::Activate() {
    jSignalCloseBuildingConfirmPanel->Dispatch();
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (fd::MapObjectView* target = TargetBuilding.Get()) {
        jDarkModeService->AddAttention(*target);
    }
    // The bubble may appear long after activation, so it is looked for on each update until it is
    // found. A target that is missing just keeps the poll going, and the target panel can still
    // complete the action meanwhile.
    m_wait = jFrameHooks->OnPhase(engine::FramePhase::Update)
                 .AddListener(this, &TutorialActionBuildingAttention::WaitForAttentionButton);
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener(this, &TutorialActionBuildingAttention::OnMapObjectViewTap);
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionBuildingAttention::OnShownPanel);
}

void TutorialActionBuildingAttention::WaitForAttentionButton(const engine::FrameTime& /*time*/) {
    const fd::MapObjectView* target = TargetBuilding.Get();
    BuildingStatesAttentionView* attention = target != nullptr ? ShownAttentionOf(*target) : nullptr;
    if (attention == nullptr) {
        return;
    }
    // The button is chosen once, on the first frame that shows the bubble. Ending the poll here
    // keeps later frames from choosing again and from listening to a second button.
    m_wait.Disconnect();
    const ConstructionTimeBar* bar = attention->FindTimeBar();
    ui::Button* take = bar != nullptr ? bar->ButtonTake() : nullptr;
    ui::Button* clear = bar != nullptr ? bar->ButtonClear() : nullptr;
    // The field has the same name as the enum, but a name before :: is looked up among types and
    // namespaces only, so the labels still reach the enum. Auto tests whether a button can be
    // pressed: with take hidden and clear active and interactable it picks clear, and with neither
    // pressable it falls back to the bubble's button. The explicit take and clear kinds accept
    // their button without that test.
    switch (AttentionsType) {
        case AttentionsType::AttentionClear: _attentionButton = clear; break;
        case AttentionsType::AttentionTake: _attentionButton = take; break;
        case AttentionsType::Auto:
            _attentionButton = Pressable(take) ? take : Pressable(clear) ? clear : BubbleButton(*attention);
            break;
        case AttentionsType::AttentionDefault:
        default: _attentionButton = BubbleButton(*attention); break;
    }
    ui::Button* button = _attentionButton.Get();
    if (button == nullptr) {
        Logging::LogWarning(
            LoggingChannel::Tutorial,
            "[Tutorial] The attention shows no button of the kind asked: only its panel completes");
        return;
    }
    // Without OnlyButton the highlight stays as the activation left it; with it, the highlight
    // moves to the chosen button alone.
    if (OnlyButton) {
        SwitchHighlight(&button->GetGameObject(), true, VeilParams);
    }
    // The button may have been chosen without a test of its state, so the bubble's buttons are
    // made interactable before the click is awaited.
    attention->SetButtonInteractability(true);
    m_click = button->OnClick().AddListener(this, &TutorialActionBuildingAttention::OnAttentionClicked);
}

void TutorialActionBuildingAttention::OnAttentionClicked() {
    CompleteAction();
}

// A press on the attention can open the target panel, so the click and the shown panel may both
// arrive here. The first call sets the flag before completing, which also turns away a call made
// while DoCompleteAction is still running. IsCompleted covers a completion that did not come
// through this method.
void TutorialActionBuildingAttention::CompleteAction() {
    if (_isCompleted || IsCompleted) {
        return;
    }
    _isCompleted = true;
    DoCompleteAction(false);
}

void TutorialActionBuildingAttention::OnShownPanel(UIPanelView* panel) {
    if (IsPanelOfExactType(panel, TargetPanelType)) {
        CompleteAction();
    }
}

void TutorialActionBuildingAttention::OnMapObjectViewTap(fd::MapObjectView* view) {
    // MapObjectView is here the inherited field, which is why the parameter type is written with
    // fd::. The null test is needed because an empty field would otherwise equal a null view. A
    // matching tap only hides the lookers; the action goes on waiting.
    if (MapObjectView.Get() != nullptr && view == MapObjectView.Get() && IsDialogEnabled) {
        HideLookers();
    }
}

// The lookers are taken down on a cancel as well, since isCancel is only handed on to the base.
void TutorialActionBuildingAttention::DoCompleteAction(bool isCancel) {
    HideLookers();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionBuildingAttention::Deactivate() {
    TutorialAction::Deactivate();
    // The reference is resolved anew, so a building that has gone in the meantime is passed over.
    if (fd::MapObjectView* target = TargetBuilding.Get()) {
        jDarkModeService->RemoveAttention(*target);
    }
    m_wait.Disconnect();
    m_click.Disconnect();
    // Assigning an empty group drops the tap and panel connections together.
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionRequirementAttention ---

void TutorialActionRequirementAttention::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jSignalOnMapObjectViewTap)(jSignalOnShownPanel)(jSignalCloseBuildingConfirmPanel)(jDarkModeService);
}

bool TutorialActionRequirementAttention::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() ||
           IsPanelOfExactTypeOpen(*jUIManager, TargetPanelType);
}

void TutorialActionRequirementAttention::Activate() {
    jSignalCloseBuildingConfirmPanel->Dispatch();
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (fd::MapObjectView* target = TargetBuilding.Get()) {
        // Remembers which building was lit, so that Deactivate takes the attention from that same
        // one even if TargetBuilding has been changed since. It stays null when nothing was lit.
        m_lit = target;
        jDarkModeService->AddAttention(*target);
    }
    m_wait = jFrameHooks->OnPhase(engine::FramePhase::Update)
                 .AddListener(this, &TutorialActionRequirementAttention::WaitForAttentionButton);
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener(this, &TutorialActionRequirementAttention::OnMapObjectViewTap);
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionRequirementAttention::OnShownPanel);
}

// Works in two phases on one poll. Until the bubble shows, each frame looks for it; the frame that
// finds it listens to the buttons and sets the time for the pointer. Later frames only wait for
// that time, show the pointer once and end the poll.
void TutorialActionRequirementAttention::WaitForAttentionButton(const engine::FrameTime& time) {
    if (!m_armed) {
        const fd::MapObjectView* target = TargetBuilding.Get();
        BuildingStatesAttentionView* attention = target != nullptr ? ShownAttentionOf(*target) : nullptr;
        if (attention == nullptr) {
            return;
        }
        m_armed = true;
        // The requirement buttons of the bubble: the active buttons it carries, in order.
        for (ui::Button* button : attention->GetGameObject().GetComponentsInChildren<ui::Button>(false)) {
            _attentionButtons.emplace_back(button);
            m_clicks +=
                button->OnClick().AddListener(this, &TutorialActionRequirementAttention::OnAttentionClicked);
        }
        // The highlight from the activation is removed while the delay runs, so that it does not
        // compete with the pointer that follows.
        HideLookers();
        // With the bubble found at time 10.0 the pointer is due at 10.5. The frame tolerance in
        // the test below lets a frame that falls short of 10.5 by less than rounding noise count
        // as due. The buttons already react during this half second.
        m_pointerAt = time.time + kPointerDelay;
        return;
    }
    if (time.time + engine::kFrameTimeTolerance < m_pointerAt) {
        return;
    }
    // The poll ends before the buttons are checked, so the pointer gets a single try. If the
    // bubble had no active button, or the first one has gone during the delay, no pointer is
    // shown, but the other buttons and the target panel can still complete the action.
    m_wait.Disconnect();
    if (_attentionButtons.empty() || _attentionButtons.front().Get() == nullptr) {
        return;
    }
    TutorialLookAtParameters parameters;
    parameters.Target = &_attentionButtons.front().Get()->GetGameObject();
    // Only the pointer mode and type are taken over from the action's own VeilParams field; its
    // other settings are not passed on. The type needs fd:: because the field hides its name.
    parameters.VeilParams = fd::VeilParams(VeilParams.PointerMode, VeilParams.PointerType);
    parameters.IsLookerCollidersActive = true;
    // The wait has already been served by m_pointerAt, so the panel must not add another.
    parameters.Delay = 0.0f;
    jTutorialPanelsProvider->Show(typeid(TutorialLookAtControllerWorldSpace), parameters, false);
}

void TutorialActionRequirementAttention::OnAttentionClicked() {
    CompleteAction();
}

void TutorialActionRequirementAttention::CompleteAction() {
    if (_isCompleted || IsCompleted) {
        return;
    }
    _isCompleted = true;
    // A press can come within the pointer delay. Without this the next frames would still bring up
    // the pointer for an action that is done.
    m_wait.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionRequirementAttention::OnShownPanel(UIPanelView* panel) {
    if (IsPanelOfExactType(panel, TargetPanelType)) {
        CompleteAction();
    }
}

void TutorialActionRequirementAttention::OnMapObjectViewTap(fd::MapObjectView* view) {
    if (MapObjectView.Get() != nullptr && view == MapObjectView.Get() && IsDialogEnabled) {
        HideLookers();
    }
}

void TutorialActionRequirementAttention::DoCompleteAction(bool isCancel) {
    HideLookers();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionRequirementAttention::Deactivate() {
    TutorialAction::Deactivate();
    if (fd::MapObjectView* target = m_lit.Get()) {
        jDarkModeService->RemoveAttention(*target);
    }
    // Cleared so that a later Deactivate does not take the attention from the building a second
    // time.
    m_lit = nullptr;
    m_wait.Disconnect();
    // The listeners on buttons that went away went with them; the others are dropped here.
    m_clicks = signals::ConnectionGroup();
    _attentionButtons.clear();
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionWaitForUpgradeHighwayWorldButton ---

void TutorialActionWaitForUpgradeHighwayWorldButton::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (fd::MapObjectView* target = TargetBuilding.Get()) {
        // The order matters: everything is switched off first and the target on again afterwards,
        // since the reverse would lock the target too. With no target nothing is locked, or the
        // player could tap no building at all.
        SetAllBuildingsInteractable(false);
        target->Interactable = true;
    }
    // Connected before the check that follows, because CompleteAction is what ends the poll.
    // Checking first would start a poll for an action that had just been completed.
    m_wait = jFrameHooks->OnPhase(engine::FramePhase::Update)
                 .AddListener(this, &TutorialActionWaitForUpgradeHighwayWorldButton::WaitForAttentionButton);
    // The button may be up already: then the action completes within its activation.
    if (HasUpgradeButton()) {
        CompleteAction();
    }
}

bool TutorialActionWaitForUpgradeHighwayWorldButton::HasUpgradeButton() const {
    // A cast of a null pointer gives null, so this one test covers both a missing target and a
    // view of another kind. The model behind the view is tested separately, as it too may be
    // absent or of another type.
    const auto* view = dynamic_cast<const HighwayRoadObjectView*>(TargetBuilding.Get());
    if (view == nullptr) {
        return false;
    }
    const auto road = std::dynamic_pointer_cast<HighwayRoad>(view->MapObjectModel());
    return road != nullptr && road->UpgradeWorldButtonView() != nullptr;
}

void TutorialActionWaitForUpgradeHighwayWorldButton::WaitForAttentionButton(
    const engine::FrameTime& /*time*/) {
    if (HasUpgradeButton()) {
        CompleteAction();
    }
}

void TutorialActionWaitForUpgradeHighwayWorldButton::CompleteAction() {
    // Comes before the flag test so that the poll ends even when the action was completed in
    // another way.
    m_wait.Disconnect();
    if (_isCompleted || IsCompleted) {
        return;
    }
    _isCompleted = true;
    DoCompleteAction(false);
}

void TutorialActionWaitForUpgradeHighwayWorldButton::DoCompleteAction(bool isCancel) {
    HideLookers();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionWaitForUpgradeHighwayWorldButton::Deactivate() {
    TutorialAction::Deactivate();
    m_wait.Disconnect();
}

// --- TutorialActionUpgradeBuilding ---

void TutorialActionUpgradeBuilding::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnMapBuildingsUpgradeStarted)(jSignalOnMapBuildingUpgradeVerificated)(jSignalOnShownPanel)(jSignalOnHidePanel)(jHideWindowSignal);
}

// Has to be called before the pre-activation check runs, because an action without a building is
// reported as done there.
void TutorialActionUpgradeBuilding::SetBuilding(std::shared_ptr<IMapBuilding> building, int level) {
    _building = std::move(building);
    _level = level;
}

bool TutorialActionUpgradeBuilding::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    // With _level 3, a building at level 2 that can be upgraded gives false and the action waits;
    // at level 2 but not upgradable it gives true, and so does a building already at level 3.
    if (_building != nullptr && _building->Level() < _level) {
        return !_building->CanBeUpgraded();
    }
    return true;
}

void TutorialActionUpgradeBuilding::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners += jSignalOnMapBuildingsUpgradeStarted->AddListener(
        this, &TutorialActionUpgradeBuilding::OnMapBuildingsUpgradeStarted);
    m_listeners += jSignalOnMapBuildingUpgradeVerificated->AddListener(
        this, &TutorialActionUpgradeBuilding::OnBuildFinishVerified);
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionUpgradeBuilding::OnShownPanel);
    m_listeners += jSignalOnHidePanel->AddListener(this, &TutorialActionUpgradeBuilding::OnHidePanel);
}

// Shared by the start of the upgrade, the hiding of a panel and the completion. It takes down the
// highlight and asks for the dialog panel to be hidden, but does not end the action.
void TutorialActionUpgradeBuilding::CloseGuidance() {
    HideLookers();
    jHideWindowSignal->Dispatch(typeid(IDialogPanelView));
}

void TutorialActionUpgradeBuilding::OnMapBuildingsUpgradeStarted(
    const std::shared_ptr<IMapBuilding>& building) {
    // Buildings are compared by identity, so the upgrade of another building leaves the guidance
    // up. The start only clears the guidance; completion waits for the verified signal.
    if (building != nullptr && building == _building) {
        CloseGuidance();
    }
}

void TutorialActionUpgradeBuilding::OnShownPanel(UIPanelView* panel) {
    if (panel == nullptr) {
        return;
    }
    ui::Button* button = nullptr;
    // The three panels find their button in different ways: two by the name of a descendant, the
    // premium popup through its accessor. A panel of another kind, or one whose button is not
    // found, leaves button null and the current highlight untouched.
    if (dynamic_cast<IUpgradePanelView*>(panel) != nullptr) {
        engine::GameObject* found = ui::FindDescendant(panel->GetGameObject(), kUpgradeButton);
        button = found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
    } else if (auto* shortage = dynamic_cast<NotEnoughResourcesPopupView*>(panel)) {
        engine::GameObject* found =
            ui::FindDescendant(shortage->GetGameObject(), NotEnoughResourcesPopupView::kBuyButton);
        button = found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
    } else if (auto* premium = dynamic_cast<PurchaseByPremiumPopupView*>(panel)) {
        button = premium->YesButton();
    }
    if (button != nullptr) {
        SwitchHighlight(&button->GetGameObject(), true, fd::VeilParams());
    }
}

void TutorialActionUpgradeBuilding::OnHidePanel(UIPanelView* /*panel*/) {
    // The panel is not looked at, so hiding any panel clears the guidance. The next upgrade panel
    // or popup to show brings a highlight back through OnShownPanel.
    CloseGuidance();
}

void TutorialActionUpgradeBuilding::OnBuildFinishVerified(const std::shared_ptr<IMapBuilding>& building) {
    // The level is not compared again here: one verified upgrade of this building ends the wait.
    if (!IsCompleted && building != nullptr && building == _building) {
        DoCompleteAction(false);
    }
}

void TutorialActionUpgradeBuilding::DoCompleteAction(bool isCancel) {
    CloseGuidance();
    // The listeners go before the base completion runs, so signals sent during it no longer reach
    // this action.
    m_listeners = signals::ConnectionGroup();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionUpgradeBuilding::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionFillUpgradeProduct ---

void TutorialActionFillUpgradeProduct::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnUpgradeProductPushed);
}

void TutorialActionFillUpgradeProduct::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (UpgradeItems.empty()) {
        // An action made for one slot: the card under its highlight is its list.
        engine::GameObject* highlighted = ObjectToHighlight.Get();
        // The card may sit on the highlighted object or below it, and inactive children are
        // searched as well.
        auto* card =
            highlighted != nullptr ? highlighted->GetComponentInChildren<IUpgradeProductItem>(true) : nullptr;
        if (card == nullptr) {
            Logging::LogWarning(LoggingChannel::Tutorial,
                                "[Tutorial] The upgrade slot action has no card to fill: it is done");
            DoCompleteAction(false);
            return;
        }
        // Chooses the branch in OnUpgradeProductPushed that waits for this one card instead of
        // going through a list.
        m_single = true;
        m_current = highlighted;
        m_pushed = jSignalOnUpgradeProductPushed->AddListener(
            this, &TutorialActionFillUpgradeProduct::OnUpgradeProductPushed);
        return;
    }
    AddNextResource();
}

// Scans from the start of the list on each call instead of keeping an index. With the slots
// loaded, waiting, empty, waiting it points at the second; once that one is loaded it points at
// the fourth, and once that is loaded too it completes. A card that still waits after a push is
// chosen again.
void TutorialActionFillUpgradeProduct::AddNextResource() {
    m_current = nullptr;
    for (const engine::ObjectRef<engine::GameObject>& entry : UpgradeItems) {
        engine::GameObject* object = entry.Get();
        const auto* item = object != nullptr ? object->GetComponent<IUpgradeProductItem>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        const UpgradeItemStatus status = item->CurrentStatus();
        if (status == UpgradeItemStatus::Empty || status == UpgradeItemStatus::Loaded) {
            continue;
        }
        m_current = object;
        engine::GameObject* frame = item->SlotFrame();
        // A card without a slot frame is highlighted as a whole.
        SwitchHighlight(frame != nullptr ? frame : object, true, VeilParams);
        // Later calls come from this very listener, so the connection is made only by the first
        // slot found. If no slot waits at activation, the action completes without ever listening.
        if (!m_pushed.IsConnected()) {
            m_pushed = jSignalOnUpgradeProductPushed->AddListener(
                this, &TutorialActionFillUpgradeProduct::OnUpgradeProductPushed);
        }
        return;
    }
    m_pushed.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionFillUpgradeProduct::OnUpgradeProductPushed(IUpgradeProductItem* item) {
    if (IsCompleted) {
        return;
    }
    // In single mode a push for any other card is ignored. The card is looked up afresh because it
    // may have gone since activation, and the null test keeps a null item from matching a card
    // that is no longer there.
    if (m_single) {
        engine::GameObject* current = m_current.Get();
        const auto* card =
            current != nullptr ? current->GetComponentInChildren<IUpgradeProductItem>(true) : nullptr;
        if (card != nullptr && card == item) {
            m_pushed.Disconnect();
            DoCompleteAction(false);
        }
        return;
    }
    // In list mode the pushed item does not matter, since the scan reads the state of every slot
    // it needs.
    AddNextResource();
}

void TutorialActionFillUpgradeProduct::Deactivate() {
    TutorialAction::Deactivate();
    m_pushed.Disconnect();
    // Makes Current return null once the action is no longer active.
    m_current = nullptr;
}

}  // namespace fd
