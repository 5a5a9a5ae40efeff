/*
 * Fills the bank window with cards from three purchase providers and keeps offer countdowns
 * current while it is open. Show creates and initializes the providers, builds the cards through
 * Fill and then starts a repeating timer; OnHidden drops the connections, the timer and the cards.
 * Each card remembers the provider it came from, so a click, matched by card name, goes back to
 * that provider. Offers with a finish time disappear when it passes.
 */
#include "store/panels/BankMediator.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "contracts/store/StoreProducts.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/StorePopupSettings.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "store/StoreSignals.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/PurchaseProviders.h"

namespace fd {

namespace {

// "1:02:03" for a countdown, "" for none.
std::string Countdown(std::int64_t seconds) {
    if (seconds <= 0) {
        return {};
    }
    // Hours are not wrapped into days: 90061 seconds gives "25:01:01".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t rest = seconds % 60;
    const auto two = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(hours) + ":" + two(minutes) + ":" + two(rest);
}

// "+20%" for a discount, "" for none.
std::string DiscountText(const std::string& discount) {
    return discount.empty() || discount == "0" ? std::string() : "+" + discount + "%";
}

}  // namespace

BankMediator::BankMediator() = default;
BankMediator::~BankMediator() {
    // Covers destruction while the window is still open: the timer's callback captures this and
    // must not run afterwards.
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
    }
}

void BankMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jBankContext)(jTimerManager);
}

std::int64_t BankMediator::Now() const {
    return static_cast<std::int64_t>(std::floor(jBankContext->jClock->UtcNowSeconds()));
}

void BankMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    // The pointer form of any_cast gives null for an empty or differently typed parameter, and the
    // default tab is then used.
    const auto* tab = std::any_cast<BankTabType>(&param);
    m_offers = std::make_unique<OffersPurchaseProvider>();
    m_packs = std::make_unique<PremiumCurrencyPurchaseProvider>();
    m_soft = std::make_unique<SoftCurrencyPurchaseProvider>();
    m_offers->Initialize(*jBankContext);
    m_packs->Initialize(*jBankContext);
    m_soft->Initialize(*jBankContext);
    Fill(tab != nullptr ? *tab : BankTabType::Default);
    m_listeners += jBankContext->jPurchaseOfferFinishedSignal->AddListener([this] { Hide(); });
    // The end action is empty and the duration very long, because only the ticks matter; OnHidden
    // or the destructor stops the timer.
    m_timer = jTimerManager->StartRealTimer(
        1.0e9F, {}, [this](float /*seconds*/) { Tick(Now()); }, 1.0F);
}

void BankMediator::OnHidden() {
    m_listeners = signals::ConnectionGroup();
    if (m_timer != nullptr) {
        m_timer->CancelTimer(false);
        m_timer.reset();
    }
    m_cards.clear();
}

void BankMediator::AddCard(std::string_view section, const std::string& name,
                           std::shared_ptr<IBankProduct> product, IPurchaseProvider* provider) {
    BankView* view = View();
    engine::GameObject* object = view != nullptr ? view->AddCard(section, name) : nullptr;
    if (object == nullptr) {
        return;
    }
    BankView::SetText(*object, "Title", product->BankName());
    BankView::SetText(*object, "Amount", product->BankAmount());
    BankView::SetText(*object, "Bonus", product->BankBonusAmount());
    BankView::SetText(*object, "Price", product->BankPrice());
    BankView::SetText(*object, "Discount", DiscountText(product->BankDiscount()));
    const std::string old = product->BankOldPrice();
    BankView::SetText(*object, "OldPrice", old == "0" ? std::string() : old);
    // The cast gives null for products that are not offers. Tick and Buy use that to tell cards
    // without a countdown or special popup.
    Card card{object, product, provider, std::dynamic_pointer_cast<InAppShopOffer>(product)};
    if (ui::Button* buy = BankView::BuyButton(*object)) {
        // Captures the name rather than the card, since m_cards grows and loses entries while the
        // buttons stay connected.
        m_listeners += buy->OnClick().AddListener([this, name] { Buy(name); });
    }
    m_cards.push_back(std::move(card));
}

void BankMediator::Fill(BankTabType tab) {
    BankView* view = View();
    if (view == nullptr) {
        return;
    }
    view->Clear();
    m_cards.clear();
    // The opened tab's section first; the others in their order.
    switch (tab) {
        case BankTabType::Soft: view->PutFirst(BankView::kSoft); break;
        case BankTabType::Hard:
        case BankTabType::Gems:
            view->PutFirst(BankView::kPacks);
            view->PutLast(BankView::kSoft);
            break;
        default: view->PutFirst(BankView::kOffers); break;
    }
    // The prefix keeps names distinct across sections, as Buy searches by name alone: products
    // with id 3 become "Offer3", "Pack3" and "Bundle3".
    for (const auto& [section, provider, prefix] :
         {std::tuple<std::string_view, IPurchaseProvider*, const char*>{BankView::kOffers, m_offers.get(),
                                                                        "Offer"},
          {BankView::kPacks, m_packs.get(), "Pack"},
          {BankView::kSoft, m_soft.get(), "Bundle"}}) {
        const auto products = provider->GetProducts();
        if (!products) {
            continue;
        }
        for (const auto& product : *products) {
            AddCard(section, prefix + std::to_string(product->BankId()), product, provider);
        }
        view->LayOut(section);
    }
    // Run once straight away, so that countdowns have text and expired offers are gone before the
    // first timer tick.
    Tick(Now());
}

void BankMediator::Tick(std::int64_t now) {
    BankView* view = ViewVisible() ? View() : nullptr;
    if (view == nullptr) {
        return;
    }
    for (auto card = m_cards.begin(); card != m_cards.end();) {
        // A FinishTime of 0 means the offer has no end, so its card stays without a countdown.
        if (card->offer == nullptr || card->offer->FinishTime == 0) {
            ++card;
            continue;
        }
        const std::int64_t left = card->offer->FinishTime - now;
        // With FinishTime 1000, a clock at 999 shows "0:00:01", and at 1000 the card is removed.
        if (left <= 0) {
            view->RemoveCard(*card->object);
            // erase returns the following card, so the loop must not advance again here.
            card = m_cards.erase(card);
            continue;
        }
        BankView::SetText(*card->object, "Timer", Countdown(left));
        ++card;
    }
}

bool BankMediator::Buy(const std::string& name) {
    const auto card = std::find_if(m_cards.begin(), m_cards.end(),
                                   [&](const Card& candidate) { return candidate.object->Name() == name; });
    if (card == m_cards.end()) {
        return false;
    }
    // This style of offer opens its own popup instead of starting a purchase, and still counts as
    // handled.
    if (card->offer != nullptr && card->offer->UiStyle == OfferStyle::QueltPass) {
        jBankContext->jPopupManager->Show(std::make_shared<QueltPassPopupSettings>(card->offer), nullptr);
        return true;
    }
    card->provider->BuyProductClicked(card->product);
    return true;
}

}  // namespace fd
