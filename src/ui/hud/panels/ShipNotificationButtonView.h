#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
}
enum class OrderDeskType : std::int32_t;  // contracts/player/OrderDeskRecords.h

// What an order desk's HUD button shows.
enum class NotificationState : std::int32_t { Empty = 0, Ready = 1, Sent = 2, Claim = 3 };

// The HUD button of one order desk (City or Farm): its content (child "Content") shows while the
// desk has orders on show, its animator's "IsFilled" and "IsSent" follow the state, and its click
// and enabling are signals its mediator hears. Main thread only.
class ShipNotificationButtonView final
    : public engine::CloneableComponent<ShipNotificationButtonView, ioc::View> {
public:
    static constexpr std::string_view kContent = "Content";
    static constexpr std::string_view kTimerText = "Timer";
    static constexpr std::string_view kIsFilled = "IsFilled";
    static constexpr std::string_view kIsSent = "IsSent";

    ShipNotificationButtonView();
    ShipNotificationButtonView(const ShipNotificationButtonView& other);
    ~ShipNotificationButtonView() override;

    OrderDeskType DeskType() const { return m_deskType; }
    void DeskType(OrderDeskType type) { m_deskType = type; }

    NotificationState State() const { return m_notificationState; }
    // Stores the state and drives the animator: Claim fills without the sent look, Ready fills
    // with it, Empty clears both; Sent is only stored.
    void State(NotificationState state);
    // The timer label shows the seconds left, shortened to two units.
    void TimeLeft(int seconds);
    void Visible(bool visible);
    bool Visible() const;

    signals::Signal<>& OnButtonClickSignal() { return m_onButtonClick; }
    signals::Signal<>& OnEnabledSignal() { return m_onEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Child(std::string_view name) const;

    OrderDeskType m_deskType;
    NotificationState m_notificationState = NotificationState::Empty;
    signals::Signal<> m_onButtonClick;
    signals::Signal<> m_onEnabled;
    signals::ScopedConnection m_click;
};

}  // namespace fd
