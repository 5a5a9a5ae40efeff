#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "trade/marketplace/IMarketplaceService.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace assets {
class TemplateRegistry;
}

class ConditionTriggeredSignal;
class FinishApplicationInitSignal;
class IBubbleService;
class IBuildingService;
class IConditionTrigger;
class IMapObjectsData;
class IMarketplaceCommunicator;
class IMarketplaceHudPart;
class ITimerManager;
class ITriggersService;
class ShowWindowSignal;

// The marketplace of buildings (see IMarketplaceService). Each load replaces the catalogue, the use
// counts, the refresh timer and the unlock triggers (those of the earlier load are dropped first);
// when the refresh timer runs out the catalogue is loaded again. Main thread only.
class MarketplaceService final : public IMarketplaceService {
public:
    MarketplaceService();
    ~MarketplaceService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    std::shared_ptr<IMarketplaceData> MarketplaceData() const override { return m_data; }
    const std::vector<std::shared_ptr<IMarketplaceUserData>>& MarketplaceUserData() const override {
        return m_userData;
    }
    std::shared_ptr<ITimer> Timer() const override { return m_timer; }
    bool Valid() const override;
    signals::Signal<>& OnMarketplaceInitialized() override { return m_onInitialized; }
    signals::Signal<std::shared_ptr<IMarketplaceItem>>& OnMarketplaceItemUnlocked() override {
        return m_onUnlocked;
    }
    signals::Signal<std::shared_ptr<IMarketplaceItem>>& OnMarketplaceItemBought() override {
        return m_onBought;
    }
    void RefreshMarketplace(std::function<void(bool)> action) override;
    void BuyMarketplaceItem(std::shared_ptr<IMarketplaceItem> item, std::function<void()> callback) override;
    int GetItemsCountLeft(int itemId) const override;
    Items GetFreeItemsInCategory(const IMarketplaceCategory& category) const override;
    ItemsByCategory GetFreeItems() const override;
    Items GetItemsInCategory(const IMarketplaceCategory& category) const override;
    ItemsByCategory GetItems() const override;

    // Takes a catalogue and use counts as a load does (also the benchmarks' and tests' entry).
    void SetData(std::shared_ptr<IMarketplaceData> data,
                 std::vector<std::shared_ptr<IMarketplaceUserData>> userData);
    // Every offer of the catalogue tree by id, nested categories included.
    const std::unordered_map<int, std::shared_ptr<IMarketplaceItem>>& ItemsById() const {
        return m_itemsById;
    }

    IMarketplaceCommunicator* jServerCommunicator = nullptr;
    IBubbleService* jBubbleService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IBuildingService* jBuildingService = nullptr;
    ITimerManager* jTimerManager = nullptr;
    ITriggersService* jTriggersService = nullptr;
    IMarketplaceHudPart* jHudPart = nullptr;
    assets::TemplateRegistry* jTemplateRegistry = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    FinishApplicationInitSignal* OnFinishApplicationInitSignal = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;

private:
    void LoadMarketplaceData(std::function<void()> callback);
    void OnDataInitialized();
    void LoadConditionsRecursive(const IMarketplaceCategory& parent);
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void OnTimerFinished();
    void InitBubbleService();
    // `query` of each top-level category, in catalogue order, leaving out the empty lists.
    ItemsByCategory ByTopCategory(Items (MarketplaceService::*query)(const IMarketplaceCategory&)
                                      const) const;
    // The limit of the first direct child of a top-level category with that id; 0 when none.
    int TopLevelLimit(int itemId) const;
    void SendGift(const IMarketplaceItem& item, std::function<void()> created);

    std::shared_ptr<IMarketplaceData> m_data;
    std::vector<std::shared_ptr<IMarketplaceUserData>> m_userData;
    std::shared_ptr<ITimer> m_timer;
    std::unordered_map<int, std::shared_ptr<IMarketplaceItem>> m_itemsById;
    std::unordered_map<int, int> m_topLevelLimits;
    signals::Signal<> m_onInitialized;
    signals::Signal<std::shared_ptr<IMarketplaceItem>> m_onUnlocked;
    signals::Signal<std::shared_ptr<IMarketplaceItem>> m_onBought;
    signals::ConnectionGroup m_connections;
    signals::ConnectionGroup m_timerConnections;
    // Answers and timers that arrive after Dispose or destruction find it false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
