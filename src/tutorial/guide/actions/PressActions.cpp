/*
 * Teaches single gestures (a press, a toggle, a hold, a tap on the map) by pointing at one target
 * and completing the step when that target's signal fires. Once the base activation has run, an
 * action connects its input listeners unless the step is already completed, and Deactivate drops
 * them again. The button, card, toggle and ship actions can put completion off: while the general
 * tutorial reports that it must wait, a frame listener polls it and the step ends when the wait is
 * over. What an action changes outside itself, such as a lit building, a disabled buy button or a
 * locked-area override, is remembered in a member so that Deactivate can undo that same change.
 */
#include "tutorial/guide/actions/PressActions.h"

#include <memory>
#include <typeinfo>

#include "city/map/CitySectors.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/TooltipData.h"
#include "core/input/InputState.h"
#include "core/logging/Logging.h"
#include "data/tutorial/ILogickOverrides.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "trade/DraggableItem.h"
#include "trade/ProductCountCard.h"
#include "trade/seaport/ShipViews.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Climbs from the element to the attention view that holds it and returns the building that view
// currently points at. Null when the element sits in no such view, in which case the callers light
// no building.
fd::MapObjectView* AttentionTargetOf(const engine::GameObject& element) {
    const auto* attention = element.GetComponentInParent<BuildingStatesAttentionView>(true);
    return attention != nullptr ? attention->CurrentTarget() : nullptr;
}

// --- HighlightPressAction ---

template <typename Element>
bool HighlightPressAction<Element>::PreActivateIsCompletedCheck() {
    // A true result from the base passes straight through, so no search is made and `m_element`
    // stays as it was.
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    engine::GameObject* object = ObjectToHighlight.Get();
    // With neither an object nor a way to find one there will be nothing to press, so the check
    // answers true instead of letting the step wait.
    if (object == nullptr && !GetObjectToHighlight) {
        Logging::LogError(LoggingChannel::Tutorial, "There is no object to highlight and no way to find it!");
        return true;
    }
    if (object == nullptr) {
        object = GetObjectToHighlight();
    }
    Element* element = object != nullptr ? object->GetComponent<Element>() : nullptr;
    // The answer is false whether or not the element was found; only `m_element` differs. A miss
    // leaves the subscription to OnFoundObjectToHighlight, which can connect once the object turns
    // up.
    if (element == nullptr) {
        Logging::Log(LoggingChannel::Tutorial, "Waiting for next try to retrieve object to highlight!");
        return false;
    }
    m_element = element;
    return false;
}

// Connects the press when the pre-activation check already stored an element. The IsConnected test
// keeps one press from being subscribed twice if OnFoundObjectToHighlight got there first.
template <typename Element>
void HighlightPressAction<Element>::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (Element* element = m_element.Get(); element != nullptr && !m_press.IsConnected()) {
        m_press = Subscribe(*element);
        OnSubscribed(*element);
    }
}

// The late path, for an object that did not exist at activation. The first object carrying an
// `Element` wins, since a connected press makes later calls return early; an object without one is
// passed over and a later call may still connect.
template <typename Element>
void HighlightPressAction<Element>::OnFoundObjectToHighlight(engine::GameObject* object) {
    TutorialAction::OnFoundObjectToHighlight(object);
    if (m_press.IsConnected() || object == nullptr || !IsGuiding()) {
        return;
    }
    if (Element* element = object->GetComponent<Element>()) {
        m_element = element;
        m_press = Subscribe(*element);
        OnSubscribed(*element);
    }
}

// Completes at once unless this action waits for the tutorial and WaitUntil() is true at the
// moment of the press. Otherwise completion moves to a per-frame check, and further presses are
// ignored while `_waitHandle` is connected.
template <typename Element>
void HighlightPressAction<Element>::Pressed() {
    if (IsCompleted || _waitHandle.IsConnected()) {
        return;
    }
    if (!WaitsForTutorial() || jGeneralTutorial == nullptr || !jGeneralTutorial->WaitUntil()) {
        DoCompleteAction(false);
        return;
    }
    _waitHandle = jFrameHooks->OnPhase(engine::FramePhase::Update)
                      .AddListener(this, &HighlightPressAction<Element>::CompleteActionAfter);
}

// Polled in each Update phase after a delayed press. If WaitUntil() is true at the press and for
// two updates, then false on the third, the step completes on that third update without another
// press.
template <typename Element>
void HighlightPressAction<Element>::CompleteActionAfter(const engine::FrameTime& /*time*/) {
    if (jGeneralTutorial != nullptr && jGeneralTutorial->WaitUntil()) {
        return;
    }
    // The poll stops before completing, and it also stops when the step was completed some other
    // way in the meantime.
    _waitHandle.Disconnect();
    if (!IsCompleted) {
        DoCompleteAction(false);
    }
}

// Also reached when the step is cancelled during a wait, so the frame listener is dropped here;
// left connected, it would go on polling a finished step.
template <typename Element>
void HighlightPressAction<Element>::DoCompleteAction(bool isCancel) {
    HideLookers();
    _waitHandle.Disconnect();
    TutorialAction::DoCompleteAction(isCancel);
}

// The undo hook runs only if a press was connected, so an action that never found its element, or
// a second call, skips it. The hook takes a reference, hence the check that the element still
// exists.
template <typename Element>
void HighlightPressAction<Element>::Deactivate() {
    TutorialAction::Deactivate();
    _waitHandle.Disconnect();
    if (m_press.IsConnected()) {
        m_press.Disconnect();
        if (Element* element = m_element.Get()) {
            OnUnsubscribed(*element);
        }
    }
}

// The template's members are defined in this source file, so other sources can link only against
// the element types instantiated here. A new element type needs its own line.
template class HighlightPressAction<ui::Button>;
template class HighlightPressAction<ProductCountCard>;
template class HighlightPressAction<ui::Toggle>;

// --- HighlightPressButtonTutorialAction ---

void HighlightPressButtonTutorialAction::Inject(ioc::Injector& in) {
    HighlightPressAction::Inject(in);
    in(jDarkModeService);
}

signals::Connection HighlightPressButtonTutorialAction::Subscribe(ui::Button& button) {
    return button.OnClick().AddListener(this, &HighlightPressButtonTutorialAction::OnButtonClick);
}

// For a button inside a building's attention view, the building is lit as well. It is kept in
// `m_litView` because the attention view may point at another building by the time the light is
// removed.
void HighlightPressButtonTutorialAction::OnSubscribed(ui::Button& button) {
    if (fd::MapObjectView* target = AttentionTargetOf(button.GetGameObject())) {
        m_litView = target;
        jDarkModeService->AddMapObjectView(*target, true, true, false);
    }
}

// Removes the remembered building rather than asking the button again. If that building is gone,
// there is nothing to remove.
void HighlightPressButtonTutorialAction::OnUnsubscribed(ui::Button& /*button*/) {
    if (fd::MapObjectView* target = m_litView.Get()) {
        jDarkModeService->RemoveMapObjectView(*target);
    }
    m_litView = nullptr;
}

std::string HighlightPressButtonTutorialAction::ToString() const {
    const ui::Button* button = Target();
    return TutorialAction::ToString() +
           " HighlightButton:" + (button != nullptr ? button->GetGameObject().Name() : "");
}

// --- HighlightPressItemProductTutorialAction ---

signals::Connection HighlightPressItemProductTutorialAction::Subscribe(ProductCountCard& card) {
    return card.SignalOnSelected.AddListener(this, &HighlightPressItemProductTutorialAction::OnButtonClick);
}

// The tooltip data is ignored: any selection of the subscribed card counts as the press.
void HighlightPressItemProductTutorialAction::OnButtonClick(const TooltipData& /*data*/) {
    Pressed();
}

std::string HighlightPressItemProductTutorialAction::ToString() const {
    const ProductCountCard* card = Target();
    return TutorialAction::ToString() +
           " HighlightButton:" + (card != nullptr ? card->GetGameObject().Name() : "");
}

// --- HighlightToggleTutorialAction ---

signals::Connection HighlightToggleTutorialAction::Subscribe(ui::Toggle& toggle) {
    return toggle.OnValueChanged().AddListener(this, &HighlightToggleTutorialAction::OnToggleStateChanged);
}

// Only switching on counts. A toggle that is already on must go off and on again, and the off
// change completes nothing.
void HighlightToggleTutorialAction::OnToggleStateChanged(bool isOn) {
    if (isOn) {
        Pressed();
    }
}

// --- HighlightPressShipTutorialAction ---

void HighlightPressShipTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jDarkModeService);
}

// An OrderView active in the hierarchy means that what the ship press leads to is already on
// screen, so the step is skipped. Inactive order views are passed over.
bool HighlightPressShipTutorialAction::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    for (const OrderView* order : jEngine->FindObjectsOfType<OrderView>()) {
        if (order->GetGameObject().ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

// Shows nothing when the action does not block other elements, or while the target is still to be
// found by GetObjectToHighlight. Otherwise the old pointer is hidden first and the map-object
// panel is shown with this action's veil settings.
void HighlightPressShipTutorialAction::SetLookController() {
    engine::GameObject* target = ObjectToHighlight.Get();
    if (!IsBlockingOtherElements() || (target == nullptr && GetObjectToHighlight)) {
        HideLookers();
        return;
    }
    HideLookers();
    TutorialLookAtParameters parameters;
    parameters.Target = target;
    parameters.VeilParams = VeilParams;
    parameters.IsLookerCollidersActive = IsLookerCollidersActive;
    jTutorialPanelsProvider->Show(typeid(TutorialLookAtMapObject), parameters, false);
}

// The click comes from `View`, whereas the highlight uses `ObjectToHighlight`; the two are set
// separately and must refer to the same ship for the pointer to match the press.
void HighlightPressShipTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (ShipView* ship = View.Get()) {
        m_click = ship->OnShipClicked.AddListener(this, &HighlightPressShipTutorialAction::OnButtonClick);
        if (fd::MapObjectView* target = AttentionTargetOf(ship->GetGameObject())) {
            m_litView = target;
            jDarkModeService->AddMapObjectView(*target, true, true, false);
        }
    }
}

// The same delayed completion as in HighlightPressAction::Pressed, but with no WaitsForTutorial()
// test: here WaitUntil() alone decides whether the press is held back.
void HighlightPressShipTutorialAction::OnButtonClick(ShipView* /*ship*/) {
    if (IsCompleted || _waitHandle.IsConnected()) {
        return;
    }
    if (jGeneralTutorial == nullptr || !jGeneralTutorial->WaitUntil()) {
        DoCompleteAction(false);
        return;
    }
    _waitHandle = jFrameHooks->OnPhase(engine::FramePhase::Update)
                      .AddListener(this, &HighlightPressShipTutorialAction::CompleteActionAfter);
}

void HighlightPressShipTutorialAction::CompleteActionAfter(const engine::FrameTime& /*time*/) {
    if (jGeneralTutorial != nullptr && jGeneralTutorial->WaitUntil()) {
        return;
    }
    _waitHandle.Disconnect();
    if (!IsCompleted) {
        DoCompleteAction(false);
    }
}

void HighlightPressShipTutorialAction::DoCompleteAction(bool isCancel) {
    HideLookers();
    _waitHandle.Disconnect();
    TutorialAction::DoCompleteAction(isCancel);
}

// The wait and the click are dropped before the light is removed, and clearing `m_litView` keeps a
// second call from removing the building twice.
void HighlightPressShipTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    _waitHandle.Disconnect();
    m_click.Disconnect();
    if (fd::MapObjectView* target = m_litView.Get()) {
        jDarkModeService->RemoveMapObjectView(*target);
    }
    m_litView = nullptr;
}

std::string HighlightPressShipTutorialAction::ToString() const {
    const ShipView* ship = View.Get();
    return TutorialAction::ToString() +
           " HighlightShip:" + (ship != nullptr ? ship->GetGameObject().Name() : "");
}

// --- HighlightBuildingInShopTutorialAction ---

void HighlightBuildingInShopTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jSignalOnMapObjectChangedSelect);
}

// Call this before Activate, which hands the data to the shop when it looks up the target's card.
void HighlightBuildingInShopTutorialAction::SetBuildingShopData(const BuildingShopData& data) {
    _buildingShopData = data;
}

void HighlightBuildingInShopTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    // Connected before the shop is looked up, so the step can still complete by selection when the
    // shop is closed or does not list the building and the code below returns early.
    m_select = jSignalOnMapObjectChangedSelect->AddListener(
        this, &HighlightBuildingInShopTutorialAction::OnSelectBuilding);
    auto* shop =
        dynamic_cast<BuildingsShopPanelView*>(jUIManager->GetActiveView(typeid(IBuildingsShopPanelView)));
    if (shop == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The building shop is not open: nothing to point at for building " +
                                std::to_string(TargetBuildingTypeId.Value()));
        return;
    }
    fd::VeilParams veil(-0.2f, 0.0f, -0.2f, 0.0f, PointerMode::Drag, &shop->GetGameObject(),
                        TutorialPointerType::Default);
    // The card is kept in a member because Deactivate needs it to turn its buy button on again.
    _buildingItem = shop->FindAndShowById(TargetBuildingTypeId.Value(), _buildingShopData, true);
    BuildingItem* item = _buildingItem.Get();
    if (item == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial, "[Tutorial] The building shop lists no building " +
                                                          std::to_string(TargetBuildingTypeId.Value()));
        return;
    }
    // With the buy button off, a click on it cannot replace the drag that the pointer shows.
    // Deactivate switches it on again.
    if (ui::Button* buy = item->BuyBuildingButton()) {
        buy->SetInteractable(false);
    }
    SwitchHighlight(&item->GetGameObject(), true, veil);
}

// Matches by type, not by instance: with target type 12, selecting any building of type 12
// completes the step. Deselections and null views are ignored.
void HighlightBuildingInShopTutorialAction::OnSelectBuilding(fd::MapObjectView* view, bool isSelected) {
    if (!isSelected || view == nullptr || IsCompleted) {
        return;
    }
    // A city map's view knows its type through its model; a view without one, by its own id.
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if ((model != nullptr ? model->ObjectTypeID() : view->ObjectTypeId) != TargetBuildingTypeId) {
        return;
    }
    DoCompleteAction(false);
}

// The listener goes first, so a selection made while the step is completing cannot enter here
// again.
void HighlightBuildingInShopTutorialAction::DoCompleteAction(bool isCancel) {
    m_select.Disconnect();
    TutorialAction::DoCompleteAction(isCancel);
}

void HighlightBuildingInShopTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    if (BuildingItem* item = _buildingItem.Get()) {
        if (ui::Button* buy = item->BuyBuildingButton()) {
            buy->SetInteractable(true);
        }
    }
    _buildingItem = nullptr;
    m_select.Disconnect();
}

// --- HoldMapObjectTutorialAction ---

void HoldMapObjectTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnLongTapMapObjectView);
}

void HoldMapObjectTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    SetInputState(InputActionType::LongTap);
    ApplyInputState();
    // The order matters: everything is switched off and then the target alone is switched on. The
    // other way round, the target would be off too and could not be held.
    SetAllBuildingsInteractable(false);
    if (fd::MapObjectView* target = MapObjectView.Get()) {
        target->Interactable = true;
    }
    m_hold =
        jSignalOnLongTapMapObjectView->AddListener(this, &HoldMapObjectTutorialAction::OnMapObjectViewHold);
}

void HoldMapObjectTutorialAction::OnMapObjectViewHold(int /*time*/, engine::Vector3 /*position*/,
                                                      fd::MapObjectView* view) {
    // The null test on the target is needed because a null `view` would otherwise equal a target
    // that has gone away and complete the step.
    if (IsCompleted || MapObjectView.Get() == nullptr || view != MapObjectView.Get()) {
        return;
    }
    m_hold.Disconnect();
    HideLookers();
    DoCompleteAction(false);
}

void HoldMapObjectTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    m_hold.Disconnect();
}

// --- HoldDragItemTutorialAction ---

void HoldDragItemTutorialAction::Init(DraggableItem* targetItem) {
    _targetItem = targetItem;
}

// Init must have set the item before this runs; without one no listener is made and nothing is
// highlighted.
void HoldDragItemTutorialAction::Activate() {
    TutorialAction::Activate();
    DraggableItem* item = _targetItem.Get();
    if (IsCompleted || item == nullptr) {
        return;
    }
    m_listeners += item->OnItemClickSignal.AddListener(this, &HoldDragItemTutorialAction::OnItemHold);
    m_listeners += item->DragStarted.AddListener(this, &HoldDragItemTutorialAction::OnDragStarted);
    SwitchHighlight(&item->GetGameObject(), true, fd::VeilParams());
}

// The step is completed first, then a drag already under way is cancelled, so the hold does not
// also carry the item off.
void HoldDragItemTutorialAction::OnItemHold(DraggableItem* item) {
    if (IsCompleted) {
        return;
    }
    DoCompleteAction(false);
    if (item != nullptr && item->IsDragNow) {
        item->CancelDrag();
    }
}

// Cancels a drag as soon as it starts and does not complete the step; only the item's click signal
// does that. There is no IsCompleted test, so drags are refused until Deactivate drops the
// listeners.
void HoldDragItemTutorialAction::OnDragStarted(DraggableItem* item) {
    if (item != nullptr) {
        item->CancelDrag();
    }
}

void HoldDragItemTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionClickOnMapObject ---

void TutorialActionClickOnMapObject::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnMapObjectViewTap)(jSignalOnLockedSubSectorTap)(jLogickOverrides)(jSignalCloseBuildingConfirmPanel);
}

void TutorialActionClickOnMapObject::Activate() {
    jSignalCloseBuildingConfirmPanel->Dispatch();
    if (fd::MapObjectView* target = MapObjectView.Get()) {
        const int area = target->ObjectTypeId.Value();
        // Added before the base Activate so that it is in place if OnActivate fires during that
        // call. The area is captured by value, so the callback does not need the view. For a
        // target of type 40, area 40 gets the override and is noted in `m_overriddenArea`.
        m_listeners += OnActivate.AddListener([this, area] {
            m_overriddenArea = area;
            jLogickOverrides->AddOverrideLockedArea(area);
        });
    }
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    // The button is optional. With one, a click on it completes the step as well as a tap on the
    // map object or on its locked sector.
    if (engine::GameObject* object = ObjectToHighlight.Get()) {
        _button = object->GetComponent<ui::Button>();
        if (ui::Button* button = _button.Get()) {
            m_listeners +=
                button->OnClick().AddListener(this, &TutorialActionClickOnMapObject::OnButtonClick);
        }
    }
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener(this, &TutorialActionClickOnMapObject::OnMapObjectViewTap);
    m_listeners +=
        jSignalOnLockedSubSectorTap->AddListener(this, &TutorialActionClickOnMapObject::OnLockedViewTap);
}

void TutorialActionClickOnMapObject::OnMapObjectViewTap(fd::MapObjectView* view) {
    if (MapObjectView.Get() != nullptr && view == MapObjectView.Get()) {
        Complete();
    }
}

// A tap on a locked sector delivers the sector, not a view, so the match is by number: sector 7
// completes the step when the target's ObjectTypeId is 7. It is the same number that the
// locked-area override uses.
void TutorialActionClickOnMapObject::OnLockedViewTap(const std::shared_ptr<CityLockedSector>& sector) {
    const fd::MapObjectView* target = MapObjectView.Get();
    if (target == nullptr || sector == nullptr || sector->LockedSector == nullptr) {
        return;
    }
    if (sector->LockedSector->SectorId().Value() == target->ObjectTypeId.Value()) {
        Complete();
    }
}

void TutorialActionClickOnMapObject::OnButtonClick() {
    Complete();
}

// The shared end of the three listeners. If more than one of them fires, the first completes the
// step and the rest return here.
void TutorialActionClickOnMapObject::Complete() {
    if (IsCompleted) {
        return;
    }
    HideLookers();
    DoCompleteAction(false);
}

void TutorialActionClickOnMapObject::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
    _button = nullptr;
    // Set only if OnActivate fired, so an override that was never added is not removed. The stored
    // number is used because the view may be gone by now, and the reset keeps a second call from
    // removing it again.
    if (m_overriddenArea) {
        jLogickOverrides->RemoveOverrideLockedArea(*m_overriddenArea);
        m_overriddenArea.reset();
    }
}

}  // namespace fd
