/*
 * Turns the long-tap signals into the run of one ring. A start signal stores the action, aims the
 * looker and starts the fill; then either the full ring runs the action or the end signal stops
 * the fill and drops it. Both ways finish in HandBack, which can be reached twice for one press
 * and so checks that the ring is still retained.
 */
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"

#include <utility>

#include "contracts/camera/InputSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/IDebrisBuildingView.h"

namespace fd {

void LongTapProgressMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    in(jSignalOnStartLongTapMapObjectView)(jSignalOnEndLongTapMapObjectView)(jWorldSpaceCanvas)(jBuildSettings)(jPlayerExperience)(jBuildConfirmPanelModel);
}

void LongTapProgressMediator::OnRegister() {
    m_startListener = jSignalOnStartLongTapMapObjectView->AddListener(
        [this](MapObjectView* target, const std::function<void()>& action) {
            OnStartLongPress(target, action);
        });
    m_endListener = jSignalOnEndLongTapMapObjectView->AddListener([this] { OnEndLongPress(); });
    if (const LongTapProgressView* view = View()) {
        _objLocker = view->GetGameObject().GetComponent<MapObjectLooker>();
    }
    // A default until the first press sets the time for its target; for example, a duration of 800
    // and a delay of 300 give 500.
    _fillTime = jBuildSettings->LongTouchDuration() - jBuildSettings->LongTouchProgressDelay();
}

// The listeners capture this mediator, so they must go before it does; clearing the callback also
// frees what the action holds.
void LongTapProgressMediator::OnRemove() {
    m_startListener.Disconnect();
    m_endListener.Disconnect();
    _callback = nullptr;
}

LongTapProgressView* LongTapProgressMediator::View() const {
    return dynamic_cast<LongTapProgressView*>(GetView());
}

// Crop is tested first, so a target of both kinds takes the crop time. A null target fails both
// casts and gets the general duration.
int LongTapProgressMediator::LongTouchDuration(const MapObjectView* target) const {
    if (dynamic_cast<const ICropBuildingView*>(target) != nullptr) {
        return jBuildSettings->LongTouchCropDuration();
    }
    if (dynamic_cast<const IDebrisBuildingView*>(target) != nullptr) {
        return jBuildSettings->LongTouchDebrisDuration();
    }
    return jBuildSettings->LongTouchDuration();
}

void LongTapProgressMediator::OnStartLongPress(MapObjectView* target, std::function<void()> action) {
    LongTapProgressView* view = View();
    // The input layer takes a ring from the pool before it signals: the idle rings stay out of it.
    if (view == nullptr || !view->IsRetained() || jPlayerExperience->WaitUntilLevelUpPopupOpened()) {
        return;
    }
    if (jBuildConfirmPanelModel != nullptr) {
        jBuildConfirmPanelModel->TapAfterRepositioning(false);
    }
    // Stored before the fill starts, because FIll may complete inside its own call.
    _callback = std::move(action);
    // If the delay is at least as long as the duration, the result is zero or less and the ring
    // completes at once.
    _fillTime = LongTouchDuration(target) - jBuildSettings->LongTouchProgressDelay();
    if (_objLocker != nullptr) {
        _objLocker->SetTarget(target);
        // Over the target from the first frame it shows.
        _objLocker->UpdatePosition();
    }
    // The action stays in _callback rather than in this lambda, so OnEndLongPress can cancel it.
    view->FIll(_fillTime, [this] { OnFillCompleted(); });
}

void LongTapProgressMediator::OnFillCompleted() {
    // The callback may end the press (and so hand the ring back): take it first.
    std::function<void()> callback = std::move(_callback);
    // A moved-from function has no guaranteed state, so it is emptied explicitly.
    _callback = nullptr;
    if (callback) {
        callback();
    }
    HandBack();
}

// Each registered mediator hears the end signal, also those with idle rings; for them stopping
// changes nothing and HandBack skips the push.
void LongTapProgressMediator::OnEndLongPress() {
    if (LongTapProgressView* view = View()) {
        view->StopFillAnimation();
    }
    _callback = nullptr;
    HandBack();
}

void LongTapProgressMediator::HandBack() {
    if (_objLocker != nullptr) {
        _objLocker->SetTarget(nullptr);
    }
    // The retained check keeps a ring from being pushed to the pool a second time.
    if (LongTapProgressView* view = View(); view != nullptr && view->IsRetained()) {
        jWorldSpaceCanvas->PushLongTapProgress(view);
    }
}

}  // namespace fd
