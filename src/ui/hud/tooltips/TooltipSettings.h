#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ui {
class Label;
}

// Starts the show animation of a floating hint and tells when it has ended, so that the hint's
// owner can give it back to its pool. Each start puts the hint back at its place (position zero,
// scale one, no turn) and sets its animator's trigger ("Show", or "Spend" for the downward hint)
// when the hint has an animator. The text given is shown as it is: Init expects it localized,
// InitDirectionDown looks nothing up. Main thread only.
class TooltipSettings final : public engine::CloneableComponent<TooltipSettings> {
public:
    static constexpr std::string_view kShowTrigger = "Show";
    static constexpr std::string_view kSpendTrigger = "Spend";

    TooltipSettings() = default;
    // A clone keeps the template's label (its own, once cloned) and gets a signal of its own.
    TooltipSettings(const TooltipSettings& other) : CloneableComponent(other), _message(other._message) {}
    TooltipSettings& operator=(const TooltipSettings&) = delete;
    ~TooltipSettings() override = default;

    // The hint's label; the label on the hint's own object when unset.
    engine::ObjectRef<ui::Label> _message;

    void Init();
    void Init(std::string_view text);
    void InitDirectionDown(std::string_view text);
    // The end of the hint's animation.
    void Destroy();

    signals::Signal<>& OnAnimationEndSignal() { return m_onAnimationEnd; }

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Reset(std::string_view trigger);
    void SetMessage(std::string_view text);

    signals::Signal<> m_onAnimationEnd;
};

}  // namespace fd
