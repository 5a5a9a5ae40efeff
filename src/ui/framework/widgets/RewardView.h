#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "vocabulary/IPullableObject.h"

namespace fd::engine {
class CloneMap;
class GameObject;
}  // namespace fd::engine
namespace fd::ioc {
class Injector;
}
namespace fd::ui {
class Label;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class IAwardAction;
class IObjectsPull;
class IRewardService;
class RewardsContainer;
class WorthData;

// One reward's icon with its amount, as lists of rewards show them: the icon is the rewards
// container's template of the award, made under the reward root; the label shows the award's
// count. A pooled view: popped it switches on, pushed it switches off, freed it goes back to its
// pool (or is destroyed without one).
class RewardView : public engine::CloneableComponent<RewardView, ioc::View>, public IPullableObject {
public:
    RewardView() = default;
    // A copy keeps neither its icon, its award nor its pool.
    RewardView(const RewardView& other);
    RewardView& operator=(const RewardView&) = delete;

    void Inject(ioc::Injector& injector) override;
    // A clone points at its own root and label.
    void OnCloned(const engine::CloneMap& clones) override;

    void Setup(const RewardsContainer* rewardsContainer, ui::RectTransform* rewardRoot,
               ui::Label* amountText) {
        _rewardsContainer = rewardsContainer;
        _rewardRoot = rewardRoot;
        _amountText = amountText;
    }

    // Shows the award the reward record converts to (through the reward service).
    void Init(const WorthData& worthData);
    void Init(std::shared_ptr<IAwardAction> awardAction);
    // Replaces the icon by the container's template of the award and writes its count.
    void InitReward();

    const std::shared_ptr<IAwardAction>& Award() const { return _awardAction; }
    engine::GameObject* SpawnedReward() const { return _spawnedReward.Get(); }

    IPullableObject* CloneObject() override;
    IObjectsPull* pullSource() const override { return _pullSource; }
    void pullSource(IObjectsPull* source) override { _pullSource = source; }
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;

    IRewardService* jRewardService = nullptr;

private:
    // Its own scene object, taken on first use; null once that object is gone.
    engine::GameObject* CachedGameObject();
    // Switches the view and its object on or off, unless the object is gone (warned).
    void SwitchTo(bool on);

    const RewardsContainer* _rewardsContainer = nullptr;
    ui::RectTransform* _rewardRoot = nullptr;
    ui::Label* _amountText = nullptr;
    engine::ObjectRef<engine::GameObject> _spawnedReward;
    std::shared_ptr<IAwardAction> _awardAction;
    engine::ObjectRef<engine::GameObject> _cachedGameObject;
    bool _cached = false;
    IObjectsPull* _pullSource = nullptr;
};

}  // namespace fd
