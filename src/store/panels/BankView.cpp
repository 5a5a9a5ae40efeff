/*
 * Builds the bank panel's template in code and, at run time, fills its three sections with copies
 * of one hidden card. Parts are looked up by name at each call and not kept as pointers, so the
 * names used while building must match those searched for later. Initialize empties the sections
 * and connects the close button; after that the caller adds cards, sets their texts and calls
 * LayOut, since AddCard leaves the section's width as it was. RemoveCard and Clear lay out the
 * sections they change themselves.
 */
#include "store/panels/BankView.h"

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"

namespace fd {

namespace {

// BuildCard makes one label for each name here and AddCard blanks the same ones, so a name added
// to this list is handled in both places.
constexpr std::string_view kLabels[] = {"Title", "Amount", "Bonus", "Price", "Discount", "OldPrice", "Timer"};

engine::GameObject& BankLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {260.0F, 36.0F});
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

void BuildCard(engine::GameObject& card) {
    auto& background = card.AddComponent<ui::Image>();
    background.SetColor(ui_colors::kToggle);
    background.SetRaycastTarget(false);
    // The seven labels stand 40 apart, from 150 for Title down to 150 - 6 * 40 = -90 for Timer,
    // which leaves room for the buy button at -140. An eighth would land at -130, on the button.
    float y = 150.0F;
    for (const std::string_view label : kLabels) {
        BankLabel(card, label, {0.0F, y});
        y -= 40.0F;
    }
    engine::GameObject& buy = PanelButton(card, BankView::kBuyButton, {0.0F, -140.0F}, {220.0F, 60.0F});
    BankLabel(buy, "Label", {0.0F, 0.0F});
}

}  // namespace

void BuildBankPanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    panel.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    panel.SetSizeDelta({0.0F, 0.0F});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<engine::Animator>();
    root.AddComponent<BankView>();
    PanelButton(root, BankView::kCloseButton, {440.0F, 800.0F}, {100.0F, 100.0F});
    engine::GameObject& sections = PanelRect(root, BankView::kSections, {0.0F, 0.0F}, {1000.0F, 1400.0F});
    sections.AddComponent<ui::VerticalLayoutGroup>().SetSpacing(BankView::kSpacing);
    for (const std::string_view name : {BankView::kOffers, BankView::kPacks, BankView::kSoft}) {
        engine::GameObject& section = PanelRect(sections, name, {0.0F, 0.0F}, {0.0F, BankView::kCardHeight});
        section.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(BankView::kSpacing);
    }
    // The template hangs under the root and not under a section, so Clear, CardCount and LayOut
    // never meet it.
    engine::GameObject& card =
        PanelRect(root, BankView::kCardTemplate, {0.0F, 0.0F}, {BankView::kCardWidth, BankView::kCardHeight});
    BuildCard(card);
    card.SetActive(false);
}

engine::GameObject* BankView::Child(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

engine::GameObject* BankView::Section(std::string_view name) const {
    engine::GameObject* sections = Child(kSections);
    return sections != nullptr ? sections->FindChild(name) : nullptr;
}

void BankView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    if (engine::GameObject* original = Child(kCardTemplate)) {
        original->SetActive(false);
    }
    Clear();
    // Dropped before the lookup, so that a panel without a close button keeps no connection from
    // an earlier Initialize.
    m_close = signals::ScopedConnection();
    if (engine::GameObject* close = Child(kCloseButton)) {
        if (auto* button = close->GetComponent<ui::Button>()) {
            m_close = button->OnClick().AddListener([this] { Hide(); });
        }
    }
}

engine::GameObject* BankView::AddCard(std::string_view section, const std::string& name) {
    engine::GameObject* original = Child(kCardTemplate);
    engine::GameObject* container = Section(section);
    if (original == nullptr || container == nullptr) {
        return nullptr;
    }
    engine::GameObject* card = engine::Instantiate(*original, container);
    card->SetName(name);
    card->SetActive(true);
    // Blank text hides a label, so whatever the caller does not set afterwards stays out of sight.
    for (const std::string_view label : kLabels) {
        SetText(*card, label, {});
    }
    return card;
}

void BankView::SetText(engine::GameObject& card, std::string_view child, std::string_view text) {
    engine::GameObject* label = ui::FindDescendant(card, child);
    if (label == nullptr) {
        return;
    }
    if (auto* component = label->GetComponent<ui::TextLabel>()) {
        component->SetText(text);
    }
    label->SetActive(!text.empty());
}

std::string BankView::Text(engine::GameObject& card, std::string_view child) {
    engine::GameObject* label = ui::FindDescendant(card, child);
    auto* component = label != nullptr ? label->GetComponent<ui::TextLabel>() : nullptr;
    // A hidden label reads as empty, which matches SetText hiding the label on empty text.
    return component != nullptr && label->ActiveSelf() ? std::string(component->Text()) : std::string();
}

ui::Button* BankView::BuyButton(engine::GameObject& card) {
    engine::GameObject* buy = ui::FindDescendant(card, kBuyButton);
    return buy != nullptr ? buy->GetComponent<ui::Button>() : nullptr;
}

void BankView::RemoveCard(engine::GameObject& card) {
    engine::GameObject* section = card.Parent();
    // Switched off before the layout because CardCount counts active children: when one of three
    // cards goes, the width becomes 2 * 320 = 640 even if the destroyed object is still among the
    // children.
    card.SetActive(false);
    engine::Destroy(&card);
    for (const std::string_view name : {kOffers, kPacks, kSoft}) {
        if (Section(name) == section) {
            LayOut(name);
        }
    }
}

void BankView::Clear() {
    for (const std::string_view name : {kOffers, kPacks, kSoft}) {
        engine::GameObject* section = Section(name);
        if (section == nullptr) {
            continue;
        }
        // Walks from the end, so the indexes still to visit stay valid whether or not Destroy
        // takes the child out at once. Reading index - 1 lets the unsigned counter stop at zero
        // without wrapping.
        for (std::size_t index = section->ChildCount(); index > 0; --index) {
            engine::GameObject& card = section->GetChild(index - 1);
            card.SetActive(false);
            engine::Destroy(&card);
        }
        LayOut(name);
    }
}

// Only the order among the siblings changes: with Offers, Packs, Soft, putting Packs first gives
// Packs, Offers, Soft. Lookups go by name and are not affected.
void BankView::PutFirst(std::string_view section) {
    if (engine::GameObject* found = Section(section)) {
        found->SetSiblingIndex(0);
    }
}

void BankView::PutLast(std::string_view section) {
    engine::GameObject* sections = Child(kSections);
    if (engine::GameObject* found = Section(section); found != nullptr && sections != nullptr) {
        found->SetSiblingIndex(sections->ChildCount());
    }
}

int BankView::CardCount(std::string_view section) const {
    engine::GameObject* found = Section(section);
    if (found == nullptr) {
        return 0;
    }
    int count = 0;
    for (std::size_t index = 0; index < found->ChildCount(); ++index) {
        count += found->GetChild(index).ActiveSelf() ? 1 : 0;
    }
    return count;
}

void BankView::LayOut(std::string_view section) {
    engine::GameObject* found = Section(section);
    if (found == nullptr) {
        return;
    }
    if (auto* rect = found->GetComponent<ui::RectTransform>()) {
        // Three active cards give 3 * (300 + 20) = 960 by 360, one spacing more than the cards and
        // the gaps between them take. An empty section gets width 0.
        rect->SetSizeDelta({static_cast<float>(CardCount(section)) * (kCardWidth + kSpacing), kCardHeight});
    }
}

}  // namespace fd
