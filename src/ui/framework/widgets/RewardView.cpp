/*
 * Turns an award into a spawned icon and a count text, and lets a pool reuse the view. Both Init
 * overloads store the award and end in InitReward, which swaps the icon and rewrites the label.
 * The pool callbacks reach the view's own object through one cached reference, so they can tell
 * when it is gone. Injection has to come before Init with a reward record, because the conversion
 * calls the reward service directly.
 */
#include "ui/framework/widgets/RewardView.h"

#include <string>
#include <utility>

#include "contracts/quests/awards/IAwardAction.h"
#include "core/pools/CloneLookup.h"
#include "core/pools/IObjectsPull.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/IRewardService.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The cached object is left out too: copied, it would make the clone switch and destroy the
// original's object.
RewardView::RewardView(const RewardView& other)
    : engine::CloneableComponent<RewardView, ioc::View>(other),
      IPullableObject(other),
      jRewardService(other.jRewardService),
      _rewardsContainer(other._rewardsContainer),
      _rewardRoot(other._rewardRoot),
      _amountText(other._amountText) {}

void RewardView::Inject(ioc::Injector& injector) {
    ioc::View::Inject(injector);
    injector(jRewardService);
}

// The rewards container is not remapped, so clone and original ask the same one.
void RewardView::OnCloned(const engine::CloneMap& clones) {
    ioc::View::OnCloned(clones);
    _rewardRoot = clones.Remap(_rewardRoot);
    _amountText = clones.Remap(_amountText);
}

void RewardView::Init(const WorthData& worthData) {
    _awardAction = jRewardService->ConvertRewardDataToAwardAction(worthData, std::nullopt);
    InitReward();
}

void RewardView::Init(std::shared_ptr<IAwardAction> awardAction) {
    _awardAction = std::move(awardAction);
    InitReward();
}

void RewardView::InitReward() {
    // The old icon goes before the lookup, so an award without a template leaves no stale icon
    // behind.
    engine::Destroy(_spawnedReward.Get());
    _spawnedReward = {};
    const engine::GameObject* icon = _rewardsContainer != nullptr && _awardAction != nullptr
                                         ? _rewardsContainer->GetView(*_awardAction)
                                         : nullptr;
    if (icon != nullptr) {
        _spawnedReward =
            engine::Instantiate(*icon, _rewardRoot != nullptr ? &_rewardRoot->GetGameObject() : nullptr);
    }
    if (_amountText != nullptr) {
        _amountText->SetText(_awardAction != nullptr ? std::to_string(_awardAction->AwardCount())
                                                     : std::string());
    }
}

engine::GameObject* RewardView::CachedGameObject() {
    // The flag is separate from the reference because a null reference has two meanings: not taken
    // yet, or object destroyed. Once set, a destroyed object reads as null and is not fetched
    // again.
    if (!_cached) {
        _cached = true;
        _cachedGameObject = &GetGameObject();
    }
    return _cachedGameObject.Get();
}

IPullableObject* RewardView::CloneObject() {
    if (CachedGameObject() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<RewardView*>(pools::internal::CloneOwnerOf(*this));
}

void RewardView::SwitchTo(bool on) {
    engine::GameObject* owner = CachedGameObject();
    if (owner == nullptr) {
        engine::Log::Warning("Can't get gameObject, seems to object has been destroyed just now");
        return;
    }
    SetEnabled(on);
    owner->SetActive(on);
}

void RewardView::OnPop() {
    SwitchTo(true);
}

void RewardView::OnPush() {
    SwitchTo(false);
}

void RewardView::FreeObject() {
    if (_pullSource != nullptr) {
        _pullSource->PushInstance(this);
    } else {
        DestroyObject();
    }
}

void RewardView::DestroyObject() {
    engine::Destroy(CachedGameObject());
}

}  // namespace fd
