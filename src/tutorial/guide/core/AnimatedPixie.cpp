/*
 * Drives the pixie pointer and builds both the hand and the pixie, switched off, under a given
 * object. ShowPointer stores the completion and plays the mode's animator state. The clips then
 * call the two Move methods: the flight out listens to the fly effect, and its stop runs the
 * stored completion, while the return drops those listeners and puts the pixie back at its origin.
 */
#include "tutorial/guide/core/AnimatedPixie.h"

#include <utility>

#include "platform/engine/Animator.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ISpecialEffect.h"

namespace fd {

// The copied pointers still name the original's objects until OnCloned remaps them. The completion
// and the fly connections are not copied, because the listener captures the original's `this`.
AnimatedPixie::AnimatedPixie(const AnimatedPixie& other)
    : engine::CloneableComponent<AnimatedPixie>(other),
      ILookAtPointer(other),
      _animation(other._animation),
      _flyEffect(other._flyEffect),
      _helpText(other._helpText),
      _pixieImages(other._pixieImages) {}

AnimatedPixie::~AnimatedPixie() = default;

void AnimatedPixie::OnCloned(const engine::CloneMap& clones) {
    _animation = clones.Remap(_animation);
    _flyEffect = clones.Remap(_flyEffect);
    _helpText = clones.Remap(_helpText);
    for (ui::Image*& image : _pixieImages) {
        image = clones.Remap(image);
    }
}

// Both drag modes share one state. An empty name tells Play to leave the animator alone.
std::string AnimatedPixie::AnimationName(PointerMode mode) {
    switch (mode) {
        case PointerMode::Tap: return "TapAnimation";
        case PointerMode::LongTap: return "LongTapAnimation";
        case PointerMode::Drag:
        case PointerMode::TapOrDrag: return "DragAnimation";
        default: return {};
    }
}

void AnimatedPixie::Play(PointerMode mode) {
    const std::string name = AnimationName(mode);
    if (_animation != nullptr && !name.empty()) {
        _animation->Play(name);
    }
}

void AnimatedPixie::ShowPointer(PointerMode mode, std::function<void()> onCompleted) {
    // Stored before the mode is looked at, so hiding the pixie with an empty completion also
    // forgets the earlier one.
    _onCompleted = std::move(onCompleted);
    switch (mode) {
        case PointerMode::Tap:
            GetGameObject().SetActive(true);
            Play(mode);
            EnablePointerImage(true);
            return;
        case PointerMode::TapOrDrag:
            GetGameObject().SetActive(true);
            Play(mode);
            EnablePointerImage(false);
            return;
        // LongTap and Drag end here too, although AnimationName has a state for each of them.
        default:
            GetGameObject().SetActive(false);
            if (_helpText != nullptr) {
                _helpText->GetGameObject().SetActive(false);
            }
            return;
    }
}

void AnimatedPixie::EnablePointerImage(bool enable) {
    for (ui::Image* image : _pixieImages) {
        image->SetEnabled(enable);
    }
}

// Without a fly effect nothing starts, so the completion is not called. Two calls with no return
// between them leave two listeners, and one stop then runs the completion twice.
void AnimatedPixie::MoveObjectToTargetPositionByAnimation() {
    if (_flyEffect == nullptr) {
        return;
    }
    // Unlike the hand's, an earlier attachment stays: each attachment hears the arrival.
    m_flyCompleted +=
        _flyEffect->EffectStopped().AddListener([this](ISpecialEffect* /*effect*/) { OnFlyCompleted(); });
    _flyEffect->Play();
}

// The completion stays stored after the call, so a later flight can report its arrival through it
// again.
void AnimatedPixie::OnFlyCompleted() {
    if (_onCompleted) {
        _onCompleted();
    }
}

void AnimatedPixie::MoveObjectToStartPositionByAnimation() {
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The listeners go before Stop, so that cutting a flight short is not taken for an arrival.
    m_flyCompleted = signals::ConnectionGroup();
    if (_flyEffect != nullptr) {
        _flyEffect->Stop();
    }
}

namespace {

ui::Image& PointerImage(engine::GameObject& parent, const char* name, engine::Vector2 size) {
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<ui::RectTransform>().SetSizeDelta(size);
    auto& image = object.AddComponent<ui::Image>();
    // The pointer is drawn over the thing to be touched, so its images must not catch the touch
    // themselves.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

AnimatedHand& BuildAnimatedHand(engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild("AnimatedHand");
    object.AddComponent<ui::RectTransform>();
    auto& hand = object.AddComponent<AnimatedHand>();
    hand._animation = &object.AddComponent<engine::Animator>();
    hand._handImages = {&PointerImage(object, "HandImage", {90.0f, 110.0f})};
    hand._circle = &PointerImage(object, "Circle", {60.0f, 60.0f});
    engine::GameObject& tip = object.CreateChild("Pointer");
    hand._pointer = &tip.AddComponent<ui::RectTransform>();
    engine::GameObject& help = object.CreateChild("HelpText");
    help.AddComponent<ui::RectTransform>().SetSizeDelta({300.0f, 60.0f});
    hand._helpText = &help.AddComponent<ui::TextLabel>();
    // The help text has its own switch, so showing the hand's object does not bring the text up
    // with it.
    help.SetActive(false);
    object.SetActive(false);
    return hand;
}

AnimatedPixie& BuildAnimatedPixie(engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild("AnimatedPixie");
    object.AddComponent<ui::RectTransform>();
    auto& pixie = object.AddComponent<AnimatedPixie>();
    pixie._animation = &object.AddComponent<engine::Animator>();
    pixie._pixieImages = {&PointerImage(object, "PixieImage", {100.0f, 100.0f})};
    engine::GameObject& help = object.CreateChild("HelpText");
    help.AddComponent<ui::RectTransform>().SetSizeDelta({300.0f, 60.0f});
    pixie._helpText = &help.AddComponent<ui::TextLabel>();
    help.SetActive(false);
    object.SetActive(false);
    return pixie;
}

}  // namespace fd
