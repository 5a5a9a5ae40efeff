#pragma once

#include "platform/engine/Object.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd {

// The loader's clouds, the sub-effect of its PreloaderCloudAnimation: clouds that close over the
// screen (Play) or open from it
// (PlayReverse) over `Duration` seconds of unscaled frame time, advanced in this component's
// Update. Coverage goes from 0 (open) to 1 (covered). When a run reaches its end, EffectStopped
// is raised; a run replaced by another Play or PlayReverse raises EffectCanceled instead. Stop
// ends a run at once as if it had reached its end. A duration of 0 or less ends a run inside the
// call that starts it. Cloning keeps the duration only. Main thread only.
class CloudCoverEffect final : public engine::CloneableComponent<CloudCoverEffect, BaseSpecialEffect> {
public:
    CloudCoverEffect() = default;
    CloudCoverEffect(const CloudCoverEffect& other) : CloneableComponent(other), Duration(other.Duration) {}
    CloudCoverEffect& operator=(const CloudCoverEffect&) = delete;

    float Duration = 1.0f;

    // Shows the clouds closed (an idle effect only): what a first screen starts covered by.
    void Initialize() override;
    void Play() override;
    void PlayReverse() override;
    bool IsReversed() const { return m_reversed; }
    void Stop() override;

    float Coverage() const { return m_coverage; }

protected:
    void Update() override;

private:
    void Begin(bool reversed);

    float m_coverage = 0.0f;
    bool m_reversed = false;
};

class UIPanelView;

// The loader panel's cloud effect. Its first play after it is made ends at once, inside the call,
// with the clouds prepared closed (the start's first screen is covered from its first frame); every later
// play is the common course with its sub-effects, the clouds (CloudCoverEffect). Initialize prepares the
// sub-effects.
class PreloaderCloudAnimation final
    : public engine::CloneableComponent<PreloaderCloudAnimation, BaseSpecialEffect> {
public:
    PreloaderCloudAnimation() = default;
    PreloaderCloudAnimation(const PreloaderCloudAnimation& other)
        : CloneableComponent(other), _preloaderPanel(other._preloaderPanel) {}

    void Initialize() override;
    void Play() override;

    // The clouds: the first sub-effect that is a CloudCoverEffect, or null.
    CloudCoverEffect* Clouds();

    engine::ObjectRef<UIPanelView> _preloaderPanel;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    bool _isFirstLaunch = true;
};

}  // namespace fd
