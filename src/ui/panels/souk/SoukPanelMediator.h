#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/souk/SoukPanelView.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class BalancePanelModel;
class IBazaarService;
class IPlayerResources;
class ISoundManager;
class ITimer;
class ITimerManager;
class OnHudBottomPanelIsVisibleSignal;
class SignalOnBeginTouch;

// Fills the souk panel from the bazaar service and turns its rows' presses into the service's
// operations after checking the player's means (keys, hard currency, the price, the warehouse's
// room) and asking for confirmation where a slot is unlocked. A row or chest is marked bought only
// when the service accepted the purchase; every answer or failure drops the loading overlay. The
// panel is redrawn whole from the service's offers at each change. Main thread only.
class SoukPanelMediator final : public UIMediator<SoukPanelView, ISoukPanelView> {
public:
    static constexpr std::string_view kFreeLabel = "FREE_LABEL";
    static constexpr std::string_view kUnlockPreviousSlot = "UICommon/UNLOCK_PREVIOUS_SLOT";

    SoukPanelMediator();
    ~SoukPanelMediator() override;

    void Inject(ioc::Injector& in) override;

    IBazaarService* jBazaarService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    ITimerManager* jTimerManager = nullptr;
    ISoundManager* jSoundManager = nullptr;
    SignalOnBeginTouch* jSignalOnBeginTouch = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // Its stand-in balance view is the panel's own while the panel is shown.
    BalancePanelModel* jBalancePanelModel = nullptr;

    // The redraw from the service's offers (also after each top purchase, unlock and chest).
    void OnBazaarCreated();
    const std::shared_ptr<ITimer>& OfferTimer() const { return m_offerTickTimer; }

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    SoukPanelView* ShownView() const { return ViewVisible() ? View() : nullptr; }
    std::string Text(std::string_view key) const;
    void SetOverlay(bool active);
    void RestartOfferTimer();
    void CancelOfferTimer();
    void OnOffersEnded();

    void OnBuyTopProduct(SoukTopTradeItemView* row);
    void OnUnlockTopSlot(SoukTopTradeItemView* row);
    void OnUnlockBottomSlot(SoukBottomTradeItemView* row);
    void OnBuyBottomProduct(SoukBottomTradeItemView* row);
    void OnBuyChest(BazaarChestView* chest);
    void OnShuffle();
    // The result callback of the top line and the chests: redraw when applied, else drop the
    // overlay.
    std::function<void(bool)> RedrawOrDropOverlay();
    // Whether the row is the first locked one of its line; otherwise the tooltip says so.
    bool IsFirstLocked(int slotId, std::size_t offered, engine::GameObject* anchor);
    bool HasHardCurrencyFor(int price);

    std::shared_ptr<ITimer> m_offerTickTimer;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_timerListeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
