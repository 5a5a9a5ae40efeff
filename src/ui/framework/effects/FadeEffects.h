#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class CanvasGroup;
class Graphic;
}  // namespace fd::ui

namespace fd {

// Fades a canvas group on the tweener's frame time: Play from 0 to 1, PlayReverse from its present
// alpha to 0, over FadeDuration seconds; the tween's end stops the effect. Without a group or a
// tweener (logged once) a play ends inside the call; a tween killed from outside, or the group
// destroyed, cancels it on the next frame. Copies keep the duration and the (remapped) group.
class FadeCanvasGroupEffect final
    : public engine::CloneableComponent<FadeCanvasGroupEffect, BaseSpecialEffect> {
public:
    FadeCanvasGroupEffect() = default;
    FadeCanvasGroupEffect(const FadeCanvasGroupEffect& other);
    ~FadeCanvasGroupEffect() override;

    double FadeDuration = 0.25;

    void SetTarget(ui::CanvasGroup* group);
    ui::CanvasGroup* Target() const;
    void ProvideTweener(tween::Tweener* tweener) override;

    void Play() override;
    void PlayReverse() override;
    void Stop() override;
    void Cancel() override;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Starts the fade to `end`; false when it cannot run.
    bool StartFade(float end);
    void KillFade();

    engine::ObjectRef<ui::CanvasGroup> m_target;
    tween::Tweener* m_tweener = nullptr;
    tween::Tween m_fadeTween;
};

// Fades the maskable graphics under TargetsToActivate in and those under TargetsToDeactivate out
// along FadeCurve of (game time since play + the frame's duration) × Speed, and stops when every one
// has arrived (counted against the number of targets; a target missing at play or without graphics
// counts as arrived, logged once). A vanished graphic to activate counts as
// arrived, with the warning "FadeAlphaEffect Target Image is Null!" (Debug, once); a vanished graphic to
// deactivate cancels the effect after the engine warning "Something wrong. target is null". In Loop
// mode it starts over instead of stopping. On Stop, SetToNonOpacityAfterEffectEnds makes every
// graphic opaque and TurnOffDeactivatedObjects switches off those that faded out.
class FadeAlphaEffect final : public engine::CloneableComponent<FadeAlphaEffect, BaseSpecialEffect> {
public:
    FadeAlphaEffect() = default;
    FadeAlphaEffect(const FadeAlphaEffect& other);
    ~FadeAlphaEffect() override;

    std::vector<engine::ObjectRef<engine::GameObject>> TargetsToActivate;
    std::vector<engine::ObjectRef<engine::GameObject>> TargetsToDeactivate;
    float Speed = 1.0f;
    engine::AnimationCurve FadeCurve = engine::AnimationCurve::Linear();
    bool SetToNonOpacityAfterEffectEnds = false;
    bool TurnOffDeactivatedObjects = false;
    bool ForceFadeIn = false;

    void Play() override;
    void Stop() override;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    using GraphicList = std::vector<engine::ObjectRef<ui::Graphic>>;
    // Adds the maskable graphics under `targets`; returns how many targets gave none (missing or
    // without graphics).
    static std::size_t Collect(const std::vector<engine::ObjectRef<engine::GameObject>>& targets,
                               GraphicList& into);

    double m_startTime = 0.0;
    GraphicList m_toActivate;
    GraphicList m_toDeactivate;
    // Targets of this play that gave no graphic: they count as arrived.
    std::size_t m_emptyTargets = 0;
    bool m_warnedMissingImage = false;
};

}  // namespace fd
