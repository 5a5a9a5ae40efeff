/*
 * Gives buttons, toggles and windows their reactions: a scale change and colours for presses, and
 * sounds for clicks, toggles and panels. The scale effect borrows the object from its other
 * tweens, pausing them on press and resuming them on release, or on disable or destroy if still
 * held. The colour effect passes one value from the button to its components. The sound views
 * subscribe to a widget on their own object and drop the connection before the base class tears
 * down.
 */
#include "ui/framework/widgets/ButtonFeedback.h"

#include <algorithm>

#include "core/sound/ISoundManager.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

// ---- UIButtonScale ----

void UIButtonScale::Awake() {
    _button = engine::ObjectRef<ui::Button>(GetGameObject().GetComponent<ui::Button>());
    // Taken once as the resting scale, so the object must have its normal size when it awakes.
    _defaultScale = GetGameObject().GetTransform().LocalScale();
    if (m_tweener == nullptr) {
        // A scene component is not injected: the tweener is the running game's, through its context.
        if (ioc::Context* context = ioc::ContextOf(*this);
            context != nullptr && context->GetInjectionBinder().HasBinding<tween::Tweener>()) {
            m_tweener = &context->GetInjectionBinder().Get<tween::Tweener>();
        }
    }
}

// An object without a Button counts as not interactable, so it gets no press effect.
bool UIButtonScale::Interactable() const {
    const ui::Button* button = _button.Get();
    return button != nullptr && button->Interactable();
}

void UIButtonScale::OnPointerDown(const ui::PointerEventData&) {
    if (Interactable()) {
        OnButtonPressed();
    }
}

void UIButtonScale::OnPointerUp(const ui::PointerEventData&) {
    if (Interactable()) {
        OnButtonReleased();
    }
}

void UIButtonScale::OnButtonPressed() {
    if (m_tweener == nullptr) {
        return;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    // The tweens of a transform are tagged with its scene object.
    for (tween::Tween& running : m_tweener->TweensOf(&GetGameObject())) {
        // Tweens that were already paused are not collected, so the release does not start what
        // someone else stopped.
        if (running.IsPlaying()) {
            running.Pause();
            m_paused.push_back(running);
        }
    }
    // Created after the loop, which would otherwise pause it too. The punch is added, not
    // multiplied: a resting scale of 2 and a punch of 0.1 give 2.1.
    _scaleTween = tween::ScaleTo(*m_tweener, transform, _defaultScale + _punchScale, _duration);
    m_pressed = true;
}

void UIButtonScale::OnButtonReleased() {
    if (m_tweener == nullptr) {
        return;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    _scaleTween = tween::ScaleTo(*m_tweener, transform, _defaultScale, _duration);
    std::vector<tween::Tween> paused;
    // The list is emptied before anything plays, so the next press starts with an empty one and a
    // callback cannot change the vector being walked.
    paused.swap(m_paused);
    for (tween::Tween& tween : paused) {
        tween.Play();
    }
    m_pressed = false;
}

// Ends a press that will get no release. The flag makes a second call do nothing, as when
// OnDestroy follows OnDisable, and leaves a normally released button alone.
void UIButtonScale::RestoreResting() {
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    _scaleTween.Kill();
    std::vector<tween::Tween> paused;
    paused.swap(m_paused);
    for (tween::Tween& tween : paused) {
        tween.Play();
    }
    // Set directly, after the press tween is killed, so the object is at its resting size at once
    // and not after a tween.
    GetGameObject().GetTransform().SetLocalScale(_defaultScale);
}

void UIButtonScale::OnDisable() {
    RestoreResting();
}

void UIButtonScale::OnDestroy() {
    RestoreResting();
}

// ---- UIAnimatedButtonComponent ----

void UIAnimatedButtonComponent::SetColor(float lerpPoint) {
    ui::Image* image = _image.Get();
    // White means no press colour: the image is then never written and keeps its own. Otherwise
    // the blend starts from white, not from the image's colour: a pressed grey of 0.5 at point 0.5
    // gives 0.75.
    if (_pressedColor == engine::Color{1.0f, 1.0f, 1.0f, 1.0f} || image == nullptr) {
        return;
    }
    image->SetColor(
        engine::Color::Lerp({1.0f, 1.0f, 1.0f, 1.0f}, _pressedColor, std::clamp(lerpPoint, 0.0f, 1.0f)));
}

void UIAnimatedButtonComponent::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
}

// ---- UIAnimatedButton ----

void UIAnimatedButton::Awake() {
    _button = engine::ObjectRef<ui::Button>(GetGameObject().GetComponent<ui::Button>());
}

void UIAnimatedButton::Update() {
    // While animating, the colour is applied each frame; otherwise just when the value differs
    // from the last one applied, so a change after the animation still gets through. The exact
    // comparison works because the old value is a plain copy.
    if (!_isAnimating && _colorValue == _oldColorValue) {
        return;
    }
    _oldColorValue = _colorValue;
    for (const engine::ObjectRef<UIAnimatedButtonComponent>& component : _animatedComponents) {
        if (UIAnimatedButtonComponent* live = component.Get()) {
            live->SetColor(_colorValue);
        }
    }
}

void UIAnimatedButton::OnPointerDown(const ui::PointerEventData&) {
    if (_button.Get() != nullptr && _button->Interactable()) {
        OnButtonPressed();
    }
}

void UIAnimatedButton::OnPointerUp(const ui::PointerEventData&) {
    if (_button.Get() != nullptr && _button->Interactable()) {
        OnButtonReleased();
    }
}

// The button reference needs no remapping, as Awake looks it up on its own object.
void UIAnimatedButton::OnCloned(const engine::CloneMap& clones) {
    for (engine::ObjectRef<UIAnimatedButtonComponent>& component : _animatedComponents) {
        component = clones.Remap(component);
    }
}

// ---- the sounds ----

namespace {

void PlayUiSound(ISoundManager* sounds, SfxSoundTypes clip) {
    // Without a sound manager the widget works on in silence.
    if (sounds != nullptr) {
        sounds->Play(clip, SoundChannel::SoundFX, false, nullptr);
    }
}

}  // namespace

void UiButtonSounds::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jSoundManager);
}

void UiButtonSounds::Awake() {
    ioc::View::Awake();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this] { OnButtonClicked(); });
    }
}

void UiButtonSounds::OnDestroy() {
    // The listener captures this, so it must be disconnected before the component is gone;
    // assigning an empty connection does that.
    m_click = signals::ScopedConnection();
    ioc::View::OnDestroy();
}

void UiButtonSounds::OnButtonClicked() {
    PlayUiSound(jSoundManager, SfxSoundTypes::IconTap);
}

void UiToggleSounds::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jSoundManager);
}

// Subscribing in Start keeps value changes made before it, such as an initial setting, silent.
void UiToggleSounds::Start() {
    if (auto* toggle = GetGameObject().GetComponent<ui::Toggle>()) {
        m_changed = toggle->OnValueChanged().AddListener([this](bool value) { OnTargetToggleClick(value); });
    }
}

void UiToggleSounds::OnDestroy() {
    m_changed = signals::ScopedConnection();
    ioc::View::OnDestroy();
}

// The new value is ignored: on and off sound the same.
void UiToggleSounds::OnTargetToggleClick(bool) {
    PlayUiSound(jSoundManager, SfxSoundTypes::ClickButton);
}

void UiWindowSounds::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jSoundManager);
}

void UiWindowSounds::Awake() {
    ioc::View::Awake();
    // A panel without a show effect is shown in the frame it is made, before any first frame.
    Subscribe();
}

// A second try for a panel that was not there yet in Awake; Subscribe returns early if the first
// one succeeded.
void UiWindowSounds::Start() {
    Subscribe();
}

void UiWindowSounds::Subscribe() {
    // Both connections are made together, so testing one is enough to keep the sounds from playing
    // twice.
    if (m_shown.IsConnected()) {
        return;
    }
    if (auto* panel = GetGameObject().GetComponent<UIPanelView>()) {
        m_shown = panel->OnShown().AddListener([this](UIPanelView* const& shown) { PlayShowClip(shown); });
        m_hidden = panel->OnHide().AddListener([this](UIPanelView* const& hidden) { PlayHideClip(hidden); });
    }
}

void UiWindowSounds::OnDestroy() {
    m_shown = signals::ScopedConnection();
    m_hidden = signals::ScopedConnection();
    ioc::View::OnDestroy();
}

void UiWindowSounds::PlayShowClip(UIPanelView*) {
    PlayUiSound(jSoundManager, OpenSfx);
}

void UiWindowSounds::PlayHideClip(UIPanelView*) {
    PlayUiSound(jSoundManager, CloseSfx);
}

}  // namespace fd
