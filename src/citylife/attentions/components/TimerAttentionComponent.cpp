/*
 * Shows a countdown button while a map object's own timer runs. Evaluate feeds one flag through
 * IsActive, and the button is taken from the canvas's pool in Spawn and given back in Destroy. The
 * timer itself is not watched: it is read when Evaluate runs, at set-up and on OnTimerChanged.
 */
#include "citylife/attentions/components/TimerAttentionComponent.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// A view goes with its components at the end of the game, after the services they were registered
// with: nothing is called then.
TimerAttentionComponent::~TimerAttentionComponent() = default;

void TimerAttentionComponent::Inject(ioc::Injector& in) {
    in(jAttentionService);
    in(jWorldSpaceCanvas);
}

void TimerAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_disposed = false;
    jAttentionService->Add(this);
    m_timerAttention = std::dynamic_pointer_cast<ITimerAttention>(target.MapObjectModel());
    // The component stays registered but inactive; with no signal connected, nothing changes its
    // state from here until the next set-up.
    if (m_timerAttention == nullptr) {
        return;
    }
    Evaluate();
    m_timerChanged = m_timerAttention->OnTimerChanged().AddListener([this] { Evaluate(); });
}

void TimerAttentionComponent::DisposeComponent() {
    jAttentionService->Remove(this);
    // Goes before m_disposed is set, since IsActive rejects a change on a disposed component and
    // the flag would stay true.
    IsActive(false);
    m_timerChanged.Disconnect();
    m_timerAttention = nullptr;
    m_disposed = true;
    MapObjectViewComponent::DisposeComponent();
}

void TimerAttentionComponent::Evaluate() {
    if (m_timerAttention == nullptr) {
        return;
    }
    // Asked for anew each time, so a timer the model has replaced is picked up. An enabled
    // attention with a null or finished timer gives false.
    const std::shared_ptr<ITimer> timer = m_timerAttention->RewardTimer();
    IsActive(m_timerAttention->IsTimerEnabled() && timer != nullptr && !timer->IsFinished());
}

void TimerAttentionComponent::IsActive(bool value) {
    if (m_isActive == value) {
        return;
    }
    if (m_disposed) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[TimerAttentionComponent] Trying to set IsActive on disposed object");
        return;
    }
    m_isActive = value;
    m_onStateChanged.Dispatch(this);
}

void TimerAttentionComponent::Spawn() {
    MapObjectView* target = Target();
    if (m_spawnedView != nullptr || jWorldSpaceCanvas == nullptr || target == nullptr) {
        return;
    }
    m_spawnedView = dynamic_cast<TimerWorldButtonView*>(jWorldSpaceCanvas->PopTimerButton());
    if (m_spawnedView != nullptr) {
        m_spawnedView->ShowTimer(*target, m_timerAttention);
    }
}

void TimerAttentionComponent::Destroy() {
    // Taking the pointer out of the field first makes a repeated call return early instead of
    // pushing the same button twice.
    TimerWorldButtonView* view = m_spawnedView;
    m_spawnedView = nullptr;
    if (view == nullptr) {
        return;
    }
    view->Hide();
    jWorldSpaceCanvas->PushTimerButton(view);
}

}  // namespace fd
