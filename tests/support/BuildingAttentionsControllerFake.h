#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "contracts/citylife/IBuildingAttentionsController.h"

namespace fd::testing {

// An attentions controller that holds no bubbles and records the removals it is asked for.
class BuildingAttentionsControllerFake : public IBuildingAttentionsController {
public:
    std::vector<int> removed;
    int removeAllCalls = 0;
    int orderCalls = 0;

    BuildingStatesAttentionView* AddAttentionView(AttentionViewKey /*key*/) override { return nullptr; }
    BuildingStatesAttentionView* GetAttentionView(AttentionViewKey /*key*/) const override { return nullptr; }
    // Records the keys' map ids.
    void RemoveBuildingStatesAttentionView(AttentionViewKey key) override { removed.push_back(key.mapId); }
    void RemoveAllStatesAttentionView() override { ++removeAllCalls; }
    void RemoveAllStatesAttentionViewByTypes(AttentionsTypes /*types*/) override {}
    void OrderBuildingStatesAttentionViews() override { ++orderCalls; }
    void SetActiveAttentions(bool /*isActive*/) override {}
    void SetAttentionsInteractable(bool /*interactable*/) override {}
    std::shared_ptr<BuildingAttentionPolicy> GetAttentionPolicy(std::type_index /*modelClass*/) override {
        return nullptr;
    }
};

}  // namespace fd::testing
