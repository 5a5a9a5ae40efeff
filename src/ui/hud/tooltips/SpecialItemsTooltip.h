#pragma once

#include <string_view>

#include "platform/signals/Signal.h"
#include "ui/hud/tooltips/TooltipView.h"
#include "vocabulary/Price.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IPlayerProfile;
class ISoundManager;
class BuyResoursesActionSignal;

// The product tooltip with buttons: the product's name and source, the hard-currency buy-out of
// the amount the requester lacks (shown while the stock is below it), the buy for bricks (shown
// as lanterns, while the request names a bricks cost) and the go-to toward the product's source
// (shown when the product service can go there, not interactable when it shows a source it cannot
// open, hidden otherwise and for building type 140). It stands beside the item it points at, on
// the side of the screen's centre, with the arrow toward the item. A press on the overlay behind
// it hides it.
//
// Its parts, found by name: the labels "Title", "Description", "BuyButton/HardCost",
// "BuyForLanternsButton/LanternCost" and "GoToButton/Title", the buttons "BuyButton", "GoToButton" and
// (optional) "BuyForLanternsButton" and "DropItemButton", the arrows "LeftCorner" and "RightCorner" and the
// full-screen button "Overlay". The request's DataSpecialItemsTooltip action receives the tooltip once it is
// filled. Main thread only.
class SpecialItemsTooltip final : public engine::CloneableComponent<SpecialItemsTooltip, TooltipView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kHardCost = "BuyButton/HardCost";
    static constexpr std::string_view kLanternCost = "BuyForLanternsButton/LanternCost";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kGoToButton = "GoToButton";
    static constexpr std::string_view kGoToButtonTitle = "GoToButton/Title";
    static constexpr std::string_view kBuyForLanternsButton = "BuyForLanternsButton";
    static constexpr std::string_view kDropItemButton = "DropItemButton";
    static constexpr std::string_view kLeftCorner = "LeftCorner";
    static constexpr std::string_view kRightCorner = "RightCorner";
    static constexpr std::string_view kOverlay = "Overlay";
    // The building type whose source never gets a go-to.
    static constexpr int kNoGoToBuilding = 140;

    SpecialItemsTooltip() = default;
    SpecialItemsTooltip(const SpecialItemsTooltip& other) : CloneableComponent(other) {}
    ~SpecialItemsTooltip() override;

    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductService* jProductService = nullptr;
    BuyResoursesActionSignal* jBuyResoursesActionSignal = nullptr;
    IUIManager* jUiManager = nullptr;
    // When bound: the tooltip's sounds.
    ISoundManager* jSoundManager = nullptr;

    ui::Button* GoToButton() const;
    ui::Button* BuyButton() const;
    ui::Button* BuyForLanternsButton() const;
    ui::Button* DropItemButton() const;
    ui::Button* OverlayHideTrigger() const;
    // The price of the buy-out of the shown request.
    const Price& CurrentPrice() const { return m_price; }

    void OnBuyButtonClick();
    void OnBuyForLanternsClick();
    void OnGoToButtonClick();

protected:
    void OnDestroy() override;
    void OnShow(const TooltipData& data) override;
    void OnHide() override;

private:
    void ConnectButtons();
    void SetTooltipPosition(const TooltipData& data);
    void SetText(std::string_view path, const std::string& text) const;
    void SetActive(std::string_view path, bool active) const;

    Price m_price;
    int m_playerProductAmount = 0;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
