#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "platform/engine/Component.h"
#include "store/IBankView.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IBalancePanelView;
class IBuildSettings;
class ISoundManager;
class NotEnoughMoneyPopupSettings;
class ShowWindowSignal;
class SignalOnCancelConstruct;
class WindowOpenedSignal;

// Where the get-more button of a shortage popup leads.
enum class ShortageShop { Nothing, Bank, EnergyShop };

// What sells a missing currency: the bank on one of its tabs, or the energy shop (no argument).
struct ShortageRoute {
    PriceType priceType;
    ShortageShop shop;
    BankTabType bankTab;
};

inline constexpr std::array<ShortageRoute, 6> kShortageRoutes = {{
    {PriceType::Soft, ShortageShop::Bank, BankTabType::Soft},
    {PriceType::Hard, ShortageShop::Bank, BankTabType::Hard},
    {PriceType::Key, ShortageShop::Bank, BankTabType::Offers},
    {PriceType::Brick, ShortageShop::Bank, BankTabType::Hard},
    {WorthData::kWorkersPriceType, ShortageShop::Bank, BankTabType::Hard},
    {PriceType::Energy, ShortageShop::EnergyShop, BankTabType::Default},
}};

// The route of a price type; none for a type nothing sells.
constexpr std::optional<ShortageRoute> ShortageRouteFor(PriceType priceType) {
    for (const ShortageRoute& route : kShortageRoutes) {
        if (route.priceType == priceType) {
            return route;
        }
    }
    return std::nullopt;
}

// Tells the player that a currency is short by an amount and leads to what sells it. Shown with
// NotEnoughMoneyPopupSettings. Its parts, found by name: the labels "HeaderText", "DescriptionText"
// and "ResourceAmount" (the missing amount), the buttons "GetMoreButton" (result Ok) and "Close"
// (result Cancel), and "ProductRoot", where the currency's icon goes.
//
// The get-more button can be pressed when the build enables payments, or for a currency other than
// keys and hard currency. While shown, the balance panel's counter of the currency is raised above
// the popup (when the balance panel is bound). Hiding with Ok opens the currency's route
// (kShortageRoutes); hiding otherwise dispatches SignalOnCancelConstruct, so that a construction
// waiting for the currency is cancelled. Opening plays AppWindow and hiding CloseWindow on the
// SoundFX channel. Main thread only.
class NotEnoughMoneyPopupView : public engine::CloneableComponent<NotEnoughMoneyPopupView, BasePopupView> {
public:
    NotEnoughMoneyPopupView() = default;
    NotEnoughMoneyPopupView(const NotEnoughMoneyPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kHeaderText = "HeaderText";
    static constexpr std::string_view kDescriptionText = "DescriptionText";
    static constexpr std::string_view kResourceAmount = "ResourceAmount";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kGetMoreButton = "GetMoreButton";
    static constexpr std::string_view kClose = "Close";

    void Inject(ioc::Injector& in) override;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;
    ISoundManager* jSoundManager = nullptr;
    // When bound: the HUD's balance panel has no view in the game yet.
    IBalancePanelView* jBalancePanelView = nullptr;

    // The price type of the missing currency.
    PriceType CurrentPriceType = PriceType::None;

    // The buttons the hint tutorial points at; null when the template lacks them.
    ui::Button* GetMoreButton() const;
    ui::Button* Close() const;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show() override;
    void Hide() override;
    void OnGetMoreButtonClick() { OnOkButtonClick(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Runs first in this showing's hide, before the route opens: a subclass drops here the
    // listeners it added when shown.
    virtual void StopListening() {}

private:
    void UpdateTexts();
    void OpenRoute() const;
    void Highlight(bool on);

    std::optional<WorthType> m_highlighted;
    signals::ConnectionGroup m_buttons;
};

// The shortage of hard currency.
class NotEnoughHardPopupView final
    : public engine::CloneableComponent<NotEnoughHardPopupView, NotEnoughMoneyPopupView> {
public:
    NotEnoughHardPopupView() = default;
    NotEnoughHardPopupView(const NotEnoughHardPopupView& other) = default;
};

// A shortage popup with an optional "InfoButton" that opens a tutorial tip above it; the popup
// stays open beneath the tip.
class NotEnoughWithTipPopupView : public NotEnoughMoneyPopupView {
public:
    static constexpr std::string_view kInfoButton = "InfoButton";

    NotEnoughWithTipPopupView() = default;
    NotEnoughWithTipPopupView(const NotEnoughWithTipPopupView& other) : NotEnoughMoneyPopupView(other) {}

    using NotEnoughMoneyPopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void ShowInfoPopup();
    virtual TutorialTipType TipKey() const = 0;

protected:
    void StopListening() override;

private:
    signals::ScopedConnection m_info;
};

// The shortage of keys; its tip is Keys.
class NotEnoughKeysPopupView final
    : public engine::CloneableComponent<NotEnoughKeysPopupView, NotEnoughWithTipPopupView> {
public:
    NotEnoughKeysPopupView() = default;
    NotEnoughKeysPopupView(const NotEnoughKeysPopupView& other) = default;
    TutorialTipType TipKey() const override { return TutorialTipType::Keys; }
};

// The shortage of bricks; its tip is HighwaysBricksCars.
class NotEnoughBricksPopupView final
    : public engine::CloneableComponent<NotEnoughBricksPopupView, NotEnoughWithTipPopupView> {
public:
    NotEnoughBricksPopupView() = default;
    NotEnoughBricksPopupView(const NotEnoughBricksPopupView& other) = default;
    TutorialTipType TipKey() const override { return TutorialTipType::HighwaysBricksCars; }
};

// The shortage of energy. While shown, the energy shop opening from elsewhere closes it with
// Cancel. It stops listening before its own get-more opens the shop, so that get more reports Ok
// once.
class NotEnoughEnergyPopupView final
    : public engine::CloneableComponent<NotEnoughEnergyPopupView, NotEnoughMoneyPopupView> {
public:
    NotEnoughEnergyPopupView() = default;
    NotEnoughEnergyPopupView(const NotEnoughEnergyPopupView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;

    using NotEnoughMoneyPopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;

protected:
    void StopListening() override;

private:
    signals::ScopedConnection m_windowOpened;
};

}  // namespace fd
