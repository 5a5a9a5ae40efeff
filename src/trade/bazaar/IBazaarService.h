#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

class BazaarChestView;
class SoukTopTradeItemView;
struct BazaarLootBox;     // city/mapobjects/TradeRecords.h
struct SoukBottomOffer;   // city/mapobjects/TradeRecords.h
struct SoukData;          // city/mapobjects/TradeRecords.h
struct SoukTopTradeline;  // city/mapobjects/TradeRecords.h
struct SoukConfig;        // data/config/GameConfigRecords.h
struct SoukTopSlot;       // data/config/GameConfigRecords.h

// The bazaar (the souk) of the global map: the server's offers of its two trade lines and its loot
// boxes, bought, unlocked and shuffled against the player's resources and the server. The souk
// panel is its only caller. A game service. Main thread only.
//
// Every operation charges before it sends: a charge the player cannot pay (or an offer without a
// price) is logged naming the slot and sends and grants nothing. The result callbacks get true
// when the server's answer was applied, false when the operation was refused, failed or its answer
// could not be applied; each callback is called once.
class IBazaarService : public IGameService {
public:
    // New offers were loaded, shuffled or changed by a bottom-line purchase or unlock.
    virtual signals::Signal<>& BazaarCreated() = 0;
    // The configured products that the top line can offer, rare ones and the others.
    virtual const std::vector<SoukTopSlot>& RareProducts() const = 0;
    virtual const std::vector<SoukTopSlot>& CommonProducts() const = 0;
    // The souk block of the game configuration.
    virtual const fd::SoukConfig& SoukConfig() const = 0;
    // The loot boxes on offer; null before the first offers came.
    virtual const std::vector<BazaarLootBox>* LootBoxes() const = 0;
    // The top trade line; null before the first offers came.
    virtual const SoukTopTradeline* TopTradeline() const = 0;
    // The offered slots of the bottom trade line; null before the first offers came.
    virtual const std::vector<SoukBottomOffer>* BottomTradeline() const = 0;
    // The server time (Unix seconds) at which the current offers end.
    virtual std::int64_t OffersEndTime() const = 0;
    // The current offers, the server's last answer; null before the first.
    virtual std::shared_ptr<fd::SoukData> SoukData() const = 0;
    // Asks the server for the current offers.
    virtual void FetchBazaar() = 0;
    // Has the server shuffle the offers, charged the shuffle price shown: not enough hard
    // currency shows the shortage popup and sends nothing.
    virtual void ShuffleSouk(std::function<void(bool)> resultCallback) = 0;
    // Buys a product of the top line for keys, granted before the server answers; false, and
    // nothing charged, while another top-line purchase, top unlock or loot box waits for its answer
    // or when the keys do not cover the price.
    virtual bool BuyTopSlotProduct(const SoukTopSlot& soukTopSlot, SoukTopTradeItemView* productView,
                                   std::function<void(bool)> resultCallback) = 0;
    // Unlocks a slot of the top line for hard currency; false when busy as above or the slot has no
    // configured price or the hard currency does not cover it.
    virtual bool UnlockTopSlot(int slotId, std::function<void(bool)> resultCallback) = 0;
    // Buys a loot box for keys and grants its rewards before the server answers; false when busy or
    // the keys do not cover the price.
    virtual bool BuyChests(const BazaarLootBox& lootBox, BazaarChestView* productView,
                           std::function<void(bool)> resultCallback) = 0;
    // Unlocks a slot of the bottom line for hard currency.
    virtual void UnlockBottomSlot(int slotId, std::function<void(bool)> callback) = 0;
    // Buys an offer of the bottom line, granted when the server answers.
    virtual void BuyBottomProduct(int slotId, std::function<void(bool)> callback) = 0;
};

}  // namespace fd
