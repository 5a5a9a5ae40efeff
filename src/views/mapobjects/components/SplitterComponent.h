#pragma once

#include "platform/tween/Tween.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

// The preview of a splitter character ("SplitterComponent"): while a building that can be split
// is dropped on the character, the character grows to 1.25 times its size in 0.25 s; when the
// drag ends it shrinks back to its size in the same time. Starting a running preview, or stopping
// one that does not run, does nothing. The characters do not walk yet, so there is no walk to
// lock and pause. Disposal stops the tween and leaves the view at its size. Main thread only.
class SplitterComponent final : public MapObjectViewComponent {
public:
    static constexpr float kPreviewScale = 1.25f;
    static constexpr double kPreviewSeconds = 0.25;

    SplitterComponent();
    ~SplitterComponent() override;

    void Inject(ioc::Injector& in);
    void DisposeComponent() override;

    void StartSplitPreviewAnimation();
    void StopSplitPreviewAnimation();
    bool IsAnimating() const { return m_isAnimating; }

    tween::Tweener* jTweener = nullptr;

private:
    void ScaleTo(float scale);

    bool m_isAnimating = false;
    tween::Tween m_scale;
};

}  // namespace fd
