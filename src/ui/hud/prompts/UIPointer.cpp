/*
 * Implements the two pointers a prompt can show: an arrow that is turned towards a side by code,
 * and a hand that plays an animation for its mode. Both are pooled: Retain readies one,
 * ShowPointer sets it up for a mode, and Release kills the moves on its object and hides it. They
 * are cloned from templates, so the copy constructors first copy component pointers and OnCloned
 * then redirects these to the clone's own parts. The hand can also run a fly effect, report its
 * arrival and return to its start at a set time through Update.
 */
#include "ui/hud/prompts/UIPointer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/Animator.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ISpecialEffect.h"

namespace fd {

// The tweener is left out of the copy, since the canvas hands one to each pointer it takes from a
// pool.
UIPointer::UIPointer(const UIPointer& other)
    : engine::CloneableComponent<UIPointer>(other),
      ILookAtPointer(other),
      IPoolable(other),
      m_pointerType(other.m_pointerType) {}

// Kills by object, so it also ends moves that a canvas started on this pointer, such as a drag
// pass.
void UIPointer::KillTweens() {
    if (m_tweener != nullptr) {
        m_tweener->Kill(&GetGameObject());
    }
}

// The table also decides which modes show the arrow at all: apart from TapOrDrag, a mode without
// an entry hides it.
AnimatedArrow::AnimatedArrow() {
    m_pointerType = TutorialPointerType::Arrow;
    _arrowAngles = {{PointerMode::Tap, {0.0f, 1.0f, 0.0f}},
                    {PointerMode::TapLeft, {-1.0f, 0.0f, 0.0f}},
                    {PointerMode::TapRight, {1.0f, 0.0f, 0.0f}},
                    {PointerMode::TapBottom, {0.0f, -1.0f, 0.0f}}};
}

AnimatedArrow::AnimatedArrow(const AnimatedArrow& other) = default;

// Until this runs the field still points to the template's image, and switching the clone's image
// would switch the template's instead.
void AnimatedArrow::OnCloned(const engine::CloneMap& clones) {
    _arrowImage = clones.Remap(_arrowImage);
}

// The completion callback is not used: an arrow has no sequence that ends.
void AnimatedArrow::ShowPointer(PointerMode mode, std::function<void()> /*onComplete*/) {
    engine::GameObject& object = GetGameObject();
    if (const auto direction = _arrowAngles.find(mode); direction != _arrowAngles.end()) {
        object.SetActive(true);
        // The turn about z that carries up (0, 1, 0) onto the mode's side.
        const float degrees =
            (std::atan2(direction->second.y, direction->second.x) - std::numbers::pi_v<float> / 2.0f) *
            180.0f / std::numbers::pi_v<float>;
        // Tap gives 90 - 90 = 0 degrees, TapLeft 180 - 90 = 90, TapRight 0 - 90 = -90 and
        // TapBottom -90 - 90 = -180.
        object.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        EnablePointerImage(true);
        return;
    }
    // The object is active but its image is off, so it can be placed and moved unseen until
    // EnablePointerImage(true).
    if (mode == PointerMode::TapOrDrag) {
        object.SetActive(true);
        object.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        EnablePointerImage(false);
        return;
    }
    object.SetActive(false);
}

void AnimatedArrow::EnablePointerImage(bool enable) {
    if (_arrowImage != nullptr) {
        _arrowImage->SetEnabled(enable);
    }
}

void AnimatedArrow::Restore() {
    GetGameObject().SetActive(false);
}

void AnimatedArrow::Retain() {
    UIPointer::Retain();
    GetGameObject().SetActive(true);
}

// A move still running would shift the arrow while it lies in the pool or serves another tip, so
// it ends here.
void AnimatedArrow::Release() {
    UIPointer::Release();
    KillTweens();
    GetGameObject().SetActive(false);
}

// Copies the setup but not the state of a showing: the mode, the completion callback, the fly
// connection and the scheduled return are left out.
AnimatedHand::AnimatedHand(const AnimatedHand& other)
    : engine::CloneableComponent<AnimatedHand, UIPointer>(other),
      LongTapText(other.LongTapText),
      _animation(other._animation),
      _flyEffect(other._flyEffect),
      _helpText(other._helpText),
      _handImages(other._handImages),
      _circle(other._circle),
      _pointer(other._pointer),
      m_circleEnabled(other.m_circleEnabled) {}

AnimatedHand::~AnimatedHand() = default;

void AnimatedHand::OnCloned(const engine::CloneMap& clones) {
    UIPointer::OnCloned(clones);
    _animation = clones.Remap(_animation);
    _flyEffect = clones.Remap(_flyEffect);
    _helpText = clones.Remap(_helpText);
    // Taken by reference so that the list's own entries are rewritten, not copies of them.
    for (ui::Image*& image : _handImages) {
        image = clones.Remap(image);
    }
    _circle = clones.Remap(_circle);
    _pointer = clones.Remap(_pointer);
}

// The side taps have no animation of their own and give an empty name, which PlayState takes as
// nothing to play.
std::string AnimatedHand::AnimationName(PointerMode mode) {
    switch (mode) {
        case PointerMode::Tap: return "TapAnimation";
        case PointerMode::LongTap: return "LongTapAnimation";
        case PointerMode::Drag:
        case PointerMode::TapOrDrag: return "DragAnimation";
        case PointerMode::Merge: return "MergeAnimation";
        default: return {};
    }
}

// The anchored position goes back to zero even when there is no animation to play, so a restart
// always begins at the anchor.
void AnimatedHand::PlayState(PointerMode mode) {
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    const std::string name = AnimationName(mode);
    if (_animation != nullptr && !name.empty()) {
        _animation->Play(name);
    }
}

// Resets position and scale first, because a pooled hand may still be mirrored or displaced from
// its last use. The mode is stored for RestartAnimation and the callback for the end of a fly
// effect.
void AnimatedHand::ShowPointer(PointerMode mode, std::function<void()> onComplete) {
    _mode = mode;
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalScale(engine::Vector3::One());
    _onCompleted = std::move(onComplete);
    switch (mode) {
        case PointerMode::Tap:
        case PointerMode::TapLeft:
        case PointerMode::TapRight:
        case PointerMode::TapBottom:
            GetGameObject().SetActive(true);
            EnablePointerImage(true);
            break;
        case PointerMode::Drag:
            GetGameObject().SetActive(true);
            PlayState(mode);
            break;
        case PointerMode::LongTap:
            GetGameObject().SetActive(true);
            PlayState(mode);
            if (_helpText != nullptr) {
                _helpText->GetGameObject().SetActive(true);
                _helpText->SetText(LongTapText);
            }
            break;
        case PointerMode::TapOrDrag:
            GetGameObject().SetActive(true);
            PlayState(mode);
            EnablePointerImage(false);
            break;
        case PointerMode::Merge:
            EnablePointerImage(true);
            GetGameObject().SetActive(true);
            PlayState(mode);
            break;
        default:
            GetGameObject().SetActive(false);
            if (_helpText != nullptr) {
                _helpText->GetGameObject().SetActive(false);
            }
            return;
    }
    // Needs the final position, so it runs after the reset above; the caller must have parented
    // the hand already.
    CheckMirror();
}

// Flips the hand when its pivot lies beyond the right edge of the screen. With a width of 1080, x
// = 1100 sets the x scale to -1, while x = 1080 is not past the edge and gives the normal scale.
void AnimatedHand::CheckMirror() {
    const input::Camera* camera = input::Camera::Main();
    if (_pointer == nullptr || camera == nullptr) {
        return;
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    if (_pointer->PivotScreenPoint().x > static_cast<float>(camera->pixelWidth)) {
        const engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale({-1.0f, scale.y, scale.z});
    } else {
        transform.SetLocalScale(engine::Vector3::One());
    }
}

// The entries are used without a check, so the list must hold no null; an empty list is fine.
void AnimatedHand::EnablePointerImage(bool enable) {
    for (ui::Image* image : _handImages) {
        image->SetEnabled(enable);
    }
}

// Lasts for the current use only: the next Retain turns the circle on again.
void AnimatedHand::DisableCircle() {
    m_circleEnabled = false;
    if (_circle != nullptr) {
        _circle->SetEnabled(false);
    }
}

// Rebinding first clears the animator's state, so the animation of the last shown mode starts from
// its beginning and does not carry on.
void AnimatedHand::RestartAnimation() {
    if (_animation != nullptr) {
        _animation->Rebind();
    }
    PlayState(_mode);
}

void AnimatedHand::MoveObjectToTargetPositionByAnimation() {
    if (_flyEffect == nullptr) {
        return;
    }
    // One attachment at a time: each arrival completes once.
    m_flyCompleted =
        _flyEffect->EffectStopped().AddListener([this](ISpecialEffect* /*effect*/) { OnFlyCompleted(); });
    _flyEffect->Play();
}

// The callback is kept after the call, so another flight reports to it again until ShowPointer
// replaces it.
void AnimatedHand::OnFlyCompleted() {
    if (_animation != nullptr) {
        _animation->SetTrigger("Disappear");
    }
    if (_onCompleted) {
        _onCompleted();
    }
}

void AnimatedHand::MoveObjectToStartPositionByAnimation() {
    // Clears the timer as well, so a direct call cancels a scheduled return.
    m_moveBackAt = -1.0;
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Disconnected before the effect is stopped, because a stop event raised by this Stop would
    // otherwise count as an arrival.
    m_flyCompleted.Disconnect();
    if (_flyEffect != nullptr) {
        _flyEffect->Stop();
    }
}

// Stores a due time, not a countdown: at time 12.0 with 1.5 seconds it is 13.5. A second call
// replaces the first, and a negative value means nothing is scheduled.
void AnimatedHand::ScheduleMoveObjectToStartPositionByAnimation(float seconds) {
    const engine::Engine* engine = GetEngine();
    m_moveBackAt = (engine != nullptr ? engine->Time().time : 0.0) + seconds;
}

void AnimatedHand::Update() {
    if (m_moveBackAt < 0.0) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    // The tolerance lets a frame whose time falls just short of the due time through rounding
    // still count, instead of waiting one more frame.
    if (engine != nullptr && engine->Time().time + engine::kFrameTimeTolerance >= m_moveBackAt) {
        MoveObjectToStartPositionByAnimation();
    }
}

void AnimatedHand::Restore() {
    GetGameObject().SetActive(false);
}

// Undoes a DisableCircle from the previous use, so a hand from the pool starts with its circle on.
void AnimatedHand::Retain() {
    UIPointer::Retain();
    m_circleEnabled = true;
    if (_circle != nullptr) {
        _circle->SetEnabled(true);
    }
    GetGameObject().SetActive(true);
}

void AnimatedHand::Release() {
    UIPointer::Release();
    KillTweens();
    GetGameObject().SetActive(false);
}

}  // namespace fd
