#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/WorthType.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IBalancePanelView;
class IHardTutorial;
class ISoundManager;
class OperationNotActualSignal;

// Asks the player to confirm paying a price in one currency, shown with
// PurchaseByPremiumPopupSettings (or FinishProductionPopupSettings, a price in hard currency). The
// count follows the settings' price while shown; a price below 1 closes the popup when it opens,
// and when it drops so later once the hard tutorial is completed. The yes button closes with Ok
// (and stops taking presses); the close and background buttons and the settings' not-actual signal
// close with Cancel. Parts found by name: the label "CountText", the icon's place "ProductRoot",
// the buttons "YesButton", "CloseButton" and "CloseBGButton". While shown, the balance panel's
// counter of the currency is highlighted (when the balance panel is bound). Opening plays AppWindow
// and hiding CloseWindow on the SoundFX channel. Main thread only.
class PurchaseByPremiumPopupView final
    : public engine::CloneableComponent<PurchaseByPremiumPopupView, BasePopupView> {
public:
    static constexpr std::string_view kCountText = "CountText";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kYesButton = "YesButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kCloseBGButton = "CloseBGButton";

    PurchaseByPremiumPopupView() = default;
    PurchaseByPremiumPopupView(const PurchaseByPremiumPopupView& other) : CloneableComponent(other) {}
    ~PurchaseByPremiumPopupView() override { m_priceChanged.Dispose(); }

    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;
    // When bound: without the hard tutorial a price that drops below 1 keeps the popup open.
    IHardTutorial* jHardTutorial = nullptr;
    // When bound: the HUD's balance panel has no view in the game yet.
    IBalancePanelView* jBalancePanelView = nullptr;

    ui::Button* YesButton() const;
    int CurrentPrice() const { return m_currentPrice; }
    WorthType PriceType() const { return m_priceType; }

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;
    void OnConfirmPressed();
    void OnCancelPressed() { OnCancelButtonClick(); }

private:
    void OnChangePrice(int price);
    void Highlight(bool on);
    void ForgetNotActual();

    int m_currentPrice = 0;
    WorthType m_priceType = WorthType::Hard;
    std::optional<WorthType> m_highlighted;
    rx::Disposable m_priceChanged;
    std::shared_ptr<OperationNotActualSignal> m_notActual;
    signals::ScopedConnection m_notActualConnection;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
