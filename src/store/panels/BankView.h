#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/Component.h"
#include "store/IBankView.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}

namespace fd {

// The bank: three sections of cards ("Offers", "Packs", "Soft", under "Sections", the opened one
// first) made from "CardTemplate", and the close button. A card is named after its product
// ("Offer201", "Pack101", "Bundle1") and shows "Title", "Amount", "Bonus", "Price", "Discount",
// "OldPrice" and "Timer" (empty ones hidden) above its "BuyButton". A section is as wide as its
// cards with their spacing. Main thread only.
class BankView final : public engine::CloneableComponent<BankView, UIPanelView>, public IBankView {
public:
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kSections = "Sections";
    static constexpr std::string_view kOffers = "Offers";
    static constexpr std::string_view kPacks = "Packs";
    static constexpr std::string_view kSoft = "Soft";
    static constexpr std::string_view kCardTemplate = "CardTemplate";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr float kCardWidth = 300.0F;
    static constexpr float kCardHeight = 360.0F;
    static constexpr float kSpacing = 20.0F;

    BankView() = default;
    BankView(const BankView& other) : CloneableComponent(other), IBankView() {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IBankView); }
    void Initialize(const std::any& param) override;

    // A new card in `section`, named `name`; null when the template or the section is missing.
    engine::GameObject* AddCard(std::string_view section, const std::string& name);
    // Sets a card's text; an empty text hides its label.
    static void SetText(engine::GameObject& card, std::string_view child, std::string_view text);
    static std::string Text(engine::GameObject& card, std::string_view child);
    static ui::Button* BuyButton(engine::GameObject& card);
    // Takes the card out of its section now, and its section's width with it.
    void RemoveCard(engine::GameObject& card);
    // The cards of every section go; the sections empty.
    void Clear();
    // Puts `section` first among the sections.
    void PutFirst(std::string_view section);
    void PutLast(std::string_view section);
    // n × (card width + spacing) for n active cards.
    void LayOut(std::string_view section);
    engine::GameObject* Section(std::string_view name) const;
    int CardCount(std::string_view section) const;

private:
    engine::GameObject* Child(std::string_view path) const;

    signals::ScopedConnection m_close;
};

// Builds the bank's template.
void BuildBankPanel(engine::GameObject& root);

}  // namespace fd
