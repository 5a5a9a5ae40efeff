#pragma once

#include "ui/framework/BaseSpecialEffect.h"

namespace fd {

// The loader's cloud animation: clouds that close over the screen (Play) or open from it
// (PlayReverse) over `Duration` seconds of unscaled frame time, advanced in this component's
// Update. Coverage goes from 0 (open) to 1 (covered). When a run reaches its end, EffectStopped
// is raised; a run replaced by another Play or PlayReverse raises EffectCanceled instead. Stop
// ends a run at once as if it had reached its end. A duration of 0 or less ends a run inside the
// call that starts it. Cloning keeps the duration only. Main thread only.
class LoaderCloudAnimation final
    : public engine::CloneableComponent<LoaderCloudAnimation, BaseSpecialEffect> {
public:
    LoaderCloudAnimation() = default;
    LoaderCloudAnimation(const LoaderCloudAnimation& other)
        : CloneableComponent(other), Duration(other.Duration) {}
    LoaderCloudAnimation& operator=(const LoaderCloudAnimation&) = delete;

    float Duration = 1.0f;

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

}  // namespace fd
