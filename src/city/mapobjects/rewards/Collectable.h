#pragma once

#include <functional>
#include <memory>

#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// A map object collected with one tap (or through the pick button over it) that then hands out a
// reward drawn from the building reward pools and leaves the map: debris and gems. Each building of
// the drawn entry is a reward of its own with a server record; when the object's type and level have
// a building reward timer configured, the first collect starts that timer and the rewards are
// claimed when it ends or is skipped. The reward button over the object drives the claim
// (IRewardAttention). Main thread only.
class Collectable : public Mergeable,
                    public ICollectable,
                    public IRewardAttention,
                    public ITimerAttention,
                    public IInteractable {
public:
    ~Collectable() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // ICollectable.
    bool IsCollectable() const override { return m_isCollectable; }
    void IsCollectable(bool value) { m_isCollectable = value; }
    bool ShowPickButton() const override { return m_showPickButton; }
    void ShowPickButton(bool value) override { m_showPickButton = value; }
    bool IsPickButtonVisible() const override { return false; }
    bool ShouldShowRewardButton() const override { return m_shouldShowRewardButton; }
    void ShouldShowRewardButton(bool value) override { m_shouldShowRewardButton = value; }
    // Without a reward timer configured: shows the rewards (and claims by itself from now on when
    // they hold fewer than two buildings). With one: starts it, offers the skip while it runs, or
    // asks the reward button to claim once it has ended.
    void CollectMapBuilding(Vector3F position) override;
    // Draws the rewards again, unless a reward timer exists.
    void RecalculateReward() override;

    // IRewardAttention.
    signals::Signal<>& OnRewardsChanged() override { return m_rewards.OnRewardsChanged(); }
    signals::Signal<>& ClickOnRewardButton() override { return m_rewards.ClickOnRewardButton(); }
    const RewardList& RewardsToSpawn() const override { return m_rewards.Rewards(); }
    bool IsRewardAttentionAvailable() const override { return m_rewards.IsRewardAttentionAvailable(); }
    bool RewardAvailable() const override { return m_rewards.RewardAvailable(); }
    void RewardAvailable(bool value) override { m_rewards.RewardAvailable(value); }
    bool IncludeSelfPosition() const override { return true; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return *m_autoClaim; }
    // Takes the received rewards off the list, reports the claim, dispatches the collected signal,
    // and leaves the map once no reward is left. Nothing received: the no-reward popup.
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override;
    void OnRewardClickProcessed() override {}
    // A reward building about to stand on the object's own cell takes the object off the map first.
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) override;
    void TryClaimReward() override { m_rewards.TryClaimReward(); }

    // ITimerAttention: the reward timer, once started.
    signals::Signal<>& OnTimerChanged() override { return m_onTimerChanged; }
    signals::Signal<>& OnTimerClicked() override { return m_onTimerClicked; }
    bool IsTimerEnabled() const override { return true; }
    std::shared_ptr<ITimer> RewardTimer() const override { return m_timer; }
    // The timer button over the object: the skip offer.
    void OnTimerButtonClicked() override { ShowSkipTime(); }

    bool HasUnclaimedRewards() const override { return m_rewards.HasUnclaimedRewards(); }
    // The pool entry the rewards were drawn from (0 when restored).
    int RewardId() const { return m_rewardId; }
    const ClaimableRewards& Rewards() const { return m_rewards; }

    void OnInitOnMap(IMapObject& prototype) override;
    void RemoveMapObject() override;
    void LocalUpdateBuilding(bool addRewardAfterServerCallback) override;
    // Takes the collectable fields of the catalogue entry the object is placed from.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;

    // Takes the object off its sector's map and drops its reward timer; nothing once removed.
    void RemoveMapObjectInternal();

protected:
    Collectable();
    void InitInternal() override;

    // Draws one pool entry when the object has no server records, else restores them.
    void InitRewards();
    // An empty list claims at once with nothing received; else the reward button may show.
    void ShowRewards();
    // While the reward timer runs: skips a free timer at once, else offers the skip popup.
    void ShowSkipTime();
    // The collectable fields of a server model or catalogue entry; a model of another class is
    // logged and its fields are not taken.
    void TakeCollectableFields(const IMapObject& model, const char* from);
    // Shows the no-reward popup.
    void ShowNoRewardPopup();
    // The tap steps after the deposit check: the pick button when ShowPickButton, else the collect
    // when IsCollectable, else the info button at the tap.
    void TapPickCollectOrInfo(Vector3F position);
    // The info button at `position`; its press opens the info panel of the object.
    void ShowMergeableButtonView(Vector3F position);
    void CloseButtonView() { m_buttons.Close(); }
    bool IsInfoButtonShown() const { return m_buttons.IsInfoShown(); }
    // Dispatches the signal with this object's view: nothing without a view.
    template <typename Signal>
    void DispatchWithView(Signal& signal);

private:
    void OnTimerEnded();
    void ListenToTimer();
    void OnSwapped(const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps);

    bool m_isCollectable = false;
    bool m_showPickButton = false;
    bool m_shouldShowRewardButton = false;
    int m_rewardId = 0;
    ClaimableRewards m_rewards;
    const IAutoClaimBehaviour* m_autoClaim = &IAutoClaimBehaviour::Default();
    std::shared_ptr<ITimer> m_timer;
    signals::Signal<> m_onTimerChanged;
    signals::Signal<> m_onTimerClicked;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_timerCancelled;
    signals::ScopedConnection m_levelUp;
    signals::ScopedConnection m_swapped;
    MapObjectButtons m_buttons;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Claims by itself when the rewards hold fewer than two buildings.
class CollectableAutoClaimBehaviour final : public IAutoClaimBehaviour {
public:
    bool CanAutoClaim(const RewardList& rewards) const override;
    static const CollectableAutoClaimBehaviour& Instance();
};

}  // namespace fd
