#pragma once

#include <functional>
#include <map>

#include "core/pools/IPoolable.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace fd {

namespace tween {
class Tweener;
}
namespace ui {
class Image;
}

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

// The animated hand of the opening tutorial, as the prompt canvases use it: a pointer of kind
// Hand whose circle a merge prompt switches off. Its animations belong to the tutorial.
class AnimatedHand : public engine::CloneableComponent<AnimatedHand, UIPointer> {
public:
    AnimatedHand() { m_pointerType = TutorialPointerType::Hand; }
    AnimatedHand(const AnimatedHand& other) = default;

    TutorialPointerType PointerType() const override { return TutorialPointerType::Hand; }
    void ShowPointer(PointerMode mode, std::function<void()> onComplete) override;
    void DisableCircle() override { m_circleEnabled = false; }
    void Restore() override;
    void Retain() override;
    void Release() override;
    bool CircleEnabled() const { return m_circleEnabled; }

private:
    bool m_circleEnabled = true;
};

}  // namespace fd
