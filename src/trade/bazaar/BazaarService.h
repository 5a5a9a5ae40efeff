#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/GameConfigRecords.h"
#include "platform/signals/Signal.h"
#include "trade/bazaar/IBazaarService.h"

namespace fd {

namespace ioc {
class IInstanceProvider;
class Injector;
}  // namespace ioc

class BazaarBuyLootBoxSignal;
class BazaarBuyProductSignal;
class IAwardAction;
class IBuildingsUnlockService;
class IGameConfigData;
class IGameManager;
class IPlayerProfile;
class IPlayerResources;
class IPopupManager;
class IQueltAnalytics;
class ITradeEndpoints;
class UserLevelUpSignal;
struct BazaarLootBoxReward;

// The bazaar of the global map (see IBazaarService). It loads the offers at its set-up when the
// global map has a trading shop and the player has reached the shop's unlock level, and again at
// each later level-up. The top line and the loot boxes are one operation at a time: a second one
// while the first waits for its answer is refused; the busy mark is cleared at the answer or the
// failure. Main thread only.
class BazaarService final : public IBazaarService {
public:
    BazaarService();
    ~BazaarService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    signals::Signal<>& BazaarCreated() override { return m_created; }
    const std::vector<SoukTopSlot>& RareProducts() const override { return m_rare; }
    const std::vector<SoukTopSlot>& CommonProducts() const override { return m_common; }
    const fd::SoukConfig& SoukConfig() const override;
    const std::vector<BazaarLootBox>* LootBoxes() const override;
    const SoukTopTradeline* TopTradeline() const override;
    const std::vector<SoukBottomOffer>* BottomTradeline() const override;
    std::int64_t OffersEndTime() const override;
    std::shared_ptr<fd::SoukData> SoukData() const override { return m_data; }
    void FetchBazaar() override;
    void ShuffleSouk(std::function<void(bool)> resultCallback) override;
    bool BuyTopSlotProduct(const SoukTopSlot& soukTopSlot, SoukTopTradeItemView* productView,
                           std::function<void(bool)> resultCallback) override;
    bool UnlockTopSlot(int slotId, std::function<void(bool)> resultCallback) override;
    bool BuyChests(const BazaarLootBox& lootBox, BazaarChestView* productView,
                   std::function<void(bool)> resultCallback) override;
    void UnlockBottomSlot(int slotId, std::function<void(bool)> callback) override;
    void BuyBottomProduct(int slotId, std::function<void(bool)> callback) override;

    // Whether a top-line purchase, top unlock or loot box waits for its answer.
    bool IsBuying() const { return m_buyingProduct; }
    int SoukUnlockLevel() const { return m_soukUnlockLevel; }

    // The award actions the reward popup of a loot box shows: one product award per product, then
    // the hard currency and the coins when above 0.
    std::vector<std::shared_ptr<IAwardAction>> ToAwardActions(const BazaarLootBoxReward& reward) const;

    ITradeEndpoints* jTradeEndpoints = nullptr;
    BazaarBuyProductSignal* jBazaarBuyProductSignal = nullptr;
    BazaarBuyLootBoxSignal* jBazaarBuyLootBoxSignal = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IGameConfigData* jGameConfigData = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IGameManager* jGameManager = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;

private:
    using Done = std::function<void(bool)>;
    // Replaces the offers with an answer; false (nothing replaced) for a null answer.
    bool Apply(const std::shared_ptr<fd::SoukData>& answer);
    // An answer of the top line replaces the offers only when it holds a bottom trade line.
    bool ApplyTopLineAnswer(const std::shared_ptr<fd::SoukData>& answer, const std::string& what);
    // The offers replaced, BazaarCreated raised when they were, and the callback told whether.
    void ApplyAnnounceAndTell(const std::shared_ptr<fd::SoukData>& answer, const Done& callback);
    // The failure of an operation: the callback told false.
    std::function<void()> Fail(std::shared_ptr<Done> callback) const;
    // The failure of an operation of the busy line: the mark cleared, the callback told false.
    std::function<void()> FailBusy(Done callback);
    // The configured unlock price of a slot of that line; none, logged, when it has none.
    std::optional<int> ConfiguredUnlockPrice(const std::vector<TradeLineUnlockSlotPrice>& line, int slotId,
                                             const char* lineName) const;
    // Takes `price` (0 takes nothing) through `remove`; false, logged naming `what`, when it is
    // negative or refused.
    bool Charge(int price, bool (IPlayerResources::*remove)(int), const std::string& what);
    static void Tell(const Done& callback, bool ok);

    std::shared_ptr<fd::SoukData> m_data;
    std::vector<SoukTopSlot> m_rare;
    std::vector<SoukTopSlot> m_common;
    signals::Signal<> m_created;
    int m_soukUnlockLevel = 0;
    bool m_buyingProduct = false;
    ioc::IInstanceProvider* m_awards = nullptr;
    signals::ConnectionGroup m_connections;
    fd::SoukConfig m_emptyConfig;
    // Answers that arrive after Dispose or destruction find it false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
