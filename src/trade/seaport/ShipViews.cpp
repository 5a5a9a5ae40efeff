/*
 * Scene views of the seaport that turn taps into typed signals and show state through icons and
 * labels. A tap on a ship's mesh or on its marker ends in the same ship signal, because the ship
 * listens to its marker while it is enabled. A buoy forwards its skip button, and the buoy timer
 * redraws its label from the ticks of the timer it was given. The scene references are plain
 * pointers, checked for null before use and remapped when a component is cloned.
 */
#include "trade/seaport/ShipViews.h"

#include <algorithm>
#include <cmath>

#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace fd {

void ShipOrderAttentionView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    // The copy constructor has taken over the source's pointers, so without the remap a cloned
    // marker would go on switching the icons its source refers to. The other views here do the
    // same for their own references.
    _readyIcon = clones.Remap(_readyIcon);
    _notReadyIcon = clones.Remap(_notReadyIcon);
}

void ShipView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _shipAttention = clones.Remap(_shipAttention);
    _icons = clones.Remap(_icons);
    _animator = clones.Remap(_animator);
}

void BuoyView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _timerText = clones.Remap(_timerText);
    _buttonText = clones.Remap(_buttonText);
    _skipButton = clones.Remap(_skipButton);
}

void BuoyTimer::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _textTime = clones.Remap(_textTime);
    _buttonSkip = clones.Remap(_buttonSkip);
}

void ShipOrderAttentionView::OnClickMesh() {
    OnShipClicked.Dispatch(this);
}

void ShipOrderAttentionView::SetIcon(bool isReady) {
    if (_readyIcon != nullptr) {
        _readyIcon->SetActive(isReady);
    }
    if (_notReadyIcon != nullptr) {
        _notReadyIcon->SetActive(!isReady);
    }
}

void ShipView::OnEnable() {
    if (_shipAttention != nullptr) {
        // Connected on each enable and dropped in OnDisable, so a disabled ship does not pass on
        // its marker's taps. Signals and connections are not cloned: a copy gets its own listener
        // when it is enabled.
        m_markerTap = _shipAttention->OnShipClicked.AddListener(
            [this](ShipOrderAttentionView* marker) { OnClickShipOrderAttentionView(marker); });
    }
}

void ShipView::OnDisable() {
    // The connection knows whether the marker's signal still exists.
    m_markerTap.Disconnect();
}

void ShipView::OnClickMesh() {
    OnShipClicked.Dispatch(this);
}

void ShipView::OnClickShipOrderAttentionView(ShipOrderAttentionView* /*marker*/) {
    OnShipClicked.Dispatch(this);
}

void ShipView::EnableIcons(bool enable) {
    if (_icons != nullptr) {
        _icons->SetActive(enable);
    }
}

void ShipView::SetIcon(bool isReady) {
    if (_shipAttention != nullptr) {
        _shipAttention->SetIcon(isReady);
    }
}

void BuoyView::Start() {
    if (_skipButton != nullptr) {
        m_buttonClick = _skipButton->OnClick().AddListener([this] { OnButtonClick(); });
    }
    m_animator = GetComponent<engine::Animator>();
}

void BuoyView::SetTime(const std::string& timeLeft) {
    if (_timerText != nullptr) {
        _timerText->SetText(timeLeft);
    }
}

void BuoyView::SetButtonText(const std::string& text) {
    if (_buttonText != nullptr) {
        _buttonText->SetText(text);
    }
}

void BuoyView::OnButtonClick() {
    OnSkipClicked.Dispatch(this);
}

void BuoyTimer::SetTimer(ITimer& timer) {
    if (timer.TimeoutDuration() <= 0) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can not have timer with 0 duration!");
    }
    // Stored before the tick listener is added, since OnTimerTick subtracts the elapsed time from
    // it.
    m_duration = timer.TimeoutDuration();
    SetTimeLeft(static_cast<int>(std::max(0.0f, timer.TimeLeft())));
    m_tick = timer.OnTickAction().AddListener([this](float value) { OnTimerTick(value); });
    m_finished = timer.OnFinishedAction().AddListener([this] { OnTimerFinished(); });
}

void BuoyTimer::SetTimeLeft(int seconds) {
    if (_textTime != nullptr) {
        _textTime->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(seconds));
    }
}

void BuoyTimer::SetTimeRatio(float /*value*/) {}

void BuoyTimer::OnTimerTick(float secondsPassed) {
    // Ticks carry elapsed time, not time left: with a duration of 90 and 30.5 seconds passed, 59.5
    // is cut to 59. A tick past the end, such as 90.2, would give a negative number and is held at
    // 0.
    SetTimeLeft(static_cast<int>(std::max(0.0f, m_duration - secondsPassed)));
}

void BuoyTimer::OnTimerFinished() {
    SetTimeLeft(0);
}

}  // namespace fd
