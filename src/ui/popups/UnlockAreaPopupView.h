#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "ui/framework/UIPanelView.h"

namespace fd::ui {
class Button;
class Label;
}  // namespace fd::ui

namespace fd {

class ItemContainer;
class OnHudBottomPanelIsVisibleSignal;
class UnlockAreaPanelItem;

// The price of a locked area, as a panel: the coin cost, one UnlockAreaPanelItem per required
// product and a buy button. Its mediator fills it and handles the button. The HUD's bottom panel
// hides while it is shown. Its parts, found by name: "Container" (an ItemContainer), "ItemTemplate"
// (the item the list's items are copies of; kept switched off), the label "CostText" and
// "BuyButton".
class UnlockAreaPopupView final : public engine::CloneableComponent<UnlockAreaPopupView, UIPanelView> {
public:
    UnlockAreaPopupView() = default;
    UnlockAreaPopupView(const UnlockAreaPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kCostText = "CostText";
    static constexpr std::string_view kBuyButton = "BuyButton";

    void Inject(ioc::Injector& in) override;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;

    ItemContainer* Container() const;
    UnlockAreaPanelItem* ItemTemplate() const;
    ui::Label* CostText() const;
    ui::Button* BuyButton() const;

    void Show() override;
    void Hide() override;
};

}  // namespace fd
