#pragma once

#include <map>
#include <vector>

#include "platform/engine/Object.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IIconProvider;
class OrderItem;
class ShipRewardItem;
class WorthData;

class OrderView;

// The requirement and reward items of an order panel's cards, kept for reuse: a refresh
// deactivates them and the next fill takes them again instead of making new ones. Main thread only.
class OrderCardPools {
public:
    // An inactive item made from `original` before, activated, moved to the end of `parent` with its
    // offsets and scale reset; or a new one there.
    engine::GameObject* TakeItem(const engine::GameObject& original, engine::GameObject& parent);
    // An inactive reward item of that card, activated; or a new one of the card's reward template in
    // its rewards row (null when the card lacks either).
    engine::GameObject* TakeRewardItem(OrderView& card);
    // Puts the icon template of the reward into the item's container, from the pool (an icon shown
    // before and put away is used again, none is destroyed); nothing without icons, a template for
    // the reward or a container.
    void PlaceRewardIcon(ShipRewardItem& item, const IIconProvider* icons, const WorthData& reward);
    // Gives the requirement item the sprite of the first image of the building's icon template;
    // without one the item shows no sprite.
    static void SetRequirementIcon(OrderItem& item, const IIconProvider* icons, int buildingId, int level);
    // Deactivates every item taken.
    void DeactivateAll();

private:
    std::map<const engine::GameObject*, std::vector<engine::ObjectRef<engine::GameObject>>> m_items;
    std::map<const OrderView*, std::vector<engine::ObjectRef<engine::GameObject>>> m_rewardItems;
};

}  // namespace fd
