/*
 * Shows a countdown, a notification dot and a tap action on one HUD button. Child parts are looked
 * up by name on every call rather than cached, so a missing part makes a setter do nothing and a
 * getter return null or empty. Time, dot state and action are pushed in from outside, while the
 * click listener lives from OnEnable to OnDisable.
 */
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"

#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

engine::GameObject* MarketplaceOffersTimerGlobalView::Child(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

engine::GameObject* MarketplaceOffersTimerGlobalView::Notification() const {
    return Child(kNotification);
}

ui::Button* MarketplaceOffersTimerGlobalView::ButtonOpenPanel() const {
    return GetGameObject().GetComponent<ui::Button>();
}

std::string_view MarketplaceOffersTimerGlobalView::TimerText() const {
    engine::GameObject* timer = Child(kTimerText);
    auto* label = timer != nullptr ? timer->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? std::string_view(label->Text()) : std::string_view();
}

void MarketplaceOffersTimerGlobalView::UpdateTimer(float seconds) {
    engine::GameObject* timer = Child(kTimerText);
    if (auto* label = timer != nullptr ? timer->GetComponent<ui::TextLabel>() : nullptr) {
        // The cast drops the fraction, so 59.9 seconds are formatted as 59.
        label->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(seconds)));
    }
}

void MarketplaceOffersTimerGlobalView::SetNotification(bool shown) {
    // Set even when the dot is not found, and not cleared again. The copy constructor leaves it
    // out, so a copy starts with false and hides its own dot in Start.
    m_notificationSet = true;
    if (engine::GameObject* dot = Notification()) {
        dot->SetActive(shown);
    }
}

void MarketplaceOffersTimerGlobalView::Start() {
    ioc::View::Start();
    // A dot its mediator already set stays as it is.
    if (engine::GameObject* dot = Notification(); dot != nullptr && !m_notificationSet) {
        dot->SetActive(false);
    }
}

void MarketplaceOffersTimerGlobalView::OnEnable() {
    ioc::View::OnEnable();
    m_click.Disconnect();
    if (ui::Button* button = ButtonOpenPanel()) {
        m_click = button->OnClick().AddListener([this] {
            // The action is read at the tap, so SetOnClick may come before or after enabling; with
            // no action set, a tap does nothing.
            if (m_onMarketplaceOpenClick) {
                m_onMarketplaceOpenClick();
            }
        });
    }
}

void MarketplaceOffersTimerGlobalView::OnDisable() {
    m_click.Disconnect();
    ioc::View::OnDisable();
}

}  // namespace fd
