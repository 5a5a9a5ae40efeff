#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"
#include "store/IBankView.h"
#include "store/panels/BankView.h"
#include "ui/framework/UIMediator.h"

namespace fd::localization {
class TranslationTable;
}
namespace fd::engine {
class GameObject;
}

namespace fd {

class BankContext;
class IBankProduct;
class IPurchaseProvider;
class ITimer;
class ITimerManager;
class InAppShopOffer;
class OffersPurchaseProvider;
class PremiumCurrencyPurchaseProvider;
class SoftCurrencyPurchaseProvider;

// Fills the bank from its three purchase providers (the running offers, the packs, the coin
// bundles), hands a buy to the provider of the product's kind (the season pass opens its popup
// instead), counts the offers down once a second and takes an ended one out, and closes when an
// offer is being granted. Main thread only.
class BankMediator final : public UIMediator<BankView, IBankView> {
public:
    BankMediator();
    ~BankMediator() override;

    void Inject(ioc::Injector& in) override;

    // One second of the offers' countdown, at `now` (Unix seconds).
    void Tick(std::int64_t now);
    // What a buy button of the card named `card` buys; false when no card has that name.
    bool Buy(const std::string& card);

    BankContext* jBankContext = nullptr;
    ITimerManager* jTimerManager = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    struct Card {
        engine::GameObject* object = nullptr;
        std::shared_ptr<IBankProduct> product;
        IPurchaseProvider* provider = nullptr;
        std::shared_ptr<InAppShopOffer> offer;
    };

    void Fill(BankTabType tab);
    void AddCard(std::string_view section, const std::string& name, std::shared_ptr<IBankProduct> product,
                 IPurchaseProvider* provider);
    std::int64_t Now() const;

    std::unique_ptr<OffersPurchaseProvider> m_offers;
    std::unique_ptr<PremiumCurrencyPurchaseProvider> m_packs;
    std::unique_ptr<SoftCurrencyPurchaseProvider> m_soft;
    std::vector<Card> m_cards;
    std::shared_ptr<ITimer> m_timer;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
