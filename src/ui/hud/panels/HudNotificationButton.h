#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"

namespace fd {

// A number badge on a HUD button: hidden at 0, shown with its number above, and pulsed once on
// every change of its number. Scene content: the label kValue below the badge's object. Without
// the label the value is still kept, and the error is logged. Main thread only.
class HudNotificationButton final : public engine::CloneableComponent<HudNotificationButton, ioc::View> {
public:
    static constexpr std::string_view kValue = "Value";

    HudNotificationButton() = default;
    HudNotificationButton(const HudNotificationButton& other)
        : CloneableComponent(other),
          m_currentValue(other.m_currentValue),
          m_isInitialized(other.m_isInitialized) {}
    ~HudNotificationButton() override;

    void Inject(ioc::Injector& in) override;
    tween::Tweener* jTweener = nullptr;  // not owned; without one the badge does not pulse

    std::int32_t Value() const { return m_currentValue; }
    void Value(std::int32_t value);
    // The running pulse, if any.
    const tween::Tween& AnimationTween() const { return m_animationTween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pulse();

    std::int32_t m_currentValue = 0;
    bool m_isInitialized = false;
    tween::Tween m_animationTween;
};

}  // namespace fd
