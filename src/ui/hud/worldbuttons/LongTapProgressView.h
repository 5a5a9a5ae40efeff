#pragma once

#include <functional>

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace ui {
class Image;
}
namespace tween {
class Tweener;
}
namespace ioc {
class Injector;
}

// The ring that fills over a map object while the player holds a finger on it, so that the player
// sees when the long tap will lift the object. A pooled view of the world-space canvas; its
// mediator (LongTapProgressMediator) starts and stops it on the long-tap signals.
//
// Its template ("LongTapProgressView") is a root with this view and a MapObjectLooker and a child
// "FilledImage" with a radially filled image. Pooling: Retain shows it; Restore stops the fill,
// empties the ring and hides it; Release does nothing else.
class LongTapProgressView final : public engine::CloneableComponent<LongTapProgressView, ioc::View>,
                                  public IPoolable {
public:
    static constexpr const char* kTemplateName = "LongTapProgressView";
    static constexpr const char* kFilledImageName = "FilledImage";

    void Inject(ioc::Injector& in) override;

    // Empties the ring and fills it over `fillTime` milliseconds with the default ease; `onComplete`
    // runs when it is full. A fill that runs is replaced (its callback does not run). Without a
    // tweener the ring is full at once.
    void FIll(int fillTime, std::function<void()> onComplete);
    // Stops the fill where it is; its callback does not run.
    void StopFillAnimation();
    bool IsFilling() const { return m_fill.IsActive(); }

    // The ring's image (the "FilledImage" child) and its fill, 0 when it has none.
    ui::Image* FilledImage() const;
    float FillAmount() const;

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    tween::Tweener* jTweener = nullptr;  // not owned

private:
    void SetFill(float amount) const;

    tween::Tween m_fill;
    bool m_retained = false;
};

}  // namespace fd
