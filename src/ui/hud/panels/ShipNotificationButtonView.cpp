/*
 * Presents an order desk's state, remaining time and visibility on a HUD button, and passes clicks
 * and enabling on as signals. The setters look up their scene parts on each call and skip missing
 * ones. State changes only the animator, so time and visibility have to be set separately.
 */
#include "ui/hud/panels/ShipNotificationButtonView.h"

#include "contracts/player/OrderDeskRecords.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

ShipNotificationButtonView::ShipNotificationButtonView() : m_deskType(OrderDeskType::None) {}

// A copy is a new button: it keeps the desk it stands for, not the listeners of the original.
ShipNotificationButtonView::ShipNotificationButtonView(const ShipNotificationButtonView& other)
    : CloneableComponent(other),
      m_deskType(other.m_deskType),
      m_notificationState(other.m_notificationState) {}

ShipNotificationButtonView::~ShipNotificationButtonView() = default;

engine::GameObject* ShipNotificationButtonView::Child(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

void ShipNotificationButtonView::State(NotificationState state) {
    // Stored before the animator check, so the state is kept even on a button without an animator.
    m_notificationState = state;
    engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return;
    }
    // The two flags together encode the look: Claim is filled but not sent, Ready is both, Empty
    // is neither. Both are written each time, so nothing of the previous state lingers.
    switch (state) {
        case NotificationState::Claim:
            animator->SetBool(kIsFilled, true);
            animator->SetBool(kIsSent, false);
            break;
        case NotificationState::Ready:
            animator->SetBool(kIsFilled, true);
            animator->SetBool(kIsSent, true);
            break;
        case NotificationState::Empty:
            animator->SetBool(kIsFilled, false);
            animator->SetBool(kIsSent, false);
            break;
        // Leaves the flags as they were: after Ready, both stay true.
        case NotificationState::Sent: break;
    }
}

void ShipNotificationButtonView::TimeLeft(int seconds) {
    engine::GameObject* timer = Child(kTimerText);
    if (auto* label = timer != nullptr ? timer->GetComponent<ui::TextLabel>() : nullptr) {
        label->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(seconds));
    }
}

void ShipNotificationButtonView::Visible(bool visible) {
    // Only the content child is switched, so hiding it does not disable this component or cut its
    // click listener.
    if (engine::GameObject* content = Child(kContent)) {
        content->SetActive(visible);
    }
}

bool ShipNotificationButtonView::Visible() const {
    const engine::GameObject* content = Child(kContent);
    // Reads the child's own switch, so the result can be true while a parent is inactive. A
    // missing child counts as not visible.
    return content != nullptr && content->ActiveSelf();
}

void ShipNotificationButtonView::OnEnable() {
    ioc::View::OnEnable();
    // Dropped first, so enabling twice cannot leave two listeners that each report the same click.
    m_click.Disconnect();
    if (ui::Button* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this] { m_onButtonClick.Dispatch(); });
    }
    // Sent last, so whoever listens finds the click already connected; it fires on every enabling,
    // not just the first.
    m_onEnabled.Dispatch();
}

void ShipNotificationButtonView::OnDisable() {
    m_click.Disconnect();
    ioc::View::OnDisable();
}

}  // namespace fd
