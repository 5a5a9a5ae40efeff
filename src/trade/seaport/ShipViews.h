#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace ui {
class Button;
class RichTextLabel;
}  // namespace ui

class ITimer;

// The marker over a ship or a map object that tells whether a ship order is ready: one of its two
// icons shows. Its scene's click handler calls OnClickMesh. Main thread only.
class ShipOrderAttentionView final : public engine::CloneableComponent<ShipOrderAttentionView> {
public:
    ShipOrderAttentionView() = default;
    ShipOrderAttentionView(const ShipOrderAttentionView& other)
        : CloneableComponent(other), _readyIcon(other._readyIcon), _notReadyIcon(other._notReadyIcon) {}
    ShipOrderAttentionView& operator=(const ShipOrderAttentionView&) = delete;

    // Set in the scene.
    engine::GameObject* _readyIcon = nullptr;
    engine::GameObject* _notReadyIcon = nullptr;

    // A tap on the marker, with the marker.
    signals::Signal<ShipOrderAttentionView*> OnShipClicked;

    void OnClickMesh();
    // Shows the ready icon exactly when `isReady`, the other exactly when not.
    void SetIcon(bool isReady);

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// The ship at the seaport: a tap on its mesh (the input layer checker finds it among the touched
// object's parents) or on its marker raises OnShipClicked with the ship. A view of the context.
// Main thread only.
class ShipView final : public engine::CloneableComponent<ShipView, ioc::View> {
public:
    ShipView() = default;
    ShipView(const ShipView& other)
        : CloneableComponent(other),
          _shipAttention(other._shipAttention),
          _icons(other._icons),
          _animator(other._animator) {}
    ShipView& operator=(const ShipView&) = delete;

    // Set in the scene.
    ShipOrderAttentionView* _shipAttention = nullptr;
    engine::GameObject* _icons = nullptr;
    engine::Animator* _animator = nullptr;

    signals::Signal<ShipView*> OnShipClicked;

    ShipOrderAttentionView* GetShipOrderAttentionView() const { return _shipAttention; }
    engine::Animator* Animator() const { return _animator; }

    void OnClickMesh();
    void OnClickShipOrderAttentionView(ShipOrderAttentionView* marker);
    void EnableIcons(bool enable);
    void SetIcon(bool isReady);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    signals::ScopedConnection m_markerTap;
};

// A buoy with a skip button and a timer label; a press on the button raises OnSkipClicked.
// Main thread only.
class BuoyView final : public engine::CloneableComponent<BuoyView> {
public:
    BuoyView() = default;
    BuoyView(const BuoyView& other)
        : CloneableComponent(other),
          _timerText(other._timerText),
          _buttonText(other._buttonText),
          _skipButton(other._skipButton) {}
    BuoyView& operator=(const BuoyView&) = delete;

    // Set in the scene.
    ui::RichTextLabel* _timerText = nullptr;
    ui::RichTextLabel* _buttonText = nullptr;
    ui::Button* _skipButton = nullptr;

    signals::Signal<BuoyView*> OnSkipClicked;

    // The animator of its own object, taken when it starts.
    engine::Animator* Animator() const { return m_animator; }

    void SetTime(const std::string& timeLeft);
    void SetButtonText(const std::string& text);
    void OnButtonClick();

protected:
    void Start() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::Animator* m_animator = nullptr;
    signals::ScopedConnection m_buttonClick;
};

// The label of a buoy's time left: set from a timer, it follows the timer's ticks and shows 0 once
// the timer has finished. Main thread only.
class BuoyTimer final : public engine::CloneableComponent<BuoyTimer> {
public:
    BuoyTimer() = default;
    BuoyTimer(const BuoyTimer& other)
        : CloneableComponent(other), _textTime(other._textTime), _buttonSkip(other._buttonSkip) {}
    BuoyTimer& operator=(const BuoyTimer&) = delete;

    // Set in the scene; nothing uses the button.
    ui::RichTextLabel* _textTime = nullptr;
    ui::Button* _buttonSkip = nullptr;

    // Shows the timer's time left (at least 0, whole seconds) and follows its tick and finish; a
    // second call leaves one handler of each on the timer (the last timer's).
    void SetTimer(ITimer& timer);
    void SetTimeLeft(int seconds);
    void SetTimeRatio(float value);
    // `secondsPassed` since the timer started: the label shows the time left.
    void OnTimerTick(float secondsPassed);
    void OnTimerFinished();

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    float m_duration = 0.0f;
    signals::ScopedConnection m_tick;
    signals::ScopedConnection m_finished;
};

}  // namespace fd
