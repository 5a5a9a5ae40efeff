/*
 * Lists and sells three kinds of bank product: offers, premium currency packs and soft currency
 * bundles. A click takes the provider's lock, which is held until the purchase ends, is refused or
 * is declined in the popup. Offers and packs first subscribe to the purchase finished signal, then
 * start the store purchase, and grant their reward when it succeeds. Bundles skip the store: the
 * game server sells them, and its reply changes the local balances. The providers reach every
 * service through the BankContext they point to.
 */
#include "store/purchases/PurchaseProviders.h"

#include <algorithm>
#include <cmath>

#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "contracts/ui/popups/StorePopupSettings.h"
#include "core/clock/IClockEnvironment.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "store/StoreSignals.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "store/purchases/PurchaseRewardGranter.h"
#include "store/purchases/SoftCurrencyBundlesModel.h"

namespace fd {

void BankContext::Inject(ioc::Injector& in) {
    in(jIapService)(jPlayerResources)(jPopupManager)(jServerCommunicator)(jSoftCurrencyBundlesModel);
    in(jPurchaseFinishedSignal)(jPurchaseOfferFinishedSignal)(jSoftCurrencyBoughtSignal)(jShowWindowSignal);
    in(jSignalHardCurrencyUpdate)(jSignalSoftCurrencyUpdate)(jSignalShowFxPopup)(jGranter)(jClock)(jTranslations);
}

// Has to run before BuyProductAsync, so that an end signalled during that call is not missed. The
// provider keeps one connection, so it can wait for one purchase at a time; the lock taken in
// BuyProductClicked ensures that.
void IPurchaseProvider::AwaitStorePurchase(
    const std::string& storeId, std::function<void(const std::shared_ptr<IStoreProduct>&, bool)> onEnd) {
    m_purchaseEnd = m_context->jPurchaseFinishedSignal->AddListener(
        [this, storeId, onEnd = std::move(onEnd)](const std::shared_ptr<IStoreProduct>& product,
                                                  bool success) {
            if (product == nullptr || product->ProductStoreId() != storeId) {
                return;  // another purchase's end
            }
            // Copied before the connection that holds it goes.
            const auto end = onEnd;
            // Drops the connection and with it this closure, so from here on only the local copy
            // and the arguments may be used, not the captures. The lock is released on failure
            // too, which lets the handlers simply return when success is false.
            Unlock();
            end(product, success);
        });
}

// Also called on paths where no store purchase was awaited; the connection is then already empty
// and only the lock changes.
void IPurchaseProvider::Unlock() {
    m_locked = false;
    m_purchaseEnd = signals::ScopedConnection();
}

std::vector<std::shared_ptr<InAppShopOffer>> OffersPurchaseProvider::RunningOffers(std::int64_t now) const {
    std::vector<std::shared_ptr<InAppShopOffer>> running;
    const auto* offers = m_context->jIapService->InAppShopOffers();
    if (offers == nullptr) {
        return running;
    }
    for (const auto& offer : *offers) {
        // An offer is listed from kDelay before its StartTime until just before its FinishTime,
        // and a FinishTime of 0 means it has no end. With FinishTime 2000 it is still listed at
        // 1999 and gone at 2000.
        if (now + kDelay >= offer->StartTime && (offer->FinishTime == 0 || offer->FinishTime > now)) {
            running.push_back(offer);
        }
    }
    // Higher priority comes first and ties keep the service's order: priorities 1, 3, 3 become 3,
    // 3, 1 with the two 3s in their original order.
    std::stable_sort(running.begin(), running.end(),
                     [](const auto& left, const auto& right) { return left->Priority > right->Priority; });
    return running;
}

std::optional<std::vector<std::shared_ptr<IBankProduct>>> OffersPurchaseProvider::GetProducts() const {
    // RunningOffers returns an empty list for missing offers as well, so this check is what lets
    // the caller tell "not loaded yet" (nullopt) from "nothing is running" (empty list).
    if (m_context->jIapService->InAppShopOffers() == nullptr) {
        FD_LOG(LoggingChannel::Core, "Offers not ready");
        return std::nullopt;
    }
    const auto now = static_cast<std::int64_t>(std::floor(m_context->jClock->UtcNowSeconds()));
    std::vector<std::shared_ptr<IBankProduct>> products;
    for (const auto& offer : RunningOffers(now)) {
        products.push_back(offer);
    }
    return products;
}

void OffersPurchaseProvider::BuyProductClicked(const std::shared_ptr<IBankProduct>& product) {
    if (m_locked) {
        return;
    }
    // Taken before the checks, so each early exit below has to call Unlock, or later clicks on
    // this provider would be ignored.
    m_locked = true;
    auto offer = std::dynamic_pointer_cast<InAppShopOffer>(product);
    if (offer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core, "The product is not offer");
        Unlock();
        return;
    }
    // Offers without an in-game price go straight to the store purchase; the others must first be
    // affordable and confirmed in the popup.
    if (!offer->IsInGameOffer()) {
        Buy(offer);
        return;
    }
    if (offer->InGamePrice.empty()) {
        FD_LOG_ERROR(LoggingChannel::Core, "WRONG CONFIG! No \"in_game_price\" for the offer " +
                                               std::to_string(offer->Id) + "; it is not sold.");
        Unlock();
        return;
    }
    // Only the first price entry is checked, shown and charged. Buy reads the same entry again, so
    // the two places must stay in step.
    const WorthData price = offer->InGamePrice.front();
    if (!m_context->jPlayerResources->IsEnoughForBuy(&price, true, {})) {
        Unlock();
        return;
    }
    // Nothing is paid yet. The lock stays held while the popup is open: accepting passes it on to
    // Buy, declining releases it.
    m_context->jPopupManager->ShowWithChoice(
        std::make_shared<PurchaseByPremiumPopupSettings>(price), [this, offer] { Buy(offer); },
        [this] { Unlock(); });
}

void OffersPurchaseProvider::Buy(const std::shared_ptr<InAppShopOffer>& offer) {
    AwaitStorePurchase(offer->StoreId, [this, offer](const std::shared_ptr<IStoreProduct>&, bool success) {
        if (!success) {
            return;
        }
        if (offer->IsInGameOffer()) {
            // Paid once bought: a failed purchase costs nothing.
            const WorthData price = offer->InGamePrice.front();
            if (!m_context->jPlayerResources->RemoveCurrencyOrProduct(&price)) {
                FD_LOG_ERROR(LoggingChannel::Core, "The price of the offer " + std::to_string(offer->Id) +
                                                       " can no longer be paid.");
            }
        }
        AddReward(*offer);
        m_context->jIapService->UpdateOffers();
    });
    m_context->jIapService->BuyProductAsync(offer->StoreId);
}

void OffersPurchaseProvider::AddReward(const InAppShopOffer& offer) {
    // Sent before the reward is granted, so listeners cannot count on the reward being there.
    m_context->jPurchaseOfferFinishedSignal->Dispatch();
    const bool workers = m_context->jGranter->GrantOffer(offer.Reward);
    // After workers the workers' own congratulation shows instead.
    if (!workers) {
        m_context->jPopupManager->Show(std::make_shared<SuccessfulPurchasePopupSettings>(), nullptr);
    }
}

std::optional<std::vector<std::shared_ptr<IBankProduct>>> PremiumCurrencyPurchaseProvider::GetProducts()
    const {
    const auto* packs = m_context->jIapService->InAppShopProducts();
    if (packs == nullptr) {
        return std::nullopt;
    }
    // Copies the pointers into a list of the base type; the products themselves are shared with
    // the service.
    return std::vector<std::shared_ptr<IBankProduct>>(packs->begin(), packs->end());
}

void PremiumCurrencyPurchaseProvider::BuyProductClicked(const std::shared_ptr<IBankProduct>& product) {
    if (m_locked) {
        return;
    }
    m_locked = true;
    auto pack = std::dynamic_pointer_cast<InAppShopProduct>(product);
    if (pack == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Core, "The product is not premium currency product");
        Unlock();
        return;
    }
    // The pack is captured by shared pointer, so the one that was clicked is granted even if the
    // service's list has changed by then.
    AwaitStorePurchase(pack->StoreId, [this, pack](const std::shared_ptr<IStoreProduct>&, bool success) {
        if (!success) {
            return;
        }
        m_context->jGranter->GrantPack(*pack);
        m_context->jSignalShowFxPopup->Dispatch(FxPopupData{
            LocalizationUtils::LocalizeUI(*m_context->jTranslations, "PURCHASED_OFFER"), kFxAnimLength, 2});
    });
    m_context->jIapService->BuyProductAsync(pack->StoreId);
}

std::optional<std::vector<std::shared_ptr<IBankProduct>>> SoftCurrencyPurchaseProvider::GetProducts() const {
    const auto& bundles = m_context->jSoftCurrencyBundlesModel->SoftCurrencyBundles();
    // Never nullopt, unlike the other two providers: a model without bundles gives an empty list.
    return std::vector<std::shared_ptr<IBankProduct>>(bundles.begin(), bundles.end());
}

void SoftCurrencyPurchaseProvider::ShowNotEnough(const SoftCurrencyProduct& bundle) {
    // Both callers have just found the balance below the price, so the result is positive: a price
    // of 100 with 30 in hand asks for 70.
    const int missing = bundle.HardPrice - m_context->jPlayerResources->HardCurrency();
    m_context->jPopupManager->Show(
        std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Hard, 0, missing)), nullptr);
}

void SoftCurrencyPurchaseProvider::BuyProductClicked(const std::shared_ptr<IBankProduct>& product) {
    if (m_locked) {
        return;
    }
    m_locked = true;
    auto bundle = std::dynamic_pointer_cast<SoftCurrencyProduct>(product);
    if (bundle == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "The product is not soft currency product");
        Unlock();
        return;
    }
    // A balance equal to the price is enough.
    if (m_context->jPlayerResources->HardCurrency() < bundle->HardPrice) {
        ShowNotEnough(*bundle);
        Unlock();
        return;
    }
    m_context->jPopupManager->ShowWithChoice(
        std::make_shared<PurchaseByPremiumPopupSettings>(bundle->HardPrice),
        [this, bundle] { BuyBundle(bundle); }, [this] { Unlock(); });
}

void SoftCurrencyPurchaseProvider::BuyBundle(const std::shared_ptr<SoftCurrencyProduct>& bundle) {
    // Checked again because the balance may have changed while the confirmation popup was open.
    if (m_context->jPlayerResources->HardCurrency() < bundle->HardPrice) {
        ShowNotEnough(*bundle);
        Unlock();
        return;
    }
    // The reply may come after this provider is gone, so the callback uses its own copy of the
    // context pointer and not m_context, which would be read through this. The context itself must
    // still exist by then.
    BankContext* context = m_context;
    m_context->jServerCommunicator->Endpoints<IStoreEndpoints>().PurchaseSoftCurrencyBundle(
        std::to_string(bundle->ProductId), [this, context, bundle, alive = std::weak_ptr<int>(m_alive)] {
            // The server took the hard currency and gave the coins: the same here, both or neither.
            if (context->jPlayerResources->RemoveHardCurrency(bundle->HardPrice)) {
                context->jPlayerResources->AddSoftCurrency(bundle->RewardCount);
                // The signals go out once both balances have changed, so listeners read final
                // values: with 120 hard currency, a price of 100 and a reward of 5000, they see 20
                // left and 5000 more coins.
                context->jSoftCurrencyBoughtSignal->Dispatch(bundle);
                context->jSignalSoftCurrencyUpdate->Dispatch();
                context->jSignalHardCurrencyUpdate->Dispatch();
            } else {
                FD_LOG_ERROR(LoggingChannel::Debug,
                             "[Bank] The bundle " + std::to_string(bundle->ProductId) +
                                 " was bought, but the hard currency here no longer covers it.");
            }
            // The balances are updated whether or not the provider still exists; only the lock
            // belongs to it, so this is touched only while m_alive is held.
            if (!alive.expired()) {
                Unlock();
            }
        });
}

}  // namespace fd
