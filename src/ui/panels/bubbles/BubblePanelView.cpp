/*
 * Gives the bubble panel's mediator access to the widgets and keeps the close button, claim text,
 * countdown and reward icons up to date. Widgets are looked up by path on every call and not
 * cached, and a missing object or component gives null or an empty string, or makes the setter do
 * nothing. Showing connects the close button and hiding disconnects it. Reward icons are copies of
 * one template item, numbered in the order they are made.
 */
#include "ui/panels/bubbles/BubblePanelView.h"

#include <cmath>
#include <cstdio>

#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void BubblePanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jTranslationTable);
}

// The const_cast lets const accessors hand out objects that callers can change; the lookup itself
// changes nothing.
engine::GameObject* BubblePanelView::Child(std::string_view path) const {
    return ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), path);
}

ui::Button* BubblePanelView::ButtonAt(std::string_view path) const {
    engine::GameObject* object = Child(path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Button* BubblePanelView::Claim() const {
    return ButtonAt(kClaimButton);
}
ui::Button* BubblePanelView::Buy() const {
    return ButtonAt(kBuyButton);
}
ui::Button* BubblePanelView::Close() const {
    return ButtonAt(kCloseButton);
}
ui::Button* BubblePanelView::GoTo() const {
    return ButtonAt(kGoToButton);
}

ui::Image* BubblePanelView::BuyIconImage() const {
    engine::GameObject* object = Child(kBuyIcon);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

ui::Label* BubblePanelView::BuyIconPriceText() const {
    engine::GameObject* object = Child(kBuyPrice);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::Image* BubblePanelView::CounterFolder() const {
    engine::GameObject* object = Child(kCounterFolder);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

engine::GameObject* BubblePanelView::TimeCounterGroup() const {
    return Child(kTimeCounter);
}

std::string BubblePanelView::TimeCounterText() const {
    engine::GameObject* object = Child(kTimeCounterText);
    const ui::Label* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

std::string BubblePanelView::ClaimText() const {
    engine::GameObject* object = Child(kClaimText);
    const ui::Label* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

// The translation table must be injected before this runs, as it is dereferenced for the claim
// text. The old close connection is dropped first, so showing twice does not leave two listeners.
// The text is set on each showing and so follows the table's current content.
void BubblePanelView::Show() {
    UIPanelView::Show();
    m_close.Disconnect();
    if (ui::Button* close = Close()) {
        m_close = close->OnClick().AddListener([this] { OnCloseButtonClick(); });
    }
    if (engine::GameObject* object = Child(kClaimText)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(LocalizationUtils::LocalizeL2(*jTranslationTable, kClaimKey));
        }
    }
}

// After a click on the close button this runs inside that button's own listener, so the connection
// is dropped while its callback is still running.
void BubblePanelView::Hide() {
    UIPanelView::Hide();
    m_close.Disconnect();
}

void BubblePanelView::OnCloseButtonClick() {
    Hide();
}

// Formats as hours, minutes and seconds, cutting off fractions: 3725.9 gives 1 hour, 125.9 / 60 =
// 2 minutes and 5 seconds, so "01:02:05". Negative input counts as zero. Two digits are a minimum,
// so 360000 seconds gives "100:00:00".
std::string BubblePanelView::FormatTimeCounter(float seconds) {
    const double value = std::max(0.0, static_cast<double>(seconds));
    const auto hours = static_cast<long long>(value / 3600.0);
    const auto minutes = static_cast<long long>(std::fmod(value, 3600.0) / 60.0);
    const auto rest = static_cast<long long>(std::fmod(value, 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, rest);
    return text;
}

void BubblePanelView::SetTimeCounter(float seconds) {
    if (engine::GameObject* object = Child(kTimeCounterText)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(FormatTimeCounter(seconds));
        }
    }
}

void BubblePanelView::EnableTimeCounter(bool enabled) {
    if (engine::GameObject* group = TimeCounterGroup()) {
        group->SetActive(enabled);
    }
}

void BubblePanelView::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

// Changes an icon made earlier by CreateRewardItem. The index counts from zero in order of
// creation, and one at or past the number created is ignored.
void BubblePanelView::SetImage(std::size_t index, const ui::Sprite& sprite) {
    engine::GameObject* items = Child(kRewardItems);
    if (items == nullptr || index >= m_rewardItems) {
        return;
    }
    // The template is the first child; the icons made from it follow.
    if (engine::GameObject* icon = ui::FindDescendant(*items, "RewardItem" + std::to_string(index))) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            image->SetSprite(sprite);
        }
    }
}

// Adds one icon under the reward group. The first is named "RewardItem0", the next "RewardItem1",
// and SetImage finds them by these names.
void BubblePanelView::CreateRewardItem(const ui::Sprite& sprite) {
    engine::GameObject* items = Child(kRewardItems);
    engine::GameObject* original = Child(kRewardItem);
    if (items == nullptr || original == nullptr) {
        return;
    }
    engine::GameObject* icon = engine::Instantiate(*original, items);
    if (icon == nullptr) {
        return;
    }
    icon->SetName("RewardItem" + std::to_string(m_rewardItems));
    // The panel's template item is built inactive, so the copy has to be switched on to be seen.
    icon->SetActive(true);
    if (auto* image = icon->GetComponent<ui::Image>()) {
        image->SetSprite(sprite);
    }
    // Counted only once the copy exists, so a failed attempt leaves no gap in the numbering.
    ++m_rewardItems;
}

}  // namespace fd
