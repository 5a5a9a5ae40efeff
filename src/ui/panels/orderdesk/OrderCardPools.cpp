/*
 * Hands out the items and icons of order cards from two pools and makes a new one when none is
 * free. Nothing is marked as taken or returned: an item that is inactive in the hierarchy counts
 * as free, so taking is activating and DeactivateAll gives everything back. Items made from a
 * template can move between parents, while reward items stay with the card they were made for.
 */
#include "ui/panels/orderdesk/OrderCardPools.h"

#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "vocabulary/WorthData.h"

namespace fd {

void OrderCardPools::PlaceRewardIcon(ShipRewardItem& item, const IIconProvider* icons,
                                     const WorthData& reward) {
    const RewardsContainer* rewards = icons != nullptr ? icons->Rewards() : nullptr;
    const engine::GameObject* original = rewards != nullptr ? rewards->GetView(reward) : nullptr;
    engine::GameObject* container = item.Container();
    if (original != nullptr && container != nullptr) {
        TakeItem(*original, *container);
    }
}

void OrderCardPools::SetRequirementIcon(OrderItem& item, const IIconProvider* icons, int buildingId,
                                        int level) {
    const engine::GameObject* original =
        icons != nullptr ? icons->GetBuildingView(buildingId, level) : nullptr;
    const auto* image = original != nullptr ? original->GetComponentInChildren<ui::Image>(true) : nullptr;
    // Setting an empty sprite matters for a reused item, which could otherwise go on showing the
    // picture of its last order.
    item.SetSprite(image != nullptr ? image->GetSprite() : std::nullopt);
}

engine::GameObject* OrderCardPools::TakeItem(const engine::GameObject& original, engine::GameObject& parent) {
    std::vector<engine::ObjectRef<engine::GameObject>>& made = m_items[&original];
    for (const auto& object : made) {
        engine::GameObject* live = object.Get();
        // A reference whose object has been destroyed stays in the list and is passed over.
        if (live == nullptr || live->ActiveInHierarchy()) {
            continue;
        }
        live->SetActive(true);
        live->SetParent(&parent, false);
        if (auto* rect = live->GetComponent<ui::RectTransform>()) {
            rect->SetOffsetMin({0.0f, 0.0f});
            rect->SetOffsetMax({0.0f, 0.0f});
        }
        live->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        live->SetSiblingIndex(parent.ChildCount());
        return live;
    }
    engine::GameObject* fresh = engine::Instantiate(original, &parent);
    fresh->SetActive(true);
    made.emplace_back(fresh);
    return fresh;
}

// Keyed by card because the items stay in that card's row, so no new parent or place is set. The
// card has to be active first: an item under an inactive card still reads as free, and the next
// call would hand the same one out again.
engine::GameObject* OrderCardPools::TakeRewardItem(OrderView& card) {
    std::vector<engine::ObjectRef<engine::GameObject>>& made = m_rewardItems[&card];
    for (const auto& object : made) {
        engine::GameObject* live = object.Get();
        if (live != nullptr && !live->ActiveInHierarchy()) {
            live->SetActive(true);
            return live;
        }
    }
    engine::GameObject* original = card.RewardTemplate();
    engine::GameObject* parent = card.RewardsContainer();
    if (original == nullptr || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* fresh = engine::Instantiate(*original, parent);
    fresh->SetActive(true);
    fresh->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    made.emplace_back(fresh);
    return fresh;
}

namespace {

template <typename Pools>
void DeactivatePooledItems(Pools& pools) {
    for (auto& [key, made] : pools) {
        for (const auto& object : made) {
            if (engine::GameObject* live = object.Get()) {
                live->SetActive(false);
            }
        }
    }
}

}  // namespace

// Both pools go together: a reward item used again still holds its former icon as a child, and
// that icon stays out of sight because it was deactivated here too.
void OrderCardPools::DeactivateAll() {
    DeactivatePooledItems(m_items);
    DeactivatePooledItems(m_rewardItems);
}

}  // namespace fd
