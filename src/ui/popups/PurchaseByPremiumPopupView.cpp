/*
 * Runs a purchase confirmation whose price can change while it is open. Initialize reads the
 * settings, subscribes to the price and highlights the currency; Show connects the buttons; Hide
 * undoes all of it. Since an instance may be initialised again for another purchase, Initialize
 * and Show also clear what an earlier use left behind before connecting anew.
 */
#include "ui/popups/PurchaseByPremiumPopupView.h"

#include <string>
#include <utility>

#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/hud/IBalancePanelView.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/PopupParts.h"

namespace fd {

void PurchaseByPremiumPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jSoundManager);
    in(jBalancePanelView).IfBound(jHardTutorial);
}

ui::Button* PurchaseByPremiumPopupView::YesButton() const {
    return popup_parts::PartAt<ui::Button>(GetGameObject(), kYesButton);
}

void PurchaseByPremiumPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    m_priceChanged.Dispose();
    ForgetNotActual();
    if (const auto* premium = dynamic_cast<const PurchaseByPremiumPopupSettings*>(settings.get())) {
        m_priceType = premium->PriceType;
        m_currentPrice = premium->Price.Value();
        // Reports the current price at once, then every change.
        m_priceChanged = premium->Price.AsObservable().Subscribe([this](int price) { OnChangePrice(price); });
        m_notActual = premium->OnOperationNotActualSignal;
    } else if (const auto* finish = dynamic_cast<const FinishProductionPopupSettings*>(settings.get())) {
        m_priceType = WorthType::Hard;
        m_currentPrice = finish->Price;
    } else {
        // Settings of any other type give a price of 0, and Show then closes the popup straight
        // away.
        m_priceType = WorthType::Hard;
        m_currentPrice = 0;
    }
    popup_parts::SetTextAt(GetGameObject(), kCountText, std::to_string(m_currentPrice));
    // Switches off the currency of an earlier use first; once m_highlighted is overwritten, that
    // counter could no longer be found.
    Highlight(false);
    m_highlighted = m_priceType;
    Highlight(true);
    if (m_notActual != nullptr) {
        m_notActualConnection = m_notActual->AddOnce([this] { OnCancelButtonClick(); });
    }
}

void PurchaseByPremiumPopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    // Without this a reused view would answer one press several times. The yes button is enabled
    // again below because OnConfirmPressed disabled it.
    m_buttons.DisconnectAll();
    if (ui::Button* yes = YesButton()) {
        yes->SetInteractable(true);
        m_buttons += yes->OnClick().AddListener([this] { OnConfirmPressed(); });
    }
    for (const std::string_view name : {kCloseButton, kCloseBGButton}) {
        if (ui::Button* close = popup_parts::PartAt<ui::Button>(GetGameObject(), name)) {
            m_buttons += close->OnClick().AddListener([this] { OnCancelPressed(); });
        }
    }
    jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    if (m_currentPrice < 1) {
        Hide();
    }
}

void PurchaseByPremiumPopupView::OnChangePrice(int price) {
    m_currentPrice = price;
    popup_parts::SetTextAt(GetGameObject(), kCountText, std::to_string(price));
    // Stricter than the check in Show: a drop from 5 to 0 closes the popup only when the tutorial
    // service is there and reports completion.
    if (price < 1 && jHardTutorial != nullptr && jHardTutorial->IsTutorialCompleted() && !IsHiding) {
        Hide();
    }
}

void PurchaseByPremiumPopupView::OnConfirmPressed() {
    if (ui::Button* yes = YesButton()) {
        yes->SetInteractable(false);
    }
    OnOkButtonClick();
}

void PurchaseByPremiumPopupView::ForgetNotActual() {
    // Disconnects before releasing the shared signal, which this view may be the last to own.
    m_notActualConnection.Disconnect();
    m_notActual.reset();
}

void PurchaseByPremiumPopupView::Highlight(bool on) {
    if (!m_highlighted.has_value()) {
        return;
    }
    jBalancePanelView->SetPanelElementHighlite(*m_highlighted, on);
    if (!on) {
        // Forgetting the currency makes a second switch-off do nothing.
        m_highlighted.reset();
    }
}

void PurchaseByPremiumPopupView::Hide() {
    // A refused hide leaves the connections and highlight alone and plays no sound.
    if (!BeginHide()) {
        return;
    }
    m_priceChanged.Dispose();
    ForgetNotActual();
    m_buttons.DisconnectAll();
    jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    Highlight(false);
    FinishHide();
}

}  // namespace fd
