#pragma once

// An attentions controller for tests and benchmarks of the attention components: as far as a
// component uses it, with one real attention bubble per map id, taken from a pool of its own on the
// engine's scene (a bubble is made when none is free) and given back on removal; each policy it
// makes returns the kinds the test sets. Free of the test framework. Header-only.

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "citylife/attentions/BuildingAttentionPolicy.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

namespace fd::testing {

// A policy that returns the kinds the test set, and counts its calls.
class SetKindsPolicy final : public BuildingAttentionPolicy {
public:
    explicit SetKindsPolicy(const AttentionsTypes& kinds) : m_kinds(kinds) {}
    AttentionData CalculateAttention() override {
        ++calls;
        return AttentionData(m_kinds);
    }
    int calls = 0;

private:
    const AttentionsTypes& m_kinds;
};

// One bubble per key; what it was asked is recorded.
class SceneAttentionsController final : public IBuildingAttentionsController {
public:
    explicit SceneAttentionsController(engine::Engine& engine) : m_engine(engine) {}

    // When set, the bubbles run their requirements hiding on it (else it ends at once).
    tween::Tweener* tweener = nullptr;

    BuildingStatesAttentionView* AddAttentionView(AttentionViewKey key) override {
        adds.push_back(key.mapId);
        addedKinds.push_back(key.kind);
        if (!templateLoaded) {
            return nullptr;
        }
        if (BuildingStatesAttentionView* held = GetAttentionView(key)) {
            return held;
        }
        BuildingStatesAttentionView* view = nullptr;
        if (!m_free.empty()) {
            view = m_free.back();
            m_free.pop_back();
        } else {
            engine::GameObject& object = m_engine.CreateGameObject("BuildingStatesAttentionView");
            view = &object.AddComponent<BuildingStatesAttentionView>();
            view->jTweener = tweener;
            ++made;
        }
        ++pops;
        view->Retain();
        view->SetButtonInteractability(true);
        m_held[Key(key)] = view;
        return view;
    }
    BuildingStatesAttentionView* GetAttentionView(AttentionViewKey key) const override {
        const auto found = m_held.find(Key(key));
        return found != m_held.end() ? found->second : nullptr;
    }
    void RemoveBuildingStatesAttentionView(AttentionViewKey key) override {
        removed.push_back(key.mapId);
        const auto found = m_held.find(Key(key));
        if (found == m_held.end()) {
            return;
        }
        found->second->Release();
        m_free.push_back(found->second);
        m_held.erase(found);
    }
    void RemoveAllStatesAttentionView() override {
        for (const auto& [id, view] : m_held) {
            view->Release();
            m_free.push_back(view);
        }
        m_held.clear();
    }
    void RemoveAllStatesAttentionViewByTypes(AttentionsTypes /*types*/) override {}
    void OrderBuildingStatesAttentionViews() override {}
    void SetActiveAttentions(bool /*isActive*/) override {}
    void SetAttentionsInteractable(bool /*interactable*/) override {}
    std::shared_ptr<BuildingAttentionPolicy> GetAttentionPolicy(std::type_index modelClass) override {
        policyClasses.push_back(modelClass);
        std::shared_ptr<BuildingAttentionPolicy> policy =
            makePolicy ? makePolicy(modelClass) : std::make_shared<SetKindsPolicy>(kinds);
        policies.push_back(policy);
        return policy;
    }

    // The kinds every policy of the default factory returns.
    AttentionsTypes kinds = AttentionsTypes::None;
    // Makes the policies when set.
    std::function<std::shared_ptr<BuildingAttentionPolicy>(std::type_index)> makePolicy;
    // While false, no bubble is handed out (the template is not loaded yet).
    bool templateLoaded = true;

    // The map ids of the keys asked for, and their kinds.
    std::vector<int> adds;
    std::vector<AttentionTargetKind> addedKinds;
    std::vector<int> removed;
    int pops = 0;
    int made = 0;
    std::vector<std::type_index> policyClasses;
    std::vector<std::shared_ptr<BuildingAttentionPolicy>> policies;

private:
    static std::pair<AttentionTargetKind, int> Key(AttentionViewKey key) { return {key.kind, key.mapId}; }

    engine::Engine& m_engine;
    std::map<std::pair<AttentionTargetKind, int>, BuildingStatesAttentionView*> m_held;
    std::vector<BuildingStatesAttentionView*> m_free;
};

}  // namespace fd::testing
