/*
 * Connects the signals that put up, move or take down the button over a tapped object, and
 * remembers that object in _target. The base class holds the hiding rules and the build-mode and
 * panel flags; the two final classes supply their view and their own signals through its virtual
 * methods. A show signal reaches OnViewTap, which compares the asking object with the target and
 * shows, toggles or moves the button. Hide signals such as a swipe pass through HideIfVisible,
 * which spares the tutorial's object, to OnHideTap. Whether the target is kept or dropped there
 * decides how the next ask is treated.
 */
#include "ui/hud/worldbuttons/PickButtonMediator.h"

#include <any>
#include <memory>
#include <typeindex>

#include "camera/CameraSignals.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "citylife/orbs/OrbSignals.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// A null panel gives false, since dynamic_cast of a null pointer is null.
bool IsMergeInfoPanel(const UIPanelView* panel) {
    return dynamic_cast<const IInfoMergeableItemView*>(panel) != nullptr;
}

// `view` must not be null: it is read unchecked, and OnMapObjectViewTap returns on null before it
// gets here. A view without a model counts as not collectable.
bool IsCollectableView(const MapObjectView* view) {
    const auto* collectable = dynamic_cast<const ICollectable*>(view->MapObjectModel().get());
    return collectable != nullptr && collectable->IsCollectable();
}

}  // namespace

// --- What hides either button ---------------------------------------------------------------------

void TappedObjectButtonMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jOrbTappedSignal)(jSignalDragObject)(jSignalOnUiTap)(jSignalOnCameraSwiped)(jSignalOnConstructControllerChangeState)(jWindowOpenedSignal)(jSignalOnGroundTap)(jSignalOnMapObjectViewTap)(jSignalOnManualZoom)(jSignalOnShownPanel)(jSignalOnHidePanel)(jConstructionController);
}

void TappedObjectButtonMediator::OnRegister() {
    // Without this a second registration would leave the handlers connected twice. A signal that
    // was not injected is skipped below.
    m_listeners.DisconnectAll();
    if (jOrbTappedSignal != nullptr) {
        m_listeners += jOrbTappedSignal->AddListener([this](OrbView* /*orb*/) { HideIfVisible(); });
    }
    if (jSignalDragObject != nullptr) {
        m_listeners += jSignalDragObject->AddListener([this](engine::Vector3 /*point*/) { HideIfVisible(); });
    }
    if (jSignalOnUiTap != nullptr) {
        m_listeners += jSignalOnUiTap->AddListener([this](engine::GameObject* tapped) { OnUITap(tapped); });
    }
    if (jSignalOnCameraSwiped != nullptr) {
        m_listeners += jSignalOnCameraSwiped->AddListener([this](Vector3F /*camera*/) { HideIfVisible(); });
    }
    if (jSignalOnConstructControllerChangeState != nullptr) {
        m_listeners += jSignalOnConstructControllerChangeState->AddListener(
            [this](bool isBuildingMode) { OnConstructControllerChangeState(isBuildingMode); });
    }
    if (jWindowOpenedSignal != nullptr) {
        m_listeners += jWindowOpenedSignal->AddListener([this](std::type_index type) {
            // Any panel but the merge-info panel hides the button, the tutorial's object's too. Build
            // mode's confirm panel opens as build mode starts: the target stays for its end.
            if (type == std::type_index(typeid(IBuildConfirmPanelView))) {
                // OnHideTap is not used here: it would clear the target if build mode's own signal
                // has not set _inBuildMode yet, and OnLeftBuildMode would then find nothing to
                // show.
                if (ButtonVisible()) {
                    DispatchHide(_target.Get());
                }
                HideButton();
            } else if (type != std::type_index(typeid(IInfoMergeableItemView))) {
                OnHideTap();
            }
        });
    }
    if (jSignalOnGroundTap != nullptr) {
        m_listeners += jSignalOnGroundTap->AddListener([this] { HideIfVisible(); });
    }
    if (jSignalOnMapObjectViewTap != nullptr) {
        m_listeners += jSignalOnMapObjectViewTap->AddListener(
            [this](MapObjectView* other) { OnMapObjectViewTap(other); });
    }
    if (jSignalOnManualZoom != nullptr) {
        m_listeners += jSignalOnManualZoom->AddListener([this] { HideIfVisible(); });
    }
    if (jSignalOnShownPanel != nullptr) {
        m_listeners += jSignalOnShownPanel->AddListener([this](UIPanelView* panel) { OnShowPanel(panel); });
    }
    if (jSignalOnHidePanel != nullptr) {
        m_listeners += jSignalOnHidePanel->AddListener([this](UIPanelView* panel) { OnHidePanel(panel); });
    }
    // The derived class adds its show listener to the same m_listeners, so this has to follow
    // DisconnectAll, and the listener goes with the others in OnRemove.
    ListenToShow();
}

void TappedObjectButtonMediator::OnRemove() {
    m_listeners.DisconnectAll();
    _target = nullptr;
}

MapObjectView* TappedObjectButtonMediator::CurrentTarget() const {
    return _target.Get();
}

void TappedObjectButtonMediator::SetTarget(MapObjectView* target) {
    _target = target;
}

// Hides unless the target is the tutorial's object. Visibility is not tested here: OnHideTap tests
// it for the signal, and drops the target outside build mode even when the button was already
// hidden.
void TappedObjectButtonMediator::HideIfVisible() {
    if (MapObjectView* target = _target.Get(); target != nullptr && target->MapObjectModel() != nullptr &&
                                               target->MapObjectModel()->MapID().Value() == _tutorialMapId) {
        return;
    }
    OnHideTap();
}

void TappedObjectButtonMediator::OnHideTap() {
    // The signal has to go out first, while the button still counts as visible and _target still
    // names its object. After HideButton the test would fail and listeners would hear nothing.
    if (const engine::GameObject* object = ButtonObject();
        object != nullptr && object->ActiveInHierarchy() && ButtonVisible()) {
        DispatchHide(_target.Get());
    }
    OnHideTapExtra();
    HideButton();
    // What hides the button in build mode leaves the target, which the end of build mode may show again.
    if (!_inBuildMode) {
        _target = nullptr;
    }
}

void TappedObjectButtonMediator::OnMapObjectViewTap(MapObjectView* other) {
    MapObjectView* target = _target.Get();
    // A tap on the target itself is left to the show signal, where OnViewTap does the toggling;
    // hiding the button here too would work against it.
    if (other == nullptr || other == target) {
        return;
    }
    // For the use-deposit button ChecksInteractable is false, so `interactable` is true whatever
    // the flag says; the pick button goes by the flag.
    const bool interactable = !ChecksInteractable() || other->Interactable;
    if (ButtonVisible() && !IsCollectableView(other) && interactable) {
        OnHideTap();
        return;
    }
    // In build mode another collectable takes the button over (the button is not moved).
    if (jConstructionController != nullptr && jConstructionController->IsBuildModeEnabled() &&
        IsCollectableView(other) && interactable) {
        // The signal carries the new object but goes out before _target changes, so a listener
        // that reads CurrentTarget during the dispatch still gets the old one.
        DispatchChangeTarget(other);
        _target = other;
    }
}

// Entering build mode hides the button without a hide signal and keeps the target. On leaving, the
// view's DontShowButton and _inBuildMode are cleared before OnLeftBuildMode, because that may show
// the button again.
void TappedObjectButtonMediator::OnConstructControllerChangeState(bool isBuildingMode) {
    SetDontShow(isBuildingMode);
    _inBuildMode = isBuildingMode;
    if (isBuildingMode) {
        HideButton();
    } else {
        OnLeftBuildMode();
    }
}

void TappedObjectButtonMediator::OnUITap(engine::GameObject* tapped) {
    if (tapped == nullptr && !HidesOnUiTapOnNothing()) {
        return;
    }
    // Example: the merge-info panel opens and both flags become true, so taps are swallowed. It
    // closes and _isTargetActiveView turns false; the next tap just clears _isBlockedHide, and the
    // one after that can hide the button. A tap on nothing returns earlier for the pick button, so
    // it does not use up the spared tap.
    if (_isBlockedHide) {
        // Kept while the merge-info panel is open, and for the first tap after it closed.
        if (!_isTargetActiveView) {
            _isBlockedHide = false;
        }
        return;
    }
    // The null test matters for a tap on nothing: ButtonObject is null when there is no view, and
    // two nulls would otherwise pass for a tap on the button.
    if (tapped != nullptr && tapped == ButtonObject()) {
        return;
    }
    HideIfVisible();
}

void TappedObjectButtonMediator::OnShowPanel(UIPanelView* panel) {
    if (IsMergeInfoPanel(panel)) {
        _isBlockedHide = true;
        _isTargetActiveView = true;
    }
}

void TappedObjectButtonMediator::OnHidePanel(UIPanelView* panel) {
    if (IsMergeInfoPanel(panel)) {
        // _isBlockedHide stays set for OnUITap to clear, so a UI tap that closes the panel and is
        // reported after this signal leaves the button up.
        _isTargetActiveView = false;
    }
}

// --- The pick button --------------------------------------------------------------------------------

void PickButtonMediator::Inject(ioc::Injector& in) {
    TappedObjectButtonMediator::Inject(in);
    // The tutorial and the icon provider are optional and may stay null; BindInfo tests the
    // tutorial, and the icon provider is passed on to the view as it is.
    in(jShowPickButtonSignal)(jHidePickButtonSignal)(jChangeTargetPickButtonSignal)(jShowWindowSignal)
        .IfBound(jGeneralTutorial)
        .IfBound(jIconProvider);
}

void PickButtonMediator::OnRemove() {
    // m_info is not part of m_listeners, so the base's OnRemove would leave it connected, with a
    // callback that captures `this`.
    m_info.Disconnect();
    TappedObjectButtonMediator::OnRemove();
}

void PickButtonMediator::ListenToShow() {
    if (jShowPickButtonSignal != nullptr) {
        m_listeners +=
            jShowPickButtonSignal->AddListener([this](MapObjectView* target) { OnViewTap(target); });
    }
}

PickButtonView* PickButtonMediator::View() const {
    // Null when there is no view or it is of another type. The callers test for it, so without a
    // view they do nothing or report a hidden button.
    return dynamic_cast<PickButtonView*>(GetView());
}

bool PickButtonMediator::ButtonVisible() const {
    const PickButtonView* view = View();
    return view != nullptr && view->IsVisible();
}

engine::GameObject* PickButtonMediator::ButtonObject() const {
    PickButtonView* view = View();
    return view != nullptr ? &view->GetGameObject() : nullptr;
}

void PickButtonMediator::SetDontShow(bool dontShow) {
    if (PickButtonView* view = View()) {
        view->DontShowButton = dontShow;
    }
}

void PickButtonMediator::HideButton() {
    if (PickButtonView* view = View()) {
        view->HideBubble();
    }
}

void PickButtonMediator::DispatchHide(MapObjectView* target) {
    if (jHidePickButtonSignal != nullptr) {
        jHidePickButtonSignal->Dispatch(target);
    }
}

void PickButtonMediator::DispatchChangeTarget(MapObjectView* target) {
    if (jChangeTargetPickButtonSignal != nullptr) {
        jChangeTargetPickButtonSignal->Dispatch(target);
    }
}

void PickButtonMediator::OnHideTapExtra() {
    m_info.Disconnect();
}

void PickButtonMediator::OnViewTap(MapObjectView* target) {
    PickButtonView* view = View();
    if (view == nullptr || target == nullptr) {
        return;
    }
    MapObjectView* current = CurrentTarget();
    if (current == target) {
        // The same object asks again: the button toggles.
        if (view->IsVisible()) {
            // The target and the info listener are kept, so a third ask from the same object comes
            // back to this branch and shows the button again.
            view->HideBubble();
            DispatchHide(target);
        } else if (view->ShowBubble(*target)) {
            view->UpdateContent(jIconProvider, *target);
        }
        return;
    }
    // Without an earlier target this is a first showing and not a move, so no change signal goes
    // out.
    if (current != nullptr) {
        DispatchChangeTarget(target);
    }
    // Set before the button is shown and kept even if ShowBubble returns false, so the next ask
    // from this object is taken as a repeated one.
    SetTarget(target);
    BindInfo(*target);
    if (view->ShowBubble(*target)) {
        view->UpdateContent(jIconProvider, *target);
    }
}

// Points the info button at `target`. The earlier connection is cut first, so a click never opens
// the panel of a former target; without an info button nothing is connected.
void PickButtonMediator::BindInfo(MapObjectView& target) {
    m_info.Disconnect();
    engine::GameObject* info =
        ButtonObject() != nullptr ? ButtonObject()->FindChild(PickButtonView::kInfoButton) : nullptr;
    auto* button = info != nullptr ? info->GetComponent<ui::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    button->SetInteractable(jGeneralTutorial == nullptr || !jGeneralTutorial->IsGeneralTutorialActive());
    // Held weakly so that the listener does not keep the object's model alive. A click after the
    // model is gone does nothing.
    const std::weak_ptr<IMapObject> model = target.MapObjectModel();
    m_info = button->OnClick().AddListener([this, model] {
        const std::shared_ptr<IMapObject> held = model.lock();
        if (held != nullptr && jShowWindowSignal != nullptr) {
            // The std::any holds a std::shared_ptr<IMapObject>, and any_cast matches exact types,
            // so a receiver has to ask for that very type and not for a derived pointer.
            jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(held));
        }
    });
}

// --- The use-deposit button -------------------------------------------------------------------------

void UseDepositButtonMediator::Inject(ioc::Injector& in) {
    TappedObjectButtonMediator::Inject(in);
    in(jShowUseDepositButtonSignal)(jHideUseDepositButtonSignal)(jChangeTargetUseDepositButtonSignal);
}

void UseDepositButtonMediator::ListenToShow() {
    if (jShowUseDepositButtonSignal != nullptr) {
        m_listeners +=
            jShowUseDepositButtonSignal->AddListener([this](MapObjectView* target) { OnViewTap(target); });
    }
}

UseDepositButtonView* UseDepositButtonMediator::View() const {
    return dynamic_cast<UseDepositButtonView*>(GetView());
}

bool UseDepositButtonMediator::ButtonVisible() const {
    const UseDepositButtonView* view = View();
    return view != nullptr && view->IsVisible();
}

engine::GameObject* UseDepositButtonMediator::ButtonObject() const {
    UseDepositButtonView* view = View();
    return view != nullptr ? &view->GetGameObject() : nullptr;
}

void UseDepositButtonMediator::SetDontShow(bool dontShow) {
    if (UseDepositButtonView* view = View()) {
        view->DontShowButton = dontShow;
    }
}

void UseDepositButtonMediator::HideButton() {
    if (UseDepositButtonView* view = View()) {
        view->Hide();
    }
}

void UseDepositButtonMediator::DispatchHide(MapObjectView* target) {
    if (jHideUseDepositButtonSignal != nullptr) {
        jHideUseDepositButtonSignal->Dispatch(target);
    }
}

void UseDepositButtonMediator::DispatchChangeTarget(MapObjectView* target) {
    if (jChangeTargetUseDepositButtonSignal != nullptr) {
        jChangeTargetUseDepositButtonSignal->Dispatch(target);
    }
}

// Runs after the base has lifted the build-mode block. The target survived build mode, but its
// deposit may have lost its consumers meanwhile, so they are asked for again. If none is left the
// button stays hidden and the target is kept.
void UseDepositButtonMediator::OnLeftBuildMode() {
    MapObjectView* target = CurrentTarget();
    UseDepositButtonView* view = View();

    if (target == nullptr || view == nullptr) {
        return;
    }
    const auto* provider = dynamic_cast<const IMapObjectProvider*>(target->MapObjectModel().get());
    if (provider != nullptr && provider->HasAvailableMapObjectConsumers()) {
        view->Show(*target);
    }
}

// Example: asks from A, A and B show the button on A, hide it with a hide signal, then send the
// change signal and show it on B. Unlike the pick button there is no info button to bind and no
// content to fill.
void UseDepositButtonMediator::OnViewTap(MapObjectView* target) {
    UseDepositButtonView* view = View();
    if (view == nullptr || target == nullptr) {
        return;
    }
    MapObjectView* current = CurrentTarget();
    if (current == target) {
        if (view->IsVisible()) {
            view->Hide();
            DispatchHide(target);
        } else {
            view->Show(*target);
        }
        return;
    }
    if (current != nullptr) {
        DispatchChangeTarget(target);
    }
    SetTarget(target);
    view->Show(*target);
}

}  // namespace fd
