#include "ui/panels/orderdesk/OrderCardPools.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/orderdesk/OrderView.h"

namespace fd {

engine::GameObject* OrderCardPools::TakeItem(engine::GameObject& original, engine::GameObject& parent) {
    std::vector<engine::ObjectRef<engine::GameObject>>& made = m_items[&original];
    for (const auto& object : made) {
        engine::GameObject* live = object.Get();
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

void OrderCardPools::DeactivateAll() {
    DeactivatePooledItems(m_items);
    DeactivatePooledItems(m_rewardItems);
}

}  // namespace fd
