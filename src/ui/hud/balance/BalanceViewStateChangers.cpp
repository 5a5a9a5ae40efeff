/*
 * Turns plain numbers and states into what the balance strip's elements show. UpdateHappinessState
 * only stores the chosen mood for a reader of ActualState, while UpdateWarehouseState and
 * SetNewValue write straight to images and labels. The counter's label is looked up by name on
 * first use and kept in m_text, which OnDisable reads without searching.
 */
#include "ui/hud/balance/BalanceViewStateChangers.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void HappinessViewStateChanger::UpdateHappinessState(int value) {
    int count = 0;
    for (const HappinessStateModel& state : _happinessStates) {
        // An equal minimum does not count: with minimums 0, 40 and 70, value 40 gives mood 1 and
        // value 50 gives mood 2. The early stop relies on entries sorted by rising minimum.
        if (state._minPercent >= value) {
            break;
        }
        ++count;
    }
    const int number = count < 1 ? 1 : count;
    for (const HappinessStateModel& state : _happinessStates) {
        // Compares the enum's numeric value, not the entry's place in the list.
        if (static_cast<int>(state._happinessState) == number) {
            _actualState = state._happinessState;
            return;
        }
    }
}

void WarehouseViewStateChanger::UpdateWarehouseState(WarehouseState newState) {
    for (const WarehouseStateModel& state : _warehouseStates) {
        if (state._warehouseState != newState) {
            continue;
        }
        if (engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kStateIcon)) {
            if (auto* image = icon->GetComponent<ui::Image>()) {
                image->SetSprite(state._warehouseStateIcon);
            }
        }
        // Stops even if the icon object or its image was not found, so later duplicates are
        // ignored.
        return;
    }
}

ui::Label* BalancePanelCounter::CounterText() const {
    // A failed lookup is not remembered; the next call searches again.
    if (m_text.Get() == nullptr) {
        engine::GameObject* text = ui::FindDescendant(GetGameObject(), kText);
        m_text = engine::ObjectRef<ui::Label>(text != nullptr ? text->GetComponent<ui::Label>() : nullptr);
    }
    return m_text.Get();
}

std::string BalancePanelCounter::Text() const {
    const ui::Label* label = CounterText();
    return label != nullptr ? label->Text() : std::string();
}

void BalancePanelCounter::SetNewValue(int newValue, bool comparative) {
    ui::Label* label = CounterText();
    auto* background = GetGameObject().GetComponent<ui::Image>();
    const engine::Color* text = &neutralTextColor;
    const engine::Color* back = &neutralBackgroundColor;
    std::string shown = std::to_string(newValue);
    if (comparative && newValue < 0) {
        text = &negativeTextColor;
        back = &negativeBackgroundColor;
    } else if (comparative) {
        // Zero lands here too and shows "+0"; negative numbers already carry their minus sign.
        shown = "+" + shown;
        text = &positiveTextColor;
        back = &positiveBackgroundColor;
    }
    if (label != nullptr) {
        label->SetText(shown);
        label->SetColor(*text);
    }
    if (background != nullptr) {
        background->SetColor(*back);
    }
}

void BalancePanelCounter::OnDisable() {
    // Only a label already found: the object may be on its way out with its children.
    if (ui::Label* label = m_text.Get()) {
        label->SetText("");
    }
}

}  // namespace fd
