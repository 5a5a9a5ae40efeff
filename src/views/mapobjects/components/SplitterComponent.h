#pragma once

#include "platform/tween/Tween.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

class IAIBehaviour;

namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

// The preview of a splitter character ("SplitterComponent"): while a building that can be split
// is dropped on the character, the character grows to 1.25 times its size in 0.25 s; when the
// drag ends it shrinks back to its size in the same time. A character that walks stands still,
// locked and paused, while the preview runs, and walks on when it stops. Starting a running
// preview, or stopping one that does not run, does nothing. Disposal stops the tween and leaves
// the view at its size. Main thread only.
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
    // The walk of the character the component belongs to; null when it has none.
    IAIBehaviour* Walk() const;

    bool m_isAnimating = false;
    tween::Tween m_scale;
};

}  // namespace fd
