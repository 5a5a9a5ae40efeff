#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/store/IWorkersShopPanelView.h"
#include "platform/signals/Signal.h"
#include "store/IEnergyShopPanelView.h"
#include "store/panels/ShopPanelViews.h"
#include "ui/framework/UIMediator.h"
#include "vocabulary/WorthData.h"

namespace fd {

class BalancePanelModel;
class BankContext;
class IBalancePanelModel;
class IEnergyService;
class IWorkersService;
class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;

// One lot of a shop as the panels show and sell it.
struct ShopLot {
    int id = 0;
    std::string name;
    std::string price;    // the store price as text; "0" for a free lot
    std::string storeId;  // "-" for a lot not sold through the store
    std::vector<WorthData> rewards;

    bool IsStoreItem() const { return storeId != "-"; }
    bool IsFree() const { return !IsStoreItem() && price == "0"; }
};

// The cheapest of `lots` by their price text read with a point as decimal separator (equal
// prices: the first listed; a price that is no number comes after every number); none when empty.
const ShopLot* CheapestLot(const std::vector<ShopLot>& lots);

// What both shops do: open only while their HUD plus buttons are on, show the cheapest lot, buy a
// store lot through the purchase service (granted once it succeeded) and claim a free lot from the
// game server (granted once the server said "success"; a refusal grants nothing). A lot not sold
// through the store that is not free gets no buy action. Main thread only.
class ShopPanelSale {
public:
    ShopPanelSale();
    ~ShopPanelSale();
    ShopPanelSale(const ShopPanelSale&) = delete;
    ShopPanelSale& operator=(const ShopPanelSale&) = delete;

    // Buys `lot`; `onEnd` runs once the purchase ended, with whether it was granted. A click while
    // a purchase of this panel is under way is ignored.
    void Buy(BankContext& context, ShopLot lot, const std::function<void(bool granted)>& onEnd);
    bool Busy() const { return m_busy; }

private:
    bool m_busy = false;
    signals::ScopedConnection m_purchaseEnd;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The workers shop: the cheapest worker lot, or the extra worker's remaining time while it works.
// A free lot, once the server granted it, starts the extra worker. The panel closes after a
// purchase ends, however it ended.
class WorkersShopPanelMediator final : public UIMediator<WorkersShopPanelView, IWorkersShopPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    IWorkersService* jWorkersService = nullptr;
    IBalancePanelModel* jBalancePanelModel = nullptr;
    BankContext* jBankContext = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void Display();
    void AttachTimer();

    ShopPanelSale m_sale;
    std::vector<ShopLot> m_lots;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_timer;
};

// The energy shop: the cheapest energy lot; an empty shop stays open and empty. The panel closes
// at a store lot's click; a free lot, once the server granted it, reloads the energy lots (and then
// the store's products) and closes the panel.
class EnergyShopPanelMediator final : public UIMediator<EnergyShopPanelView, IEnergyShopPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    IEnergyService* jEnergyService = nullptr;
    BalancePanelModel* jBalancePanelModel = nullptr;
    BankContext* jBankContext = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void Display();

    ShopPanelSale m_sale;
    std::vector<ShopLot> m_lots;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
