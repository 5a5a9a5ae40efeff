/*
 * Turns button clicks, finger releases and frame ticks into confirm, cancel, close or restart
 * signals for the building being placed. Injection ties the button states to the shared model,
 * enabling the view connects the clicks, and SetTarget chooses the trigger that leads to
 * ValidateReposition. The panel has to be shown by the time that trigger fires, because a check
 * made while it is hidden stops the listening. Hide drops the validation listeners but keeps the
 * target. The closing effect runs apart from this: PlayCloseAnims stores a callback and EndClosing
 * runs it.
 */
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"

#include <utility>

#include "city/merge/IDragAndDropService.h"
#include "contracts/app/startup/UpdateTickSignal.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQueries.h"
#include "tutorial/TutorialConstructSignals.h"
#include "ui/framework/MecanimEffect.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Besides the base part, a copy takes over just the two editor-set looks. Its injected pointers
// start null and m_modelBound starts false, so it must be injected itself and then makes
// subscriptions that capture its own this, not the source's.
BuildConfirmPanelView::BuildConfirmPanelView(const BuildConfirmPanelView& other)
    : engine::CloneableComponent<BuildConfirmPanelView, UIPanelView>(other),
      CreateState(other.CreateState),
      DeleteState(other.DeleteState) {}

BuildConfirmPanelView::~BuildConfirmPanelView() = default;

void BuildConfirmPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jSignalTutorialOnConfirmConstruct)(jSignalOnConfirmConstractInView)(jSignalOnCancelConstractInView)(jSignalOnCloseConstractInView)(jSignalOnCancelConstruct)(jSignalOnRestartToOriginalPosition)(jSignalOnAfterReleaseTouch)(jUpdateTickSignal)(jConstructionController)(jModel);
    in(jGameCamera).IfBound(jGeneralTutorial).IfBound(jDragAndDropService);
    BindModel();
}

void BuildConfirmPanelView::Awake() {
    UIPanelView::Awake();
    BindModel();
}

// Called from both Inject and Awake, so it works whichever runs first with a model present.
// m_modelBound keeps the second call from subscribing again; without a model the flag stays false
// and a later call can still bind.
void BuildConfirmPanelView::BindModel() {
    if (m_modelBound || jModel == nullptr) {
        return;
    }
    m_modelBound = true;
    m_modelSubscriptions += jModel->AcceptButtonEnabled().AsObservable().Subscribe([this](bool enabled) {
        // The button is looked up on each change, so a missing button is skipped and no pointer to
        // it is kept.
        if (ui::Button* button = AcceptButton()) {
            button->SetInteractable(enabled);
        }
    });
    m_modelSubscriptions += jModel->CancelButtonEnabled().AsObservable().Subscribe([this](bool enabled) {
        if (ui::Button* button = CancelButton()) {
            button->SetInteractable(enabled);
        }
        if (ui::Button* button = CloseButton()) {
            button->SetInteractable(enabled);
        }
    });
}

void BuildConfirmPanelView::OnEnable() {
    UIPanelView::OnEnable();
    // Starting from an empty group means enabling the view again cannot leave two listeners on one
    // button, which would dispatch its signal twice per click.
    m_clicks.DisconnectAll();
    if (ui::Button* button = AcceptButton()) {
        m_clicks += button->OnClick().AddListener([this]() { OnAcceptClicked(); });
    }
    if (ui::Button* button = CancelButton()) {
        m_clicks += button->OnClick().AddListener([this]() { OnCancelClicked(); });
    }
    if (ui::Button* button = CloseButton()) {
        m_clicks += button->OnClick().AddListener([this]() { OnCloseClicked(); });
    }
    if (OnEnabled) {
        OnEnabled(true);
    }
}

void BuildConfirmPanelView::OnDisable() {
    m_clicks.DisconnectAll();
    if (OnEnabled) {
        OnEnabled(false);
    }
    UIPanelView::OnDisable();
}

void BuildConfirmPanelView::Show() {
    UIPanelView::Show();
    if (jSignalOnCancelConstruct != nullptr) {
        // A cancel requested from outside takes the close path, not the cancel path, and it is
        // heard from Show until Hide.
        m_cancelConstruct = jSignalOnCancelConstruct->AddListener([this]() { OnCloseClicked(); });
    }
    m_isShown = true;
}

void BuildConfirmPanelView::Hide() {
    UIPanelView::Hide();
    m_isShown = false;
    CallViewClear();
    // SetTarget hides this button for a finished building, so it is switched back on here to keep
    // that from carrying over to the next use.
    if (ui::Button* button = CancelButton()) {
        button->GetGameObject().SetActive(true);
    }
    StopValidation();
    m_cancelConstruct.Disconnect();
}

void BuildConfirmPanelView::OnAcceptClicked() {
    // The tutorial signal goes out first and carries the target, which may be null; the confirm
    // signal has no arguments. Each is sent on its own if present.
    if (jSignalTutorialOnConfirmConstruct != nullptr) {
        jSignalTutorialOnConfirmConstruct->Dispatch(m_constructedObjectView.Get());
    }
    if (jSignalOnConfirmConstractInView != nullptr) {
        jSignalOnConfirmConstractInView->Dispatch();
    }
}

void BuildConfirmPanelView::OnCancelClicked() {
    if (jSignalOnCancelConstractInView != nullptr) {
        jSignalOnCancelConstractInView->Dispatch();
    }
    // Runs after the dispatch, so accept ends up enabled even if a listener disabled it, and the
    // next placement does not inherit a greyed-out button.
    if (jModel != nullptr) {
        jModel->AcceptButtonEnabled().SetValue(true);
    }
}

void BuildConfirmPanelView::OnCloseClicked() {
    if (jSignalOnCloseConstractInView != nullptr) {
        jSignalOnCloseConstractInView->Dispatch();
    }
    if (jModel != nullptr) {
        jModel->AcceptButtonEnabled().SetValue(true);
    }
}

void BuildConfirmPanelView::SetTarget(MapObjectView* view) {
    m_constructedObjectView = engine::ObjectRef<MapObjectView>(view);
    // Remembered now because the building may be moved later; ValidateReposition flies the camera
    // back here after a cancelled merge. A null view gives the default position.
    m_cancelCameraPosition = view != nullptr ? jGameCamera->GetMapObjectPosition(*view) : Vector2F();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (ui::Button* button = CancelButton()) {
        // A new building being placed can be cancelled; a standing one being moved cannot.
        button->GetGameObject().SetActive(model != nullptr && !model->IsConstructFinished());
    }
    if (jModel != nullptr) {
        jModel->HasMergeBeenTriggered(false);
        jModel->HasMergeBeenCancelled(false);
    }
    // Drops the listeners of the previous target, including a one-shot that has not fired yet, so
    // that two validations never run side by side.
    StopValidation();
    if (jUpdateTickSignal == nullptr) {
        return;
    }
    if (jModel != nullptr && jModel->IsQuickBuild()) {
        // Stays connected from frame to frame until ValidateReposition reaches its end and
        // disconnects it, or StopValidation does.
        m_tickValidation = jUpdateTickSignal->AddListener([this]() { ValidateReposition(); });
        return;
    }
    // From the next frame on, each release of the finger validates (not the release that may
    // still be under way in this frame).
    m_tickValidation = jUpdateTickSignal->AddOnce([this]() {
        if (jSignalOnAfterReleaseTouch != nullptr) {
            m_releaseValidation = jSignalOnAfterReleaseTouch->AddListener([this]() { ValidateReposition(); });
        }
    });
}

bool BuildConfirmPanelView::IsValidationListening() const {
    return m_releaseValidation.IsConnected() || m_tickValidation.IsConnected();
}

void BuildConfirmPanelView::StopValidation() {
    m_releaseValidation.Disconnect();
    m_tickValidation.Disconnect();
}

// Decides the fate of the held building; the first matching case wins. For example, on a normal
// release over a free cell with no cancelled merge, the placement is accepted; over a blocked
// cell, the panel closes. In a quick build a blocked cell does neither, but the quick build still
// ends after that check.
void BuildConfirmPanelView::ValidateReposition() {
    if (!m_isShown) {
        StopValidation();
        return;
    }
    IConstructionController& controller = *jConstructionController;
    const bool quickBuild = jModel != nullptr && jModel->IsQuickBuild();
    // In the building tutorial a release never accepts or closes by itself: a bad cell or a
    // held-back merge sends the building back, and a good cell leaves the decision to the buttons.
    // The early return also leaves the quick build flag and DisableAcceptClick as they were.
    if (jModel != nullptr && jModel->IsInBuildingTutorial()) {
        const bool mergeHeldBack =
            jGeneralTutorial != nullptr && jGeneralTutorial->IsMergeAbilityDeactivatedExceptView() != nullptr;
        if (mergeHeldBack || !controller.IsConstructionAvailable()) {
            jSignalOnRestartToOriginalPosition->Dispatch();
        }
        return;
    }
    // Roads are not confirmed by lifting the finger; the buttons still work.
    if (controller.IsRoadBuildingMode()) {
        return;
    }
    if (jDragAndDropService != nullptr &&
        (jDragAndDropService->IsActive() || jDragAndDropService->IsTutorialActive())) {
        jDragAndDropService->Drop();
        OnCloseClicked();
        return;
    }
    if (controller.IsConstructionAvailable() && !controller.DisableAcceptClick()) {
        // A cancelled merge turns what would have been an acceptance into a close with a camera
        // flight back. The flag is then cleared so that it affects one validation only.
        if (jModel != nullptr && jModel->HasMergeBeenCancelled()) {
            OnCloseClicked();
            jGameCamera->SwipeTo(m_cancelCameraPosition, CameraSwipeMode::Fly, nullptr, false);
            jModel->HasMergeBeenCancelled(false);
        } else {
            OnAcceptClicked();
        }
    } else if (!quickBuild) {
        OnCloseClicked();
    }
    if (quickBuild) {
        // No null check is needed, since quickBuild can be true only when jModel is set.
        jModel->IsQuickBuild(false);
        m_tickValidation.Disconnect();
    }
    // Makes the block last for one check. With the cell available and the block set, a normal
    // release closes the panel; the block is then lifted, so a later check can accept.
    controller.DisableAcceptClick(false);
}

void BuildConfirmPanelView::SetConfirmButtonView(bool creating) {
    m_createLook = creating;
    const ConfirmButtonState& state = creating ? CreateState : DeleteState;
    if (ui::Image* image = FindImage(kConfirmTopImage)) {
        image->SetSprite(state.ConfirmBtnTopSprite);
    }
    if (ui::Image* image = FindImage(kConfirmBottomImage)) {
        image->SetSprite(state.ConfirmBtnBottomSprite);
    }
}

void BuildConfirmPanelView::PlayHighlightAnims() {
    ui::Button* button = AcceptButton();
    if (button == nullptr || !button->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (auto* animator = button->GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(kHighlightTrigger);
    }
}

// Calling this again while the effect still plays drops the earlier listeners and the earlier
// callback, which is then never run.
void BuildConfirmPanelView::PlayCloseAnims(std::function<void()> onAnimsEnded) {
    m_closingEffect.DisconnectAll();
    auto* effect = GetGameObject().GetComponent<MecanimEffect>();
    if (!GetGameObject().ActiveSelf() || effect == nullptr) {
        m_isClosing = false;
        if (onAnimsEnded) {
            onAnimsEnded();
        }
        return;
    }
    m_isClosing = true;
    m_onClosed = std::move(onAnimsEnded);
    // Both endings lead to EndClosing, so the callback also runs when the effect is cancelled. The
    // callback and listeners are in place before PlayReverse, in case the effect ends during that
    // call.
    m_closingEffect += effect->EffectStopped().AddListener([this](ISpecialEffect*) { EndClosing(); });
    m_closingEffect += effect->EffectCanceled().AddListener([this](ISpecialEffect*) { EndClosing(); });
    effect->PlayReverse();
}

void BuildConfirmPanelView::EndClosing() {
    // Disconnecting first keeps a stop followed by a cancel from ending the same closing twice.
    m_closingEffect.DisconnectAll();
    m_isClosing = false;
    // The callback is moved out and the member cleared before it runs, so it may call
    // PlayCloseAnims again without its new callback being wiped. IsClosing is already false by
    // then.
    std::function<void()> onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    if (onClosed) {
        onClosed();
    }
}

ui::Button* BuildConfirmPanelView::AcceptButton() const {
    return FindButton(kAcceptButton);
}
ui::Button* BuildConfirmPanelView::CancelButton() const {
    return FindButton(kCancelButton);
}
ui::Button* BuildConfirmPanelView::CloseButton() const {
    return FindButton(kCloseButton);
}

ui::Button* BuildConfirmPanelView::FindButton(std::string_view name) const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), name);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Image* BuildConfirmPanelView::FindImage(std::string_view name) const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), name);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

}  // namespace fd
