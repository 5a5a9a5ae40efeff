#pragma once

#include <vector>

#include "core/sound/SoundChannel.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"

namespace fd::tween {
class Tweener;
}

namespace fd::ui {
class Button;
class Image;
class Toggle;
}  // namespace fd::ui

namespace fd {

class ISoundManager;
class UIPanelView;

// Grows its button by `_punchScale` over `_duration` while it is held and shrinks it back on the
// release, through the tweener of its context (none: no growth). A press pauses every other tween
// of the transform and the release resumes them. Switched off or destroyed while held, it kills
// its own tween, resumes the paused ones and puts the resting scale back, so no button stays grown.
class UIButtonScale final : public engine::CloneableComponent<UIButtonScale>,
                            public ui::IPointerDownHandler,
                            public ui::IPointerUpHandler {
public:
    UIButtonScale() = default;
    UIButtonScale(const UIButtonScale& other) : _punchScale(other._punchScale), _duration(other._duration) {}

    engine::Vector3 _punchScale{0.05f, 0.05f, 0.05f};
    float _duration = 0.25f;

    void OnButtonPressed();
    void OnButtonReleased();
    bool IsPressed() const { return m_pressed; }
    const engine::Vector3& DefaultScale() const { return _defaultScale; }
    // The tweener when none is bound in the context (tests).
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Interactable() const;
    void RestoreResting();

    engine::ObjectRef<ui::Button> _button;
    engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
    tween::Tween _scaleTween;
    std::vector<tween::Tween> m_paused;
    tween::Tweener* m_tweener = nullptr;
    bool m_pressed = false;
};

// One image of an animated button: tinted from white towards its pressed colour.
class UIAnimatedButtonComponent final : public engine::CloneableComponent<UIAnimatedButtonComponent> {
public:
    engine::Color _pressedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ObjectRef<ui::Image> _image;

    // Nothing for a pure white pressed colour or without an image; otherwise the image takes
    // white + (pressed - white) * lerpPoint, the point clamped to [0, 1].
    void SetColor(float lerpPoint);

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// Tints its images while `_isAnimating` is set or `_colorValue` changes (the values an animation
// of the button drives).
class UIAnimatedButton final : public engine::CloneableComponent<UIAnimatedButton>,
                               public ui::IPointerDownHandler,
                               public ui::IPointerUpHandler {
public:
    std::vector<engine::ObjectRef<UIAnimatedButtonComponent>> _animatedComponents;
    bool _isAnimating = false;
    float _colorValue = 0.0f;

    void OnButtonPressed() {}
    void OnButtonReleased() {}
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::Button> _button;
    float _oldColorValue = 0.0f;
};

// Plays `IconTap` when the button of its object is clicked; unsubscribes when destroyed.
class UiButtonSounds final : public engine::CloneableComponent<UiButtonSounds, ioc::View> {
public:
    UiButtonSounds() = default;
    UiButtonSounds(const UiButtonSounds& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;

    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    signals::ScopedConnection m_click;
};

// Plays `ClickButton` whenever the toggle of its object changes, on or off; from its first frame
// until it is destroyed.
class UiToggleSounds final : public engine::CloneableComponent<UiToggleSounds, ioc::View> {
public:
    UiToggleSounds() = default;
    UiToggleSounds(const UiToggleSounds& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;

    void OnTargetToggleClick(bool value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    signals::ScopedConnection m_changed;
};

// Plays `OpenSfx` once the panel of its object is shown (its show effect has ended) and
// `CloseSfx` once its hide has ended; from when it is created (a panel without a show effect is
// shown before its first frame) until it is destroyed.
class UiWindowSounds final : public engine::CloneableComponent<UiWindowSounds, ioc::View> {
public:
    UiWindowSounds() = default;
    UiWindowSounds(const UiWindowSounds& other)
        : CloneableComponent(other), OpenSfx(other.OpenSfx), CloseSfx(other.CloseSfx) {}

    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;

    SfxSoundTypes OpenSfx = SfxSoundTypes::AppWindow;
    SfxSoundTypes CloseSfx = SfxSoundTypes::CloseWindow;

    void PlayShowClip(UIPanelView* panel);
    void PlayHideClip(UIPanelView* panel);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();

    signals::ScopedConnection m_shown;
    signals::ScopedConnection m_hidden;
};

}  // namespace fd
