/*
 * Shows how much of a currency is missing and, on hiding, either opens the shop that sells it or
 * signals a cancelled construction. Initialize derives the price type, the texts, the button state
 * and the highlighted counter from the settings. Hide acts on the popup's result in a fixed order:
 * listeners off, route or cancel signal, sound, highlight off, base hide. Subclasses hook in
 * through the Show overload with a callback and through StopListening.
 */
#include "ui/popups/NotEnoughMoneyPopupView.h"

#include <any>
#include <string>
#include <typeinfo>

#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "store/IEnergyShopPanelView.h"
#include "ui/hud/IBalancePanelView.h"
#include "ui/popups/PopupParts.h"

namespace fd {

void NotEnoughMoneyPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jShowWindowSignal)(jBuildSettings)(jSignalOnCancelConstruct);
    in(jSoundManager);
    in(jBalancePanelView);
}

ui::Button* NotEnoughMoneyPopupView::GetMoreButton() const {
    return popup_parts::PartAt<ui::Button>(GetGameObject(), kGetMoreButton);
}

ui::Button* NotEnoughMoneyPopupView::Close() const {
    return popup_parts::PartAt<ui::Button>(GetGameObject(), kClose);
}

void NotEnoughMoneyPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
    // Null settings or settings of another type fall back to a default WorthData, whose amount and
    // price type then fill the popup.
    const auto* shortage = dynamic_cast<const NotEnoughMoneyPopupSettings*>(settings.get());
    const WorthData missing = shortage != nullptr ? shortage->Missing : WorthData();
    CurrentPriceType = missing.GetPriceType();
    popup_parts::SetTextAt(GetGameObject(), kResourceAmount, std::to_string(missing.Amount));
    UpdateTexts();
    if (ui::Button* getMore = GetMoreButton()) {
        // Without payments, a shortage of Hard gives paid = true and a disabled button, while Soft
        // gives paid = false and stays pressable.
        const bool paid = CurrentPriceType == PriceType::Key || CurrentPriceType == PriceType::Hard;
        getMore->SetInteractable(jBuildSettings->EnablePayments() || !paid);
    }
    // The worth's own type: workers have no worth type of their own price type.
    Highlight(false);
    // The old type has to be switched off before it is overwritten: Highlight knows only the
    // stored one, so a second Initialize would otherwise leave the earlier counter raised.
    m_highlighted = missing.Type;
    Highlight(true);
}

void NotEnoughMoneyPopupView::Show() {
    // Takes the overload with a callback, which subclasses override, so their listeners are
    // connected on this path too.
    Show(nullptr);
    UpdateTexts();
}

void NotEnoughMoneyPopupView::UpdateTexts() {
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kDescriptionText,
                           LocalizationUtils::GetNotEnoughtMoneyText(*jTranslationTable, CurrentPriceType));
    popup_parts::SetTextAt(
        root, kHeaderText,
        LocalizationUtils::GetNotEnoughtMoneyHeaderText(*jTranslationTable, CurrentPriceType));
}

void NotEnoughMoneyPopupView::Highlight(bool on) {
    if (!m_highlighted.has_value()) {
        return;
    }
    jBalancePanelView->SetPanelElementHighlite(*m_highlighted, on);
    // Forgetting the type makes a repeated switch-off a no-op.
    if (!on) {
        m_highlighted.reset();
    }
}

void NotEnoughMoneyPopupView::Hide() {
    // A refused hide stops here, so neither the route nor the cancel signal nor the sound is
    // repeated.
    if (!BeginHide()) {
        return;
    }
    // Has to come before the result is read and the route opens: a listener still connected could
    // answer the opening shop by changing CurrentPopupResult and calling Hide again.
    StopListening();
    if (CurrentPopupResult == PopupResult::Ok) {
        OpenRoute();
    } else {
        jSignalOnCancelConstruct->Dispatch();
    }
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    Highlight(false);
    FinishHide();
}

void NotEnoughMoneyPopupView::OpenRoute() const {
    // Brick, for example, finds the Bank entry with the Hard tab. A type without an entry only
    // logs a warning, and Hide goes on as usual.
    const std::optional<ShortageRoute> route = ShortageRouteFor(CurrentPriceType);
    if (!route.has_value()) {
        FD_LOG_WARNING(LoggingChannel::Ui, "Nothing sells the price type " +
                                               std::to_string(static_cast<int>(CurrentPriceType)) +
                                               "; get more opens no shop.");
        return;
    }
    switch (route->shop) {
        case ShortageShop::Bank:
            // The tab travels inside std::any, so a receiver has to cast to exactly BankTabType to
            // read it.
            jShowWindowSignal->Dispatch(typeid(IBankView), std::any(route->bankTab));
            break;
        case ShortageShop::EnergyShop:
            jShowWindowSignal->Dispatch(typeid(IEnergyShopPanelView), std::any());
            break;
        case ShortageShop::Nothing: break;
    }
}

void NotEnoughMoneyPopupView::OnEnable() {
    BasePopupView::OnEnable();
    m_buttons.DisconnectAll();
    if (ui::Button* button = GetMoreButton()) {
        m_buttons += button->OnClick().AddListener([this]() { OnGetMoreButtonClick(); });
    }
    if (ui::Button* button = Close()) {
        m_buttons += button->OnClick().AddListener([this]() { OnCancelButtonClick(); });
    }
}

void NotEnoughMoneyPopupView::OnDisable() {
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

// --- the popups with a tip ---------------------------------------------------------------------

void NotEnoughWithTipPopupView::Show(IPopupManager::PopupResultCallback callback) {
    // Dropped before the lookup, so a popup without the info button does not keep an earlier
    // connection.
    m_info.Disconnect();
    if (ui::Button* info = popup_parts::PartAt<ui::Button>(GetGameObject(), kInfoButton)) {
        m_info = info->OnClick().AddListener([this]() { ShowInfoPopup(); });
    }
    NotEnoughMoneyPopupView::Show(std::move(callback));
}

void NotEnoughWithTipPopupView::ShowInfoPopup() {
    if (jPopupManager != nullptr) {
        jPopupManager->ShowForResult(std::make_shared<TutorialTipsPopupSettings>(TipKey()), nullptr);
    }
}

void NotEnoughWithTipPopupView::StopListening() {
    m_info.Disconnect();
}

// --- the energy popup --------------------------------------------------------------------------

void NotEnoughEnergyPopupView::Inject(ioc::Injector& in) {
    NotEnoughMoneyPopupView::Inject(in);
    in(jWindowOpenedSignal);
}

void NotEnoughEnergyPopupView::Show(IPopupManager::PopupResultCallback callback) {
    NotEnoughMoneyPopupView::Show(std::move(callback));
    // Connected after the base Show has returned, so a window signal raised during that call does
    // not reach this new listener.
    m_windowOpened = jWindowOpenedSignal->AddListener([this](std::type_index type) {
        if (type == std::type_index(typeid(IEnergyShopPanelView))) {
            // A result other than Ok makes Hide skip OpenRoute; with Ok it would ask for the
            // energy shop that has just opened.
            CurrentPopupResult = PopupResult::Cancel;
            Hide();
        }
    });
}

void NotEnoughEnergyPopupView::StopListening() {
    m_windowOpened.Disconnect();
}

}  // namespace fd
