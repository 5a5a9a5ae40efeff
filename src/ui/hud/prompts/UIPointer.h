#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/pools/IPoolable.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class Animator;
}
namespace tween {
class Tweener;
}
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui

class ISpecialEffect;

// What a prompt canvas asks of a pointer: its kind, its image switched on or off, a show in a mode
// and a restart of its animation.
class ILookAtPointer {
public:
    virtual ~ILookAtPointer() = default;
    virtual TutorialPointerType PointerType() const = 0;
    virtual void EnablePointerImage(bool enable) = 0;
    virtual void ShowPointer(PointerMode mode, std::function<void()> onComplete) = 0;
    virtual void RestartAnimation() = 0;
};

// The base of the pooled prompt pointers: every operation does nothing, the kind is the stored one
// (Default). The canvas that pops a pointer hands it the tweener its moves run on, so that Release
// can kill them.
class UIPointer : public engine::CloneableComponent<UIPointer>, public ILookAtPointer, public IPoolable {
public:
    UIPointer() = default;
    UIPointer(const UIPointer& other);

    TutorialPointerType PointerType() const override { return m_pointerType; }
    void EnablePointerImage(bool /*enable*/) override {}
    void ShowPointer(PointerMode /*mode*/, std::function<void()> /*onComplete*/) override {}
    void RestartAnimation() override {}
    void Restore() override {}
    void Retain() override { m_retained = true; }
    void Release() override { m_retained = false; }
    virtual void DisableCircle() {}
    bool IsRetained() const override { return m_retained; }

    void UseTweener(tween::Tweener* tweener) { m_tweener = tweener; }

protected:
    // Kills the tweens on this pointer's scene object (its moves and scales).
    void KillTweens();

    TutorialPointerType m_pointerType = TutorialPointerType::Default;
    tween::Tweener* m_tweener = nullptr;

private:
    bool m_retained = false;
};

// The arrow pointer: turned toward its tap mode's side, with its image on; in TapOrDrag shown
// without image and turn; hidden in every other mode. It never calls the completion.
class AnimatedArrow : public engine::CloneableComponent<AnimatedArrow, UIPointer> {
public:
    AnimatedArrow();
    AnimatedArrow(const AnimatedArrow& other);

    TutorialPointerType PointerType() const override { return TutorialPointerType::Arrow; }
    void ShowPointer(PointerMode mode, std::function<void()> onComplete) override;
    void EnablePointerImage(bool enable) override;
    void Restore() override;
    void Retain() override;
    void Release() override;

    ui::Image* _arrowImage = nullptr;  // set in the template
    std::map<PointerMode, engine::Vector3> _arrowAngles;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// The animated hand of the tutorials and prompts (kind Hand). Shown in a mode it resets its place
// and scale, then: the tap modes show it with its images on and its animator left in its state;
// Drag, LongTap (with the help text "UICommon/TUTORIAL_HAND_LONG_TAP"), TapOrDrag (images off)
// and Merge play their animator state; Invisible (and any other mode) hides it and its help text.
// A hand whose tip lies beyond the screen's pixel width is mirrored. Its clips fly it to the
// target (the fly effect; each arrival sets "Disappear" and calls the completion it was shown
// with) and back. A merge prompt switches its circle off. Every template part may be missing (the
// prompts' hand has none): what is missing is skipped.
class AnimatedHand : public engine::CloneableComponent<AnimatedHand, UIPointer> {
public:
    static constexpr const char* LongTapKey = "UICommon/TUTORIAL_HAND_LONG_TAP";

    AnimatedHand() { m_pointerType = TutorialPointerType::Hand; }
    AnimatedHand(const AnimatedHand& other);
    ~AnimatedHand() override;

    TutorialPointerType PointerType() const override { return TutorialPointerType::Hand; }
    void ShowPointer(PointerMode mode, std::function<void()> onComplete) override;
    void EnablePointerImage(bool enable) override;
    void RestartAnimation() override;
    void DisableCircle() override;
    void Restore() override;
    void Retain() override;
    void Release() override;
    bool CircleEnabled() const { return m_circleEnabled; }
    PointerMode Mode() const { return _mode; }

    // Called by the hand's clips.
    void MoveObjectToTargetPositionByAnimation();
    void MoveObjectToStartPositionByAnimation();
    // MoveObjectToStartPositionByAnimation after `seconds` of game time.
    void ScheduleMoveObjectToStartPositionByAnimation(float seconds);

    // The animator state played for a mode; empty for a mode without one.
    static std::string AnimationName(PointerMode mode);
    // The long-tap help text (the translation of LongTapKey); the panel that builds the hand sets it.
    std::string LongTapText;

    engine::Animator* _animation = nullptr;
    ISpecialEffect* _flyEffect = nullptr;
    ui::Label* _helpText = nullptr;
    std::vector<ui::Image*> _handImages;
    ui::Image* _circle = nullptr;
    ui::RectTransform* _pointer = nullptr;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void Update() override;

private:
    void PlayState(PointerMode mode);
    void CheckMirror();
    void OnFlyCompleted();

    std::function<void()> _onCompleted;
    PointerMode _mode = PointerMode::Invisible;
    bool m_circleEnabled = true;
    signals::ScopedConnection m_flyCompleted;
    double m_moveBackAt = -1.0;
};

}  // namespace fd
