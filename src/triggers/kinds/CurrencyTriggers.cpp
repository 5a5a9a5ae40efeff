// The trigger kinds on the wallet and the warehouse: holding or lacking an amount of a product or
// currency, gaining or spending amounts of them, currency balances, city-hall taxes, the rewards
// of a given source and the shortage popups.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "citylife/ObtainProductSignals.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/IPopupViewReader.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "data/helpers/PriceUtility.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/TriggerKinds.h"
#include "vocabulary/Id.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/ProductSourceEnum.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {
namespace {

// An amount that counts down or adds up, kept wide so that no report of 32-bit amounts overflows it.
using CurrencyTally = std::int64_t;

// How a kind that takes a product id reads and watches the amount held: an ordinary product through
// the warehouse, a currency id through that currency's balance. Energy (570) and workers (571) are
// not watched: no listener, and the amount is never judged.
class CurrencyAmountRoute {
public:
    void Inject(ioc::Injector& in) {
        in(jPlayerResources)(jProductsChanged)(jSoftChanged)(jHardChanged)(jKeyChanged)(jBricksChanged);
    }

    void Set(int productId) {
        m_productId = productId;
        m_currency = jPlayerResources->GetCurrencyTypeByProductID(productId);
    }

    bool IsWatched() const {
        switch (m_currency) {
            case CurencyType::Unknown:
            case CurencyType::Coins:
            case CurencyType::Bucks:
            case CurencyType::Key:
            case CurencyType::Bricks: return true;
            default: return false;
        }
    }

    // The amount held now, as the route reads it (0 for what is not watched).
    int Read() const {
        const IPlayerResources& resources = *jPlayerResources;
        switch (m_currency) {
            case CurencyType::Unknown: return resources.GetProductCount(Id<Product>(m_productId));
            case CurencyType::Coins: return resources.SoftCurrency();
            case CurencyType::Bucks: return resources.HardCurrency();
            case CurencyType::Key: return resources.KeyCurrency();
            case CurencyType::Bricks: return resources.BrickCurrency();
            default: return 0;
        }
    }

    // The amount any product id names, currency ids included (the countdown kinds' baseline).
    int ReadAny() const { return jPlayerResources->GetProductCount(Id<Product>(m_productId)); }

    // Calls `onAmount` with the amount held after each report that concerns the product: a warehouse
    // report that lists it (the amount read again), or the currency's balance. Nothing for energy
    // and workers.
    template <typename OnAmount>
    signals::Connection Watch(OnAmount onAmount) const {
        switch (m_currency) {
            case CurencyType::Unknown:
                return jProductsChanged->AddListener(
                    [this, onAmount](const std::vector<std::pair<int, int>>& products) {
                        if (Lists(products, m_productId)) {
                            onAmount(Read());
                        }
                    });
            case CurencyType::Coins: return jSoftChanged->AddListener(onAmount);
            case CurencyType::Bucks: return jHardChanged->AddListener(onAmount);
            case CurencyType::Key: return jKeyChanged->AddListener(onAmount);
            case CurencyType::Bricks: return jBricksChanged->AddListener(onAmount);
            default: return {};
        }
    }

    static bool Lists(const std::vector<std::pair<int, int>>& products, int productId) {
        return std::any_of(products.begin(), products.end(), [productId](const std::pair<int, int>& entry) {
            return entry.first == productId;
        });
    }

    IPlayerResources* jPlayerResources = nullptr;
    SignalOnProductsStateChanged* jProductsChanged = nullptr;
    SignalOnSoftCurrencyStateChanged* jSoftChanged = nullptr;
    SignalOnHardCurrencyStateChanged* jHardChanged = nullptr;
    SignalOnGoldCurrencyStateChanged* jKeyChanged = nullptr;
    SignalOnBricksCurrencyStateChanged* jBricksChanged = nullptr;

private:
    int m_productId = 0;
    CurencyType m_currency = CurencyType::Unknown;
};

// Holds at least the amount of a product or currency ("value_1" product id, "value_2" amount).
// Energy (570) and workers (571) are kept unwatched on purpose: for them the kind never fires and
// IsCompleted is false, whatever the balance.
class HaveResourcesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        m_route.Inject(in);
    }

    bool IsCompleted() override { return m_route.IsWatched() && m_route.Read() >= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_route.Set(IntParam("value_1"));
        m_triggerAmount = IntParam("value_2");
    }
    void OnActivate() override {
        if (m_route.IsWatched()) {
            Listen(m_route.Watch([this](int amount) {
                if (amount >= m_triggerAmount) {
                    PushHintTriggeredEvent();
                }
            }));
        }
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    CurrencyAmountRoute m_route;
    int m_triggerAmount = 0;
};

// Holds less than the amount of a product or currency ("value_1" product id, "value_2" amount). A
// warehouse report that does not list the product never fires it, although the amount is then 0.
class NotHaveResourcesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        m_route.Inject(in);
    }

protected:
    void InitServerData() override {
        m_route.Set(IntParam("value_1"));
        m_triggerAmount = IntParam("value_2");
    }
    void OnActivate() override {
        if (m_route.IsWatched()) {
            Listen(m_route.Watch([this](int amount) {
                if (amount < m_triggerAmount) {
                    PushHintTriggeredEvent();
                }
            }));
        }
    }
    void IsCompleteOnActivate() override {
        if (m_route.IsWatched() && m_route.Read() < m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

private:
    CurrencyAmountRoute m_route;
    int m_triggerAmount = 0;
};

// The warehouse holds at least the amount of product units in all ("value_1").
class HaveAnyProductWarehouseConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerResources)(jWarehouseChanged);
    }

    bool IsCompleted() override { return jPlayerResources->ProductsCount() >= m_triggerAmount; }

    IPlayerResources* jPlayerResources = nullptr;
    SignalWarehouseProductsAmountChanged* jWarehouseChanged = nullptr;

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jWarehouseChanged->AddListener([this] { IsCompleteOnActivate(); }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    int m_triggerAmount = 0;
};

// The countdown of the gaining kinds: the rises of the amount held over the last amount taken count
// the remaining amount down; a fall only moves the baseline. Once the remaining amount is below 1,
// every report that concerns the kind fires again.
class CurrencyCountdown {
public:
    void Start(int remaining, int baseline) {
        m_remaining = remaining;
        m_cacheAmount = baseline;
    }
    void Baseline(int amount) { m_cacheAmount = amount; }
    // Takes the amount now held; true when the kind fires.
    bool TakeRise(int amount) {
        if (amount > m_cacheAmount) {
            m_remaining -= CurrencyTally{amount} - m_cacheAmount;
        }
        m_cacheAmount = amount;
        return IsDone();
    }
    bool TakeFall(int amount) {
        if (amount < m_cacheAmount) {
            m_remaining -= CurrencyTally{m_cacheAmount} - amount;
        }
        m_cacheAmount = amount;
        return IsDone();
    }
    bool IsDone() const { return m_remaining < 1; }

private:
    CurrencyTally m_remaining = 0;
    int m_cacheAmount = 0;
};

// Gains the amount of a product or currency from what was held when the record was set ("value_1"
// product id, "value_2" amount). For energy and workers it fires only at activation, when the
// amount is below 1.
class ObtainResourcesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        m_route.Inject(in);
    }

protected:
    void InitServerData() override {
        m_route.Set(IntParam("value_1"));
        m_countdown.Start(IntParam("value_2"), m_route.ReadAny());
    }
    void OnActivate() override {
        if (m_route.IsWatched()) {
            Listen(m_route.Watch([this](int amount) {
                if (m_countdown.TakeRise(amount)) {
                    PushHintTriggeredEvent();
                }
            }));
        }
    }
    void IsCompleteOnActivate() override {
        if (m_countdown.IsDone()) {
            PushHintTriggeredEvent();
        }
    }

private:
    CurrencyAmountRoute m_route;
    CurrencyCountdown m_countdown;
};

// Gains the amount of a product or currency while active ("value_1" product id, "value_2"
// amount): the baseline is taken at each activation, and nothing fires at activation itself.
class ProductProducedConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        m_route.Inject(in);
    }

protected:
    void InitServerData() override {
        m_route.Set(IntParam("value_1"));
        m_countdown.Start(IntParam("value_2"), 0);
    }
    void OnActivate() override {
        if (m_route.IsWatched()) {
            Listen(m_route.Watch([this](int amount) {
                if (m_countdown.TakeRise(amount)) {
                    PushHintTriggeredEvent();
                }
            }));
            m_countdown.Baseline(m_route.ReadAny());
        }
    }
    void OnDeactivate() override {
        ConditionTrigger::OnDeactivate();
        m_countdown.Baseline(0);
    }
    void IsCompleteOnActivate() override {}

private:
    CurrencyAmountRoute m_route;
    CurrencyCountdown m_countdown;
};

// Spends the amount of a warehouse product from what was held when the record was set ("value_1"
// product id, "value_2" amount). The warehouse report still lists a product whose last unit went.
class SpendProductConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerResources)(jProductsChanged);
    }

    IPlayerResources* jPlayerResources = nullptr;
    SignalOnProductsStateChanged* jProductsChanged = nullptr;

protected:
    void InitServerData() override {
        m_productId = IntParam("value_1");
        m_countdown.Start(IntParam("value_2"), jPlayerResources->GetProductCount(Id<Product>(m_productId)));
    }
    void OnActivate() override {
        Listen(jProductsChanged->AddListener([this](const std::vector<std::pair<int, int>>& products) {
            const auto entry =
                std::find_if(products.begin(), products.end(),
                             [this](const std::pair<int, int>& item) { return item.first == m_productId; });
            if (entry != products.end() && m_countdown.TakeFall(entry->second)) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_countdown.IsDone()) {
            PushHintTriggeredEvent();
        }
    }

private:
    int m_productId = 0;
    CurrencyCountdown m_countdown;
};

// The sum of the sum kinds: event amounts added up from the trigger's creation, never reset.
class CurrencySum {
public:
    void Target(int amount) { m_triggerAmount = amount; }
    // Adds an event's amount; true when the sum then reaches the target.
    bool Add(int amount) {
        m_sum += amount;
        return IsReached();
    }
    bool IsReached() const { return m_sum >= m_triggerAmount; }
    // At activation a sum kind fires only for a target below 1.
    bool FiresAtActivation() const { return m_triggerAmount < 1; }

private:
    CurrencyTally m_sum = 0;
    int m_triggerAmount = 0;
};

// Gains the amount of one currency, in positive changes ("value_1" a server price code, read as
// price codes are: 1 soft, 2 hard, 10 key, 11 energy, 12 bricks; "value_2" amount).
class ObtainSpecificCurrencyConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jCurrencyChanged);
    }

    bool IsCompleted() override { return m_sum.IsReached(); }

    SignalOnCurrencyStateChanged* jCurrencyChanged = nullptr;

protected:
    void InitServerData() override {
        m_priceType = PriceUtility::GetPriceType(IntParam("value_1"));
        m_sum.Target(IntParam("value_2"));
    }
    void OnActivate() override {
        Listen(jCurrencyChanged->AddListener([this](int change, PriceType type) {
            if (type == m_priceType && change > 0 && m_sum.Add(change)) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_sum.FiresAtActivation()) {
            PushHintTriggeredEvent();
        }
    }

private:
    PriceType m_priceType = PriceType::None;
    CurrencySum m_sum;
};

// Spends the amount of one currency, in negative changes ("value_1" the price type's own value:
// 1 soft, 2 hard, 16 key, 32 bricks, 64 energy; "value_2" amount).
class SpendCurrencyConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jCurrencyChanged);
    }

    SignalOnCurrencyStateChanged* jCurrencyChanged = nullptr;

protected:
    void InitServerData() override {
        m_priceType = static_cast<PriceType>(IntParam("value_1"));
        m_sum.Target(IntParam("value_2"));
    }
    void OnActivate() override {
        Listen(jCurrencyChanged->AddListener([this](int change, PriceType type) {
            // Negated in the wide tally: the lowest int has no positive counterpart.
            if (type == m_priceType && change < 0 &&
                m_sum.Add(static_cast<int>(
                    std::min<CurrencyTally>(-CurrencyTally{change}, std::numeric_limits<int>::max())))) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_sum.FiresAtActivation()) {
            PushHintTriggeredEvent();
        }
    }

private:
    PriceType m_priceType = PriceType::None;
    CurrencySum m_sum;
};

// Collects the amount of coins in city-hall taxes ("value_1"). Without the taxes service no
// collection is reported, and only an amount below 1 fires (at activation).
class CollectTaxesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in.IfBound(jCityTaxesService);
    }

    ICityTaxesService* jCityTaxesService = nullptr;

protected:
    void InitServerData() override { m_sum.Target(IntParam("value_1")); }
    void OnActivate() override {
        if (jCityTaxesService != nullptr) {
            Listen(jCityTaxesService->TaxesCollected().AddListener([this](int coins) {
                if (m_sum.Add(coins)) {
                    PushHintTriggeredEvent();
                }
            }));
        }
    }
    void IsCompleteOnActivate() override {
        if (m_sum.FiresAtActivation()) {
            PushHintTriggeredEvent();
        }
    }

private:
    CurrencySum m_sum;
};

// Obtains the amount of a reward from one source ("value_1" reward id, a product id; "value_2"
// source; "value_3" amount). A product reward counts when its id is the reward id; for a currency
// id a reward of that currency counts as well. Each matching reward is added and judged on its
// own, so one report may fire several times.
class ObtainProductFromSourceConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerResources)(jObtained);
    }

    IPlayerResources* jPlayerResources = nullptr;
    SignalObtainProductFromSpecificSource* jObtained = nullptr;

protected:
    void InitServerData() override {
        m_rewardId = IntParam("value_1");
        m_source = static_cast<ProductSourceEnum>(IntParam("value_2"));
        m_sum.Target(IntParam("value_3"));
        m_cachePriceType = jPlayerResources->GetCurrencyPriceTypeByProductID(m_rewardId);
    }
    void OnActivate() override {
        Listen(
            jObtained->AddListener([this](const std::vector<WorthData>& rewards, ProductSourceEnum source) {
                if (source != m_source) {
                    return;
                }
                for (const WorthData& reward : rewards) {
                    if (Matches(reward) && m_sum.Add(reward.Amount)) {
                        PushHintTriggeredEvent();
                    }
                }
            }));
    }
    void IsCompleteOnActivate() override {
        if (m_sum.FiresAtActivation()) {
            PushHintTriggeredEvent();
        }
    }

private:
    bool Matches(const WorthData& reward) const {
        if (reward.Type == WorthType::Products) {
            return reward.Id == m_rewardId;
        }
        // An ordinary product id names no currency: experience, buildings and boosters, whose
        // price type is None as well, are not that product.
        return m_cachePriceType != PriceType::None && reward.GetPriceType() == m_cachePriceType;
    }

    int m_rewardId = 0;
    ProductSourceEnum m_source = ProductSourceEnum::None;
    PriceType m_cachePriceType = PriceType::None;
    CurrencySum m_sum;
};

// A balance of one currency reaches the amount ("value_1"): each reported balance other than the
// last one taken is judged, so a player who already holds the amount fires at the next change.
template <typename BalanceSignal>
class CurrencyBalanceThreshold : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jBalanceChanged);
    }

    BalanceSignal* jBalanceChanged = nullptr;

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jBalanceChanged->AddListener([this](int balance) {
            if (balance == m_cacheAmount) {
                return;
            }
            m_cacheAmount = balance;
            if (balance >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    int m_triggerAmount = 0;
    int m_cacheAmount = 0;
};

class MGoldGainedConditionTrigger final : public CurrencyBalanceThreshold<SignalOnSoftCurrencyStateChanged> {
};
class MPremiumGoldGainedConditionTrigger final
    : public CurrencyBalanceThreshold<SignalOnHardCurrencyStateChanged> {};

// A shortage popup opens ("value_1" a code: 0 any currency, 1 soft, 2 hard, 3 resources, 10 keys).
// The resources code waits for the not-enough-resources popup of that price type, the others for
// the not-enough-money popup of their currency (any currency for 0); popups of other kinds, those of
// the money popup's derived views included, do not count. A code outside the list gives no
// trigger; a value that is not an integer is logged and read as 0.
class NotEnoughMoneyOrResourceConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPopupManager)(jPopupOpenedSignal)(jPopupViewReader);
    }

    IPopupManager* jPopupManager = nullptr;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    IPopupViewReader* jPopupViewReader = nullptr;

protected:
    void InitServerData() override {
        // IntParam answers its fallback for a value that is no integer: two fallbacks tell it apart.
        const int code = IntParam("value_1", -1);
        if (code == -1 && IntParam("value_1", 0) != -1) {
            FD_LOG_ERROR(LoggingChannel::Debug, "Can not parse value " + TextParam("value_1"));
            m_currentPriceType = PriceType::None;
            return;
        }
        const std::optional<PriceType> type = GetAdaptedPriceTypeByValue(code);
        if (!type) {
            FD_LOG_ERROR(LoggingChannel::Core, "Price Type can not be " + std::to_string(code));
            m_hasValidCode = false;
            return;
        }
        m_currentPriceType = *type;
    }
    bool HasValidData() const override { return m_hasValidCode; }
    void OnActivate() override {
        Listen(jPopupOpenedSignal->AddListener([this](BasePopupView* view) {
            if (view != nullptr && IsAwaited(*view)) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (jPopupManager->IsPopupActive(AwaitedKind())) {
            PushHintTriggeredEvent();
        }
    }

private:
    static std::optional<PriceType> GetAdaptedPriceTypeByValue(int code) {
        switch (code) {
            case 0: return PriceType::None;
            case 1: return PriceType::Soft;
            case 2: return PriceType::Hard;
            case 3: return PriceType::Resources;
            case 10: return PriceType::Key;
            default: return std::nullopt;
        }
    }

    bool WaitsForResources() const { return m_currentPriceType == PriceType::Resources; }
    std::string_view AwaitedKind() const {
        return WaitsForResources() ? NotEnoughResourcesPopupSettings::kPopupKind
                                   : NotEnoughMoneyPopupSettings::kPopupKind;
    }

    bool IsAwaited(const BasePopupView& view) const {
        if (jPopupViewReader->KindOf(view) != AwaitedKind()) {
            return false;
        }
        const std::optional<PriceType> shown = jPopupViewReader->ShortagePriceTypeOf(view);
        if (!shown) {
            return false;
        }
        return *shown == m_currentPriceType ||
               (!WaitsForResources() && m_currentPriceType == PriceType::None);
    }

    PriceType m_currentPriceType = PriceType::None;
    bool m_hasValidCode = true;
};

// The condition kinds are sent as numbers; the comments give their names.
constexpr ConditionTypes CurrencyCondition(int value) {
    return static_cast<ConditionTypes>(value);
}

const std::array kCurrencyTriggerKinds{
    TriggerKind{CurrencyCondition(4) /* ProductProduced */, "ProductProducedConditionTrigger",
                &MakeTrigger<ProductProducedConditionTrigger>},
    TriggerKind{CurrencyCondition(6) /* CoinsGained */, "MGoldGainedConditionTrigger",
                &MakeTrigger<MGoldGainedConditionTrigger>},
    TriggerKind{CurrencyCondition(7) /* PremiumCoinsGained */, "MPremiumGoldGainedConditionTrigger",
                &MakeTrigger<MPremiumGoldGainedConditionTrigger>},
    TriggerKind{CurrencyCondition(34) /* CollectTaxes */, "CollectTaxesConditionTrigger",
                &MakeTrigger<CollectTaxesConditionTrigger>},
    TriggerKind{CurrencyCondition(60) /* SpendSpecificCurrency */, "SpendCurrencyConditionTrigger",
                &MakeTrigger<SpendCurrencyConditionTrigger>},
    TriggerKind{CurrencyCondition(61) /* ObtainSpecificCurrency */, "ObtainSpecificCurrencyConditionTrigger",
                &MakeTrigger<ObtainSpecificCurrencyConditionTrigger>},
    TriggerKind{CurrencyCondition(64) /* NotEnoughMoneyOrResource */,
                "NotEnoughMoneyOrResourceConditionTrigger",
                &MakeTrigger<NotEnoughMoneyOrResourceConditionTrigger>},
    TriggerKind{CurrencyCondition(68) /* HaveResources */, "HaveResourcesConditionTrigger",
                &MakeTrigger<HaveResourcesConditionTrigger>},
    TriggerKind{CurrencyCondition(69) /* NotHaveResources */, "NotHaveResourcesConditionTrigger",
                &MakeTrigger<NotHaveResourcesConditionTrigger>},
    TriggerKind{CurrencyCondition(78) /* ObtainProduct */, "ObtainResourcesConditionTrigger",
                &MakeTrigger<ObtainResourcesConditionTrigger>},
    TriggerKind{CurrencyCondition(79) /* ObtainProductBySource */, "ObtainProductFromSourceConditionTrigger",
                &MakeTrigger<ObtainProductFromSourceConditionTrigger>},
    TriggerKind{CurrencyCondition(89) /* SpendProduct */, "SpendProductConditionTrigger",
                &MakeTrigger<SpendProductConditionTrigger>},
    TriggerKind{CurrencyCondition(124) /* HaveAnyProductWarehouse */,
                "HaveAnyProductWarehouseConditionTrigger",
                &MakeTrigger<HaveAnyProductWarehouseConditionTrigger>},
};

}  // namespace

std::span<const TriggerKind> CurrencyTriggerKinds() {
    return kCurrencyTriggerKinds;
}

}  // namespace fd
