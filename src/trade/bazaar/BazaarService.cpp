/*
 * Keeps the bazaar's current offers in m_data and carries out purchases on them through the trade
 * endpoints. Init fetches the offers once the player's level reaches the trading shop's unlock
 * level, and an applied answer replaces m_data as a whole. A purchase is charged on the client
 * first, then sent, and its callback is told from the answer or the failure closure. These
 * closures hold a copy of m_alive, so one arriving after Dispose or destruction does nothing. Top
 * slots and loot boxes share m_buyingProduct, which admits one such request at a time; the shuffle
 * and the bottom slots do not use it.
 */
#include "trade/bazaar/BazaarService.h"

#include <algorithm>
#include <utility>

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/server/ITradeEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

void LogBazaar(const std::string& line) {
    FD_LOG_WARNING(LoggingChannel::Purchases, "[Bazaar] " + line);
}

}  // namespace

BazaarService::BazaarService() = default;

BazaarService::~BazaarService() {
    *m_alive = false;
}

void BazaarService::Inject(ioc::Injector& in) {
    in(jTradeEndpoints)(jBazaarBuyProductSignal)(jBazaarBuyLootBoxSignal)(jUserLevelUpSignal)(jPlayerProfile);
    in(jPlayerResources)(jGameConfigData)(jPopupManager)(jQueltAnalytics)(jGameManager)(jBuildingsUnlockService);
    // Kept because ToAwardActions asks the binder for a new award per reward at the time of a
    // purchase.
    m_awards = &in.Binder();
}

// Callers may pass no callback, and calling an empty std::function throws, so results go through
// this check.
void BazaarService::Tell(const Done& callback, bool ok) {
    if (callback) {
        callback(ok);
    }
}

// Splits the configured products by rarity, then takes the unlock level from the type of the first
// trading shop on the global map. Without a shop it returns before listening for level-ups, so
// nothing is fetched from here.
void BazaarService::Init() {
    *m_alive = false;
    // Requests sent earlier still hold the old flag, now false. A new flag is needed because
    // setting the old one back to true would let their answers in again.
    m_alive = std::make_shared<bool>(true);
    m_buyingProduct = false;
    m_rare.clear();
    m_common.clear();
    for (const SoukTopSlot& product : SoukConfig().BazaarProducts) {
        (product.IsRare ? m_rare : m_common).push_back(product);
    }
    const IGameManager::MapObjects* shops = jGameManager->FindAllMapObjectsOnMapByType(
        BusinessSectorsTypes::Global, MapObjectintTypes::TradingShop);
    if (shops == nullptr || shops->empty() || shops->front() == nullptr) {
        FD_LOG(LoggingChannel::Purchases,
               "[Bazaar] No trading shop on the global map: the bazaar stays closed");
        return;
    }
    // The listener reads m_soukUnlockLevel when the signal arrives, so the level may be assigned
    // below. Each level-up from that level on fetches again: with an unlock level of 8, reaching 7
    // does nothing, while 8 and 9 both fetch.
    m_connections += jUserLevelUpSignal->AddListener([this] {
        if (jPlayerProfile->CurrentLevel() >= m_soukUnlockLevel) {
            FetchBazaar();
        }
    });
    m_soukUnlockLevel =
        jBuildingsUnlockService->GetBuildingUnlockLevel(shops->front()->ObjectTypeID().Value());
    // A player already at the level would otherwise wait for the next level-up to get any offers.
    if (jPlayerProfile->CurrentLevel() >= m_soukUnlockLevel) {
        FetchBazaar();
    }
}

// Stops the listening and cuts off pending requests. m_data is not reset, so the accessors go on
// returning the last offers.
void BazaarService::Dispose() {
    m_connections.DisconnectAll();
    m_rare.clear();
    m_common.clear();
    // The answer that would lower this flag is ignored from here on, so it has to be lowered by
    // hand.
    m_buyingProduct = false;
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
}

// Without configuration data the empty config serves: Init then sorts no products and an unlock
// finds no price.
const fd::SoukConfig& BazaarService::SoukConfig() const {
    return jGameConfigData != nullptr ? jGameConfigData->SoukConfig() : m_emptyConfig;
}

// Null means that no offers were applied yet, an empty list that the offers hold no boxes. This
// pointer and those of the two trade lines lead into m_data, so read them anew after each answer
// instead of keeping them.
const std::vector<BazaarLootBox>* BazaarService::LootBoxes() const {
    return m_data != nullptr ? &m_data->LootBoxes : nullptr;
}

const SoukTopTradeline* BazaarService::TopTradeline() const {
    return m_data != nullptr ? &m_data->TopTradeItems : nullptr;
}

const std::vector<SoukBottomOffer>* BazaarService::BottomTradeline() const {
    return m_data != nullptr ? &m_data->BottomTradeItems : nullptr;
}

std::int64_t BazaarService::OffersEndTime() const {
    return m_data != nullptr ? m_data->ExpireTime : 0;
}

// Takes over the whole answer, or keeps the old offers on a null one. It does not raise m_created;
// that is left to the caller, which knows whether listeners should rebuild.
bool BazaarService::Apply(const std::shared_ptr<fd::SoukData>& answer) {
    if (answer == nullptr) {
        LogBazaar("The server answered no offers; the offers shown stay");
        return false;
    }
    m_data = answer;
    return true;
}

// As Apply replaces everything, an answer without a bottom line would wipe the bottom offers on
// show, so it is refused. A null answer passes this check and is logged and refused by Apply.
bool BazaarService::ApplyTopLineAnswer(const std::shared_ptr<fd::SoukData>& answer, const std::string& what) {
    if (answer != nullptr && !answer->HasBottomTradeline) {
        LogBazaar("The answer to " + what + " has no bottom trade line and is not applied");
        return false;
    }
    return Apply(answer);
}

// The listeners of m_created hear of the new offers before the callback does. The callback is told
// in either case, the listeners only when the answer was applied.
void BazaarService::ApplyAnnounceAndTell(const std::shared_ptr<fd::SoukData>& answer, const Done& callback) {
    const bool applied = Apply(answer);
    if (applied) {
        m_created.Dispatch();
    }
    Tell(callback, applied);
}

// The callback comes by shared pointer because the answer closure of the same request needs it
// too. The returned closure captures no this, just the flag and the callback.
std::function<void()> BazaarService::Fail(std::shared_ptr<Done> callback) const {
    return [alive = m_alive, callback = std::move(callback)] {
        if (*alive) {
            Tell(*callback, false);
        }
    };
}

// The first entry for the slot counts. No value means that the unlock must be refused, whereas a
// configured 0 is a valid price and makes the unlock free.
std::optional<int> BazaarService::ConfiguredUnlockPrice(const std::vector<TradeLineUnlockSlotPrice>& line,
                                                        int slotId, const char* lineName) const {
    const auto entry = std::find_if(
        line.begin(), line.end(), [slotId](const TradeLineUnlockSlotPrice& e) { return e.SlotId == slotId; });
    if (entry == line.end()) {
        LogBazaar(std::string("The ") + lineName + " slot " + std::to_string(slotId) +
                  " has no unlock price in the configuration");
        return std::nullopt;
    }
    return entry->UnlockSlotPrice;
}

// The currency is chosen by the member function passed in, so key and hard currency share the same
// rules: 0 succeeds without touching the resources, a negative price is refused before the call,
// and on false the caller must send nothing.
bool BazaarService::Charge(int price, bool (IPlayerResources::*remove)(int), const std::string& what) {
    if (price == 0) {
        return true;
    }
    if (price < 0 || !(jPlayerResources->*remove)(price)) {
        LogBazaar("The price " + std::to_string(price) + " of " + what + " is not paid; nothing is sent");
        return false;
    }
    return true;
}

// The flag is lowered before the callback runs, so that the callback itself can start the next
// purchase.
std::function<void()> BazaarService::FailBusy(Done callback) {
    return [this, alive = m_alive, callback = std::move(callback)] {
        if (!*alive) {
            return;
        }
        m_buyingProduct = false;
        Tell(callback, false);
    };
}

void BazaarService::FetchBazaar() {
    jTradeEndpoints->LoadSouk([this, alive = m_alive](std::shared_ptr<fd::SoukData> answer) {
        if (*alive && Apply(answer)) {
            m_created.Dispatch();
        }
    });
}

void BazaarService::ShuffleSouk(std::function<void(bool)> resultCallback) {
    // The price the player saw is the one charged, checked before anything is sent.
    const int price = m_data != nullptr ? m_data->ShufflePrice : 0;
    // Checked apart from Charge so that the popup can name the missing amount: at a price of 30
    // with 20 in hand it asks for 10, and nothing is charged or sent.
    if (price > 0 && jPlayerResources->HardCurrency() < price) {
        jPopupManager->Show(std::make_shared<NotEnoughMoneyPopupSettings>(
                                WorthData(WorthType::Hard, 0, price - jPlayerResources->HardCurrency())),
                            nullptr);
        Tell(resultCallback, false);
        return;
    }
    if (!Charge(price, &IPlayerResources::RemoveHardCurrency, "the shuffle")) {
        Tell(resultCallback, false);
        return;
    }
    if (price > 0) {
        jQueltAnalytics->OnPlayerCurrenciesDecrease(CurencyType::Bucks, price,
                                                    CurrenciesSpendingPlace::SkipShuffleBazaar, "");
    }
    auto callback = std::make_shared<Done>(std::move(resultCallback));
    jTradeEndpoints->ShuffleSouk(
        [this, alive = m_alive, callback](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            const bool applied = Apply(answer);
            // Here the callback runs before m_created is raised, the reverse of
            // ApplyAnnounceAndTell; the new offers are already in m_data by then.
            Tell(*callback, applied);
            if (applied) {
                m_created.Dispatch();
            }
        },
        Fail(callback));
}

// False means that nothing was sent, because another purchase is pending or the price was not
// paid, and the callback is not called. True means that the request went out and the callback gets
// its result. The product is granted at once, not on the answer, and m_created is not raised, so
// the buyer refreshes from the callback.
bool BazaarService::BuyTopSlotProduct(const SoukTopSlot& soukTopSlot, SoukTopTradeItemView* /*productView*/,
                                      std::function<void(bool)> resultCallback) {
    if (m_buyingProduct) {
        return false;
    }
    const int price = soukTopSlot.Price;
    if (!Charge(price, &IPlayerResources::RemoveKeyCurrency,
                "the top slot " + std::to_string(soukTopSlot.SlotId))) {
        return false;
    }
    // Raised only after the charge, since the refusals above return without lowering it.
    m_buyingProduct = true;
    jQueltAnalytics->OnPlayerCurrenciesDecrease(CurencyType::Key, price,
                                                CurrenciesSpendingPlace::BuyBazaarProducts,
                                                std::to_string(soukTopSlot.ProductId));
    jPlayerResources->AddProduct(Id<Product>(soukTopSlot.ProductId), soukTopSlot.Count, true);
    auto callback = std::make_shared<Done>(std::move(resultCallback));
    // The closure copies the slot: the caller's reference may lead into m_data, which an applied
    // answer replaces.
    jTradeEndpoints->BuyTopSoukSlot(
        soukTopSlot.SlotId,
        [this, alive = m_alive, callback, slot = soukTopSlot](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            m_buyingProduct = false;
            jQueltAnalytics->BuySoukSlot("TopSlot", slot.SlotId, std::to_string(slot.ProductId) + " ");
            jBazaarBuyProductSignal->Dispatch(slot);
            Tell(*callback, ApplyTopLineAnswer(answer, "the top slot " + std::to_string(slot.SlotId)));
        },
        FailBusy([callback](bool ok) { Tell(*callback, ok); }));
    return true;
}

// Follows the same return and callback rules as BuyTopSlotProduct, but is paid in hard currency,
// and the price comes from the configuration, not from the offers.
bool BazaarService::UnlockTopSlot(int slotId, std::function<void(bool)> resultCallback) {
    if (m_buyingProduct) {
        return false;
    }
    const std::optional<int> price = ConfiguredUnlockPrice(SoukConfig().TopTradeline, slotId, "top");
    if (!price || !Charge(*price, &IPlayerResources::RemoveHardCurrency,
                          "the unlock of the top slot " + std::to_string(slotId))) {
        return false;
    }
    m_buyingProduct = true;
    auto callback = std::make_shared<Done>(std::move(resultCallback));
    jTradeEndpoints->UnlockTopSoukSlot(
        slotId,
        [this, alive = m_alive, callback, slotId](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            m_buyingProduct = false;
            jQueltAnalytics->UnlockSlotEvent("Souk", slotId, "TopSlot");
            Tell(*callback,
                 ApplyTopLineAnswer(answer, "the unlock of the top slot " + std::to_string(slotId)));
        },
        FailBusy([callback](bool ok) { Tell(*callback, ok); }));
    return true;
}

// Builds awards for the popup to show and grants nothing. A currency of 0 or less gets no award:
// two products, 5 bucks and 0 coins make three awards.
std::vector<std::shared_ptr<IAwardAction>> BazaarService::ToAwardActions(
    const BazaarLootBoxReward& reward) const {
    std::vector<std::shared_ptr<IAwardAction>> awards;
    if (m_awards == nullptr) {
        return awards;
    }
    for (const SoukTopSlot& product : reward.Products) {
        auto award = m_awards->GetInstance<IGiveProductAward>();
        award->Product(Id<Product>(product.ProductId));
        award->Amount(product.Count);
        awards.push_back(std::move(award));
    }
    if (reward.QueltBucks > 0) {
        auto award = m_awards->GetInstance<IPremiumCurrencyAwardAction>();
        award->CurrencyCount(reward.QueltBucks);
        awards.push_back(std::move(award));
    }
    if (reward.QueltCoins > 0) {
        auto award = m_awards->GetInstance<ISoftCurrencyAward>();
        award->SoftCurrencyCount(reward.QueltCoins);
        awards.push_back(std::move(award));
    }
    return awards;
}

// Charges, shows the popup, grants the rewards and only then sends the request; the contents are
// known from the offer, so the player does not wait for the server. The return value and the
// callback follow BuyTopSlotProduct.
bool BazaarService::BuyChests(const BazaarLootBox& lootBox, BazaarChestView* /*productView*/,
                              std::function<void(bool)> resultCallback) {
    if (m_buyingProduct) {
        return false;
    }
    const int price = lootBox.BoxPrice;
    if (!Charge(price, &IPlayerResources::RemoveKeyCurrency, "the loot box " + std::to_string(lootBox.Id))) {
        return false;
    }
    m_buyingProduct = true;
    jQueltAnalytics->OnPlayerCurrenciesDecrease(CurencyType::Key, price, CurrenciesSpendingPlace::BuyChests,
                                                std::to_string(lootBox.Id));
    // The popup only shows the rewards: they are granted here.
    auto popup = std::make_shared<RewardBoxPopupSettings>();
    popup->Awards = ToAwardActions(lootBox.BoxReward);
    popup->GiftBoxType = lootBox.Id;
    jPopupManager->Show(std::move(popup), nullptr);
    // Collects the product ids for the analytics event, each followed by a space: products 12 and
    // 7 give "12 7 ".
    std::string rewards;
    for (const SoukTopSlot& product : lootBox.BoxReward.Products) {
        jPlayerResources->AddProduct(Id<Product>(product.ProductId), product.Count, true);
        rewards += std::to_string(product.ProductId) + " ";
    }
    jPlayerResources->AddSoftCurrency(lootBox.BoxReward.QueltCoins);
    jQueltAnalytics->OnPlayerCurrenciesIncrease(CurencyType::Coins, lootBox.BoxReward.QueltCoins,
                                                AwardSourcePlace::ChestsReward);
    jPlayerResources->AddHardCurrency(lootBox.BoxReward.QueltBucks);
    jQueltAnalytics->OnPlayerCurrenciesIncrease(CurencyType::Bucks, lootBox.BoxReward.QueltBucks,
                                                AwardSourcePlace::TradeMarketLot);
    // Sent out before the request, unlike jBazaarBuyProductSignal, which waits for the answer.
    jBazaarBuyLootBoxSignal->Dispatch(lootBox);
    auto callback = std::make_shared<Done>(std::move(resultCallback));
    jTradeEndpoints->BuySoukLootbox(
        lootBox.Id,
        [this, alive = m_alive, callback, type = lootBox.Id, rewards](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            m_buyingProduct = false;
            jQueltAnalytics->BuySoukSlot("Lootbox", type, rewards);
            Tell(*callback, Apply(answer));
        },
        FailBusy([callback](bool ok) { Tell(*callback, ok); }));
    return true;
}

// Has no return value, so a refusal reaches the callback as false, where UnlockTopSlot would
// return false and leave the callback alone.
void BazaarService::UnlockBottomSlot(int slotId, std::function<void(bool)> callback) {
    const std::optional<int> price = ConfiguredUnlockPrice(SoukConfig().BottomTradeline, slotId, "bottom");
    if (!price || !Charge(*price, &IPlayerResources::RemoveHardCurrency,
                          "the unlock of the bottom slot " + std::to_string(slotId))) {
        Tell(callback, false);
        return;
    }
    auto shared = std::make_shared<Done>(std::move(callback));
    jTradeEndpoints->UnlockBottomSoukSlot(
        slotId,
        [this, alive = m_alive, shared, slotId](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            jQueltAnalytics->UnlockSlotEvent("Souk", slotId, "BottomSlot");
            ApplyAnnounceAndTell(answer, *shared);
        },
        Fail(shared));
}

// Finds the offer by its id, charges it and sends the request. Unlike a top slot's product, the
// offer's products are granted when the answer arrives, and every refusal is told to the callback.
void BazaarService::BuyBottomProduct(int slotId, std::function<void(bool)> callback) {
    SoukBottomOffer* offer = nullptr;
    if (m_data != nullptr) {
        for (SoukBottomOffer& candidate : m_data->BottomTradeItems) {
            if (candidate.Id == slotId) {
                offer = &candidate;
                break;
            }
        }
    }
    if (offer == nullptr) {
        LogBazaar("No bottom offer in the slot " + std::to_string(slotId));
        Tell(callback, false);
        return;
    }
    const std::optional<Price> price = offer->GetPrice();
    if (!price) {
        LogBazaar("The bottom offer of the slot " + std::to_string(slotId) + " has no price (currency " +
                  std::to_string(offer->Currency) + "); nothing is bought");
        Tell(callback, false);
        return;
    }
    // The offer names its own currency, so the payment goes through its Price instead of Charge;
    // as there, a price of 0 skips the removal.
    if (price->GetPriceValue() != 0 && !jPlayerResources->RemoveCurrencyOrProduct(&*price)) {
        LogBazaar("The price " + std::to_string(price->GetPriceValue()) +
                  " of the bottom offer of the slot " + std::to_string(slotId) +
                  " is not paid; nothing is sent");
        Tell(callback, false);
        return;
    }
    // Marks the offer in m_data itself, so that BottomTradeline shows it sold while the request
    // runs; an applied answer replaces the mark with the server's state.
    offer->SoldOut = true;
    auto shared = std::make_shared<Done>(std::move(callback));
    // The products are copied because offer points into m_data, and another answer, such as a
    // shuffle's, may replace that before this one arrives.
    jTradeEndpoints->BuyBottomSoukSlot(
        slotId,
        [this, alive = m_alive, shared, slotId,
         products = offer->Products](std::shared_ptr<fd::SoukData> answer) {
            if (!*alive) {
                return;
            }
            std::string rewards;
            // Granted before the announcement, so that listeners and the callback find the
            // products already added.
            for (const auto& [productId, amount] : products) {
                jPlayerResources->AddProduct(Id<Product>(productId), amount, true);
                rewards += std::to_string(productId) + " ";
            }
            jQueltAnalytics->BuySoukSlot("BottomSlot", slotId, rewards);
            ApplyAnnounceAndTell(answer, *shared);
        },
        Fail(shared));
}

}  // namespace fd
