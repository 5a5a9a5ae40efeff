/*
 * Picks the cheapest lot from a shop's offers, shows it on the panel's card and sells it. Both
 * mediators take the same path: Show checks the HUD switch, OnShown leads to Display, and Display
 * turns the service's offers into ShopLots, fills the view and attaches the handlers. A click
 * hands the lot to ShopPanelSale, which starts a store purchase or a server claim and reports back
 * through a callback. Click handlers sit in m_listeners and go when the panel hides, while a
 * running purchase sits in m_sale and goes on.
 */
#include "store/panels/ShopPanelMediators.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/WorkerRecords.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "core/clock/ITimer.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "player/EnergyShopData.h"
#include "player/IEnergyService.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "store/purchases/PurchaseRewardGranter.h"
#include "ui/hud/balance/BalancePanelModel.h"

namespace fd {

namespace {

// The whole text has to be a finite number, otherwise the price counts as infinite and sorts last:
// "4.99" gives 4.99, while "4,99", "$4.99" and an empty text give infinity. "nan" does parse, so
// the isfinite test is needed: a NaN would break the ordering that min_element relies on.
double PriceValue(const std::string& text) {
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(value)
               ? value
               : std::numeric_limits<double>::infinity();
}

std::string FreeLabel(const BankContext& context) {
    return LocalizationUtils::LocalizeUI(*context.jTranslations, "FREE_LABEL");
}

// The card of `lot`: its name and price, or the free label for a lot not sold through the store;
// the buy button only when the lot can be bought.
void ShowLot(ShopPanelView& view, const BankContext& context, const ShopLot& lot, std::string_view prefix) {
    // Comes first because ShowOffer blanks the card's labels, and texts set earlier would be lost.
    // Lot 3 with the prefix "WorkerOffer" names the card "WorkerOffer3".
    view.ShowOffer(std::string(prefix) + std::to_string(lot.id));
    view.SetShownLot(lot.id);
    view.SetText("Title", lot.name);
    view.SetText("Price", lot.IsStoreItem() ? lot.price : FreeLabel(context));
    if (ui::Button* buy = view.Button(ShopPanelView::kBuyButton)) {
        // Set both ways, since the same button serves whichever lot is shown next.
        buy->SetInteractable(lot.IsStoreItem() || lot.IsFree());
    }
}

}  // namespace

// The result points into `lots` and is valid only until that vector changes or goes. A free lot's
// "0" reads as 0.0 and wins over any positive price; when no price can be read, all compare equal
// and the first lot is returned.
const ShopLot* CheapestLot(const std::vector<ShopLot>& lots) {
    const auto cheapest =
        std::min_element(lots.begin(), lots.end(), [](const ShopLot& left, const ShopLot& right) {
            return PriceValue(left.price) < PriceValue(right.price);
        });
    return cheapest != lots.end() ? &*cheapest : nullptr;
}

ShopPanelSale::ShopPanelSale() = default;
ShopPanelSale::~ShopPanelSale() = default;

// Taken by value: the caller's lot may go with the panel's listeners while the purchase starts.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void ShopPanelSale::Buy(BankContext& context, ShopLot lot, const std::function<void(bool granted)>& onEnd) {
    // An ignored call returns without running onEnd. `context` is kept by reference until the
    // purchase ends, so it has to outlive the purchase.
    if (m_busy || (!lot.IsStoreItem() && !lot.IsFree())) {
        return;
    }
    // Raised before either request starts: an answer arriving within the call clears it, and
    // raising it afterwards would leave the sale busy.
    m_busy = true;
    if (lot.IsStoreItem()) {
        // Listening begins before BuyProductAsync, so an outcome dispatched during that call is
        // not missed.
        m_purchaseEnd = context.jPurchaseFinishedSignal->AddListener(
            [this, &context, lot, onEnd](const std::shared_ptr<IStoreProduct>& product, bool success) {
                if (product == nullptr || product->ProductStoreId() != lot.storeId) {
                    return;  // another purchase's end
                }
                // Copied before the connection that holds them goes.
                const auto end = onEnd;
                const std::vector<WorthData> rewards = lot.rewards;
                // The busy flag and the connection are cleared before `end` runs, so the callback
                // may hide the panel or begin another purchase.
                m_busy = false;
                m_purchaseEnd = signals::ScopedConnection();
                if (success) {
                    context.jGranter->GrantOffer(rewards);
                }
                end(success);
            });
        context.jIapService->BuyProductAsync(lot.storeId);
        return;
    }
    // A free lot: the server records the claim under "-" for order id and token; it is granted
    // once the server took it, so that a refused claim leaves nothing behind.
    context.jServerCommunicator->Endpoints<IStoreEndpoints>().BuyInAppProduct(
        lot.id, "-", "-",
        [this, &context, lot, onEnd,
         alive = std::weak_ptr<int>(m_alive)](IStoreEndpoints::PurchaseAnswer answer) {
            // Tested before any member is touched: the lambda holds a plain `this`, and m_alive
            // dies with the sale, so an expired pointer means that `this` is gone too.
            if (alive.expired()) {
                return;
            }
            m_busy = false;
            if (!answer.success) {
                FD_LOG_ERROR(LoggingChannel::Purchases, "[Shop] The server refused the free lot " +
                                                            std::to_string(lot.id) + "; nothing is granted.");
                onEnd(false);
                return;
            }
            context.jGranter->GrantOffer(lot.rewards);
            onEnd(true);
        });
}

void WorkersShopPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jWorkersService)(jBalancePanelModel)(jBankContext)(jRoadConstructSetActiveSignal)(jPlayerOpenedPanelSignal);
}

// The two signals go out only when the panel is going to open; with the switch off, the base
// class's Show is not reached.
void WorkersShopPanelMediator::Show(const std::any& param) {
    if (!jBalancePanelModel->WorkersPlusButtonsEnabled().Value()) {
        FD_LOG(LoggingChannel::Ui, "[WorkersShop] Not opened: the workers plus buttons are off.");
        Hide();
        return;
    }
    jRoadConstructSetActiveSignal->Dispatch(false);
    jPlayerOpenedPanelSignal->Dispatch();
    UIMediator::Show(param);
}

void WorkersShopPanelMediator::OnShown() {
    // The switch is read again, so a change between Show and this call still closes the panel
    // before anything is drawn.
    if (!jBalancePanelModel->WorkersPlusButtonsEnabled().Value()) {
        Hide();
        return;
    }
    Display();
}

void WorkersShopPanelMediator::Display() {
    WorkersShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    m_lots.clear();
    // The service may have no list, and single entries may be null; both just leave fewer lots,
    // down to the empty case below.
    if (const IWorkersService::OfferList* offers = jWorkersService->Offers()) {
        for (const auto& offer : *offers) {
            if (offer != nullptr) {
                m_lots.push_back(
                    ShopLot{offer->Id, offer->Name, offer->PriceText(), offer->StoreId, offer->Reward});
            }
        }
    }
    const ShopLot* cheapest = CheapestLot(m_lots);
    if (cheapest == nullptr) {
        FD_LOG(LoggingChannel::Ui, "[WorkersShop] No worker lot to show; the panel closes.");
        Hide();
        return;
    }
    // A copy, since `cheapest` points into m_lots, which the next Display clears, while the click
    // handler lives on after this call.
    const ShopLot lot = *cheapest;
    ShowLot(*view, *jBankContext, lot, "WorkerOffer");
    // The former handlers go first; otherwise a second Display would leave two buy handlers on the
    // button.
    m_listeners = signals::ConnectionGroup();
    if (ui::Button* ok = view->Button(ShopPanelView::kOkButton)) {
        m_listeners += ok->OnClick().AddListener([this] { Hide(); });
    }
    if (ui::Button* buy = view->Button(ShopPanelView::kBuyButton)) {
        m_listeners += buy->OnClick().AddListener([this, lot] {
            m_sale.Buy(*jBankContext, lot, [this, free = lot.IsFree()](bool granted) {
                if (granted && free) {
                    jWorkersService->StartExtraWorkerTimer();
                }
                Hide();
            });
        });
    }
    const bool working = jWorkersService->IsActiveExtraWorkerTimer();
    FD_LOG(LoggingChannel::Ui, "[WorkersShop] Shows the worker lot " + std::to_string(lot.id) +
                                   (working ? " behind the extra worker's time" : ""));
    // Has to follow ShowLot, whose ShowOffer call puts the card back into its buying state.
    view->SetTimerState(working);
    AttachTimer();
}

void WorkersShopPanelMediator::AttachTimer() {
    m_timer = signals::ConnectionGroup();
    const std::shared_ptr<ITimer> timer =
        jWorkersService->IsActiveExtraWorkerTimer() ? jWorkersService->WorkerExtraTimer() : nullptr;
    if (timer == nullptr) {
        return;
    }
    // The timer's tick listener holds this lambda, so it keeps a weak pointer; a shared one would
    // let the timer keep itself alive.
    const auto showLeft = [this, weak = std::weak_ptr<ITimer>(timer)] {
        const std::shared_ptr<ITimer> live = weak.lock();
        WorkersShopPanelView* view = ViewVisible() ? View() : nullptr;
        if (live != nullptr && view != nullptr) {
            // Fractions are cut off and the value stops at zero: 59.9 seconds left are formatted
            // as 59, and -0.2 as 0.
            view->SetText("Timer", UiUtilities::GetFormattedTimeFromSecondsShorted(
                                       static_cast<int>(std::max(0.0F, live->TimeLeft()))));
        }
    };
    m_timer += timer->OnTickAction().AddListener([showLeft](float /*elapsed*/) { showLeft(); });
    m_timer += timer->OnFinishedAction().AddListener([this] {
        if (WorkersShopPanelView* view = ViewVisible() ? View() : nullptr) {
            view->SetTimerState(false);
        }
    });
    // Writes the first value at once instead of leaving the label empty until the next tick.
    showLeft();
}

// m_sale is left alone on purpose of order: a purchase under way keeps its listener and still
// grants its rewards after the panel has gone.
void WorkersShopPanelMediator::OnHidden() {
    m_listeners = signals::ConnectionGroup();
    m_timer = signals::ConnectionGroup();
    if (WorkersShopPanelView* view = ViewVisible() ? View() : nullptr) {
        view->HideOffer();
    }
}

void EnergyShopPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jEnergyService)(jBalancePanelModel)(jBankContext)(jRoadConstructSetActiveSignal)(jPlayerOpenedPanelSignal);
}

void EnergyShopPanelMediator::Show(const std::any& param) {
    if (!jBalancePanelModel->EnergyPlusButtonsEnabled.Value()) {
        FD_LOG(LoggingChannel::Ui, "[EnergyShop] Not opened: the energy plus buttons are off.");
        Hide();
        return;
    }
    jRoadConstructSetActiveSignal->Dispatch(false);
    jPlayerOpenedPanelSignal->Dispatch();
    UIMediator::Show(param);
}

void EnergyShopPanelMediator::OnShown() {
    if (!jBalancePanelModel->EnergyPlusButtonsEnabled.Value()) {
        Hide();
        return;
    }
    Display();
}

void EnergyShopPanelMediator::Display() {
    EnergyShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    m_lots.clear();
    for (const EnergyLotData& offer : jEnergyService->Offers()) {
        m_lots.push_back(ShopLot{offer.Id, offer.Name, offer.PriceText(), offer.StoreId, offer.Reward});
    }
    // Dropped before the empty-shop return, so an empty shop keeps no buy handler for a lot shown
    // earlier.
    m_listeners = signals::ConnectionGroup();
    const ShopLot* cheapest = CheapestLot(m_lots);
    if (cheapest == nullptr) {
        return;  // an empty shop stays open
    }
    const ShopLot lot = *cheapest;
    ShowLot(*view, *jBankContext, lot, "EnergyOffer");
    ui::Button* buy = view->Button(ShopPanelView::kBuyButton);
    if (buy == nullptr) {
        return;
    }
    m_listeners += buy->OnClick().AddListener([this, lot] {
        m_sale.Buy(*jBankContext, lot, [this, free = lot.IsFree()](bool granted) {
            // A refused free claim leaves the panel open, and the sale is no longer busy, so the
            // button can be clicked again.
            if (granted && free) {
                // The pointer is taken out so that the later callback depends on the service and
                // not on this mediator.
                IIapService* iap = jBankContext->jIapService;
                jEnergyService->UpdateEnergyOffers([iap] { iap->InitializeProducts(); });
                Hide();
            }
        });
        // Comes after Buy because hiding drops m_listeners; the purchase listener belongs to
        // m_sale and stays.
        if (lot.IsStoreItem()) {
            Hide();  // the store takes over; the panel closes at the click
        }
    });
}

void EnergyShopPanelMediator::OnHidden() {
    m_listeners = signals::ConnectionGroup();
    if (EnergyShopPanelView* view = ViewVisible() ? View() : nullptr) {
        view->HideOffer();
    }
}

}  // namespace fd
