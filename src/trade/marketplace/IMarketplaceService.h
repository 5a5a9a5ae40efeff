#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

class IMarketplaceCategory;
class IMarketplaceData;
class IMarketplaceItem;
class IMarketplaceUserData;
class ITimer;

// The marketplace of buildings: the server's catalogue of offers by category, the player's use of
// them, the refresh timer, buying (the buildings arrive as a gift bubble) and the paid refresh. A
// game service. Main thread only.
class IMarketplaceService : public IGameService {
public:
    using Items = std::vector<std::shared_ptr<IMarketplaceItem>>;
    // Categories in catalogue order, each with its offers.
    using ItemsByCategory = std::vector<std::pair<std::shared_ptr<IMarketplaceCategory>, Items>>;

    // The loaded catalogue; null before the first load and when the server has none.
    virtual std::shared_ptr<IMarketplaceData> MarketplaceData() const = 0;
    // How often the player took each offer.
    virtual const std::vector<std::shared_ptr<IMarketplaceUserData>>& MarketplaceUserData() const = 0;
    // The refresh timer of the current catalogue; null before the first load.
    virtual std::shared_ptr<ITimer> Timer() const = 0;
    // Whether a catalogue is loaded with at least one category to show.
    virtual bool Valid() const = 0;
    // A catalogue was loaded (at start, after a refresh).
    virtual signals::Signal<>& OnMarketplaceInitialized() = 0;
    // A locked offer's unlock conditions were all met.
    virtual signals::Signal<std::shared_ptr<IMarketplaceItem>>& OnMarketplaceItemUnlocked() = 0;
    // An offer was bought.
    virtual signals::Signal<std::shared_ptr<IMarketplaceItem>>& OnMarketplaceItemBought() = 0;
    // Asks the server for an early refresh (the caller has charged its price) and loads the new
    // catalogue; the action gets true once it is loaded.
    virtual void RefreshMarketplace(std::function<void(bool)> action) = 0;
    // Counts a use of the offer (the caller has charged its price) and has its buildings sent as a
    // gift bubble; the callback runs once the bubble is made.
    virtual void BuyMarketplaceItem(std::shared_ptr<IMarketplaceItem> item,
                                    std::function<void()> callback) = 0;
    // How many more times the player may take an offer of a top-level category: its limit minus the
    // player's uses (0 or less for an offer without a limit).
    virtual int GetItemsCountLeft(int itemId) const = 0;
    // The shown offers of the category without a price that the player may still take.
    virtual Items GetFreeItemsInCategory(const IMarketplaceCategory& category) const = 0;
    // GetFreeItemsInCategory of each top-level category that has any.
    virtual ItemsByCategory GetFreeItems() const = 0;
    // The offers directly in the category that are shown: unlocked, and of no swapped building.
    virtual Items GetItemsInCategory(const IMarketplaceCategory& category) const = 0;
    // GetItemsInCategory of each top-level category that has any.
    virtual ItemsByCategory GetItems() const = 0;
};

}  // namespace fd
