#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::ui {
class RichTextLabel;
}

namespace fd {

class HorizontalProgressBar;

// A counter with a bar: what a panel tells of a count against its maximum.
class IUISlider {
public:
    virtual ~IUISlider() = default;
    virtual void UpdateSlider(int current, int max) = 0;
};

// Shows "current/max" and the bar filled to current / max; a maximum below 1 shows the current
// count alone and an empty bar. A missing label or bar is skipped. Main thread only.
class UISlider final : public engine::CloneableComponent<UISlider>, public IUISlider {
public:
    UISlider() = default;
    UISlider(const UISlider& other)
        : CloneableComponent(other), _slider(other._slider), _counter(other._counter) {}

    void UpdateSlider(int current, int max) override;

    engine::ObjectRef<HorizontalProgressBar> _slider;
    engine::ObjectRef<ui::RichTextLabel> _counter;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

}  // namespace fd
