#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class BankContext;
class IBankProduct;
class IStoreProduct;
class InAppShopOffer;
class SoftCurrencyProduct;

// Buys one kind of bank product and grants what was bought. A click locks the provider until the
// purchase ends (or is refused, declined or cannot be paid); clicks meanwhile are ignored. A store
// purchase's end is recognised by its product's store id: another purchase's end leaves the
// provider alone. Owned by the panel that made it; Initialize comes first. Main thread only.
class IPurchaseProvider {
public:
    IPurchaseProvider() = default;
    IPurchaseProvider(const IPurchaseProvider&) = delete;
    IPurchaseProvider& operator=(const IPurchaseProvider&) = delete;
    virtual ~IPurchaseProvider() = default;

    virtual void Initialize(BankContext& context) = 0;
    virtual void BuyProductClicked(const std::shared_ptr<IBankProduct>& product) = 0;
    // What it sells now; none when it is not loaded.
    virtual std::optional<std::vector<std::shared_ptr<IBankProduct>>> GetProducts() const = 0;
    bool IsLocked() const { return m_locked; }

protected:
    // Listens for the end of the store purchase of `storeId`, then calls `onEnd` once with its
    // product and outcome, and unlocks.
    void AwaitStorePurchase(const std::string& storeId,
                            std::function<void(const std::shared_ptr<IStoreProduct>&, bool)> onEnd);
    void Unlock();

    BankContext* m_context = nullptr;
    bool m_locked = false;

private:
    signals::ScopedConnection m_purchaseEnd;
};

// The special offers: store offers through the purchase service; an offer paid in game
// ("farrowdale") is confirmed by the player first and its price taken once the purchase succeeded.
class OffersPurchaseProvider final : public IPurchaseProvider {
public:
    // Seconds an offer is listed before its start.
    static constexpr std::int64_t kDelay = 20;

    void Initialize(BankContext& context) override { m_context = &context; }
    void BuyProductClicked(const std::shared_ptr<IBankProduct>& product) override;
    // The running offers by the device clock, highest priority first (equal ones in the server's
    // order).
    std::optional<std::vector<std::shared_ptr<IBankProduct>>> GetProducts() const override;
    // The same at `now` (Unix seconds).
    std::vector<std::shared_ptr<InAppShopOffer>> RunningOffers(std::int64_t now) const;

private:
    void Buy(const std::shared_ptr<InAppShopOffer>& offer);
    void AddReward(const InAppShopOffer& offer);
};

// The premium currency packs of the store: reward and bonus as hard currency, with a celebration.
class PremiumCurrencyPurchaseProvider final : public IPurchaseProvider {
public:
    static constexpr float kFxAnimLength = 2.0F;

    void Initialize(BankContext& context) override { m_context = &context; }
    void BuyProductClicked(const std::shared_ptr<IBankProduct>& product) override;
    std::optional<std::vector<std::shared_ptr<IBankProduct>>> GetProducts() const override;
};

// The soft currency bundles, paid with hard currency once the player confirmed and the server
// accepted the purchase.
class SoftCurrencyPurchaseProvider final : public IPurchaseProvider {
public:
    void Initialize(BankContext& context) override { m_context = &context; }
    void BuyProductClicked(const std::shared_ptr<IBankProduct>& product) override;
    std::optional<std::vector<std::shared_ptr<IBankProduct>>> GetProducts() const override;

private:
    void BuyBundle(const std::shared_ptr<SoftCurrencyProduct>& bundle);
    void ShowNotEnough(const SoftCurrencyProduct& bundle);
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
