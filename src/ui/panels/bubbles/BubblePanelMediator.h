#pragma once

#include <any>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/bubbles/BubblePanelView.h"

namespace fd::ioc {
class Context;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class BankContext;
class BubbleView;
class IBankProduct;
class IBubbleService;
class IIconProvider;
class IPlayerProfile;
class ITimer;
class ITimerManager;
class OffersPurchaseProvider;
class OnHudBottomPanelIsVisibleSignal;
class SignalRefreshBubbleData;

// The mediator of the gift bubble panel, opened with the tapped BubbleView*. A bubble for sale
// shows its price (soft or hard currency with its icon, or its store offer's price) and the time
// left of its own lifetime, counted down each server second; the panel closes when it runs out.
// Buy pays the price once an opening (a second click meanwhile does nothing), makes the bubble a
// gift and places its first gift; an offer goes to the offers' purchase provider instead and the
// panel stays open. A free bubble shows the claim button, which places the next gift (the panel
// closes once none is left; a bubble without gifts is taken off). While the panel is open the
// HUD's bottom panel is hidden. Main thread only.
class BubblePanelMediator final : public UIMediator<BubblePanelView, IBubblePanelView> {
public:
    BubblePanelMediator();
    ~BubblePanelMediator() override;

    void Inject(ioc::Injector& in) override;
    IBubbleService* jBubbleService = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    SignalRefreshBubbleData* jSignalRefreshBubbleData = nullptr;
    const IIconProvider* jIconProvider = nullptr;
    BankContext* jBankContext = nullptr;

    void ClaimReward();
    void OnBuyClicked();
    void OnBuyProductClicked(const std::shared_ptr<IBankProduct>& product);
    void BuyReward();

    BubbleView* Bubble() const { return m_bubbleView.Get(); }
    bool PendingPurchase() const { return m_pendingPurchase; }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void RefreshBuyButton();
    void RefreshBubbleTimer();
    void SetInfo();
    void StopBubbleTimer();
    void ClosePanel();

    engine::ObjectRef<BubbleView> m_bubbleView;
    std::shared_ptr<ITimer> m_bubbleTimer;
    bool m_pendingPurchase = false;
    std::unique_ptr<OffersPurchaseProvider> m_provider;
    signals::ConnectionGroup m_buttons;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The panel's bindings: its mediator and, where the context has the template registry, its
// template.
void BubblePanelBinds(ioc::Context& context);
void RegisterBubblePanel(assets::TemplateRegistry& registry);
void BuildBubblePanel(engine::GameObject& root);

}  // namespace fd
