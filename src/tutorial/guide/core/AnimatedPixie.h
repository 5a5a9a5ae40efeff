#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/tutorial/VeilParams.h"
#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/hud/prompts/UIPointer.h"

namespace fd {

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace ui {
class Image;
class Label;
}  // namespace ui

class ISpecialEffect;

// The pixie pointer of the highlight panels (kind Tweety): shown for a tap (its tap state, images
// on) and for a tap or drag (its drag state, images off); hidden in every other mode. Its clips
// fly it to the target and back with its fly effect; an arrival calls the completion it was shown
// with.
class AnimatedPixie final : public engine::CloneableComponent<AnimatedPixie>, public ILookAtPointer {
public:
    static constexpr const char* LongTapKey = "UICommon/TUTORIAL_HAND_LONG_TAP";

    AnimatedPixie() = default;
    AnimatedPixie(const AnimatedPixie& other);
    ~AnimatedPixie() override;

    TutorialPointerType PointerType() const override { return TutorialPointerType::Tweety; }
    void ShowPointer(PointerMode mode, std::function<void()> onCompleted) override;
    void EnablePointerImage(bool enable) override;
    void RestartAnimation() override {}

    // Called by the pixie's clips.
    void MoveObjectToTargetPositionByAnimation();
    void MoveObjectToStartPositionByAnimation();

    // The animator state played for a mode; empty for a mode without one.
    static std::string AnimationName(PointerMode mode);

    engine::Animator* _animation = nullptr;
    ISpecialEffect* _flyEffect = nullptr;
    ui::Label* _helpText = nullptr;
    std::vector<ui::Image*> _pixieImages;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Play(PointerMode mode);
    void OnFlyCompleted();

    std::function<void()> _onCompleted;
    signals::ConnectionGroup m_flyCompleted;
};

// The pointers of a highlight panel, built under its cut-out (switched off).
AnimatedHand& BuildAnimatedHand(engine::GameObject& parent);
AnimatedPixie& BuildAnimatedPixie(engine::GameObject& parent);

}  // namespace fd
