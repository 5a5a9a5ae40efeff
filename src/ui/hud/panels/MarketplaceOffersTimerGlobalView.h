#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
}
namespace ui {
class Button;
}

// The HUD's marketplace button: the countdown to the catalogue's next refresh (child "Timer"), a
// dot while free offers wait (child "Notification", hidden before the first frame) and the tap
// action its mediator sets. Main thread only.
class MarketplaceOffersTimerGlobalView final
    : public engine::CloneableComponent<MarketplaceOffersTimerGlobalView, ioc::View> {
public:
    static constexpr std::string_view kTimerText = "Timer";
    static constexpr std::string_view kNotification = "Notification";

    MarketplaceOffersTimerGlobalView() = default;
    MarketplaceOffersTimerGlobalView(const MarketplaceOffersTimerGlobalView& other)
        : CloneableComponent(other) {}

    void SetOnClick(std::function<void()> action) { m_onMarketplaceOpenClick = std::move(action); }
    // The countdown label shows the whole seconds, shortened ("59m 59s").
    void UpdateTimer(float seconds);
    engine::GameObject* Notification() const;
    void SetNotification(bool shown);
    ui::Button* ButtonOpenPanel() const;
    // The countdown label's text.
    std::string_view TimerText() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Child(std::string_view name) const;

    std::function<void()> m_onMarketplaceOpenClick;
    bool m_notificationSet = false;
    signals::ScopedConnection m_click;
};

}  // namespace fd
