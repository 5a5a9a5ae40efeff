/*
 * Carries a map object from its reward draw to its removal from the map. The reward list is filled
 * when the object is set up, from the server's used records or else from a pool draw keyed by type
 * and level. A collect shows that list at once, or first starts a server timer whose end or
 * cancellation shows it. The claim then takes the received rewards off the list, and an empty list
 * takes the object off the map. m_timer links these steps: once it is set, the rewards are no
 * longer redrawn. Callbacks that may arrive late test m_life before they touch the object.
 */
#include "city/mapobjects/rewards/Collectable.h"

#include <algorithm>
#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "city/mapobjects/rewards/RewardTimerSkip.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

constexpr const char* kCollectableRewardTitle = "UICommon/REWARD_TITLE_TEXT";
constexpr const char* kCollectableNoRewardText = "UICommon/NO_REWARD_AVAILABLE";

ClaimableRewardsPolicy CollectablePolicy() {
    ClaimableRewardsPolicy policy;
    policy.RestoreKeepsClaimedRecords = true;
    policy.SwapLowersLevel = true;
    // A placed building whose reward lost its record takes over a matching one, as the box does.
    policy.RepairKeys = true;
    policy.RecordNonBuildingRewards = true;
    return policy;
}

}  // namespace

// Null entries and rewards of other types do not count, so an empty list passes. One building
// beside five other rewards gives a count of 1 and passes; two buildings give 2 and fail.
bool CollectableAutoClaimBehaviour::CanAutoClaim(const RewardList& rewards) const {
    return std::count_if(rewards.begin(), rewards.end(), [](const auto& reward) {
               return reward != nullptr && reward->Type == WorthType::Building;
           }) < 2;
}

// The object has no state and lives until the program ends, so a Collectable can hold a plain
// pointer to it in m_autoClaim without owning it.
const CollectableAutoClaimBehaviour& CollectableAutoClaimBehaviour::Instance() {
    static const CollectableAutoClaimBehaviour behaviour;
    return behaviour;
}

// The services go in as a function, so they are looked up when ClaimableRewards calls it and not
// while the object is being built.
Collectable::Collectable()
    : m_rewards(*this, CollectablePolicy(), [this] {
          return ClaimableRewards::Services{Service<IBuildingService>(), Service<IMapObjectsData>(),
                                            Service<IBuildingEndpoints>()};
      }) {}

Collectable::~Collectable() = default;

void Collectable::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    Mergeable::ReadJson(json, context);
    ReadMember(json, "collectable", m_isCollectable);
    ReadMember(json, "show_pick_button", m_showPickButton);
}

void Collectable::TakeCollectableFields(const IMapObject& model, const char* from) {
    const auto* collectable = dynamic_cast<const Collectable*>(&model);
    // The cast alone would accept a different class that also derives from Collectable. Comparing
    // the dynamic types demands exactly the same class before a flag is taken.
    if (collectable == nullptr || typeid(*collectable) != typeid(*this)) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[Collectable] The " + std::string(from) + " of " +
                                                    GetMapIDString() + " is of another kind (" +
                                                    std::to_string(static_cast<int>(model.MapObjectType())) +
                                                    "): its fields are not taken.");
        return;
    }
    m_isCollectable = collectable->m_isCollectable;
    m_showPickButton = collectable->m_showPickButton;
}

void Collectable::InitFromPrototype(IMapObject* prototype) {
    Mergeable::InitFromPrototype(prototype);
    if (prototype != nullptr && prototype != this) {
        TakeCollectableFields(*prototype, "prototype");
    }
}

// Just the two flags are copied at this level. The target keeps its own rewards, timer and signal
// connections, and a target that is no Collectable gets nothing from this step.
void Collectable::CopyMembersTo(IMapObject& target) const {
    Mergeable::CopyMembersTo(target);
    if (auto* collectable = dynamic_cast<Collectable*>(&target)) {
        collectable->m_isCollectable = m_isCollectable;
        collectable->m_showPickButton = m_showPickButton;
    }
}

// --- Rewards -------------------------------------------------------------------------------------

void Collectable::InitInternal() {
    Mergeable::InitInternal();
    // The list may have been drawn already when the object was placed.
    m_rewards.ClearRewards();
    InitRewards();
}

// Used records take precedence over a draw: an object the server already has rewards for gets
// those back, and the pools are not asked. Both callers clear the list first, so the result
// replaces the old rewards and does not add to them.
void Collectable::InitRewards() {
    const std::shared_ptr<std::vector<UsedReward>> used = UsedRewards();
    if (used != nullptr && !used->empty()) {
        // Debris reads this flag in MergeIsEnabled, so debris restored with open rewards refuses
        // to merge.
        m_rewards.HasUnclaimedRewards(true);
        m_rewards.CreateRewardsFromServerUsedRewards();
        return;
    }
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardPoolPick> pick =
        pools != nullptr ? pools->GetRandomizerReward(ObjectTypeID().Value(), Level()) : std::nullopt;
    // With no pool service, or no pick for this type and level, the list stays empty. The callback
    // registered in OnInitOnMap tries again once the pools are in.
    if (!pick) {
        return;
    }
    // This method runs again at every redraw, so the connection test keeps the subscription made
    // by the first draw. Objects restored from server records have returned above and do not
    // subscribe here.
    if (auto* swapped = Service<SignalSwappedBuildingData>();
        swapped != nullptr && !m_swapped.IsConnected()) {
        m_swapped = swapped->AddListener(this, &Collectable::OnSwapped);
    }
    m_rewardId = pick->EntryId;
    m_rewards.CreateRewardsFromRandomData({*pick});
}

void Collectable::RecalculateReward() {
    // A timer, running or finished, fixes the rewards. Without this test a level-up during the
    // wait would replace the rewards the player is waiting for.
    if (m_timer != nullptr) {
        return;
    }
    m_rewards.ClearRewards();
    InitRewards();
}

void Collectable::OnSwapped(const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
    if (swaps == nullptr) {
        return;
    }
    for (const SwappedPlayerBuildingsData& swap : *swaps) {
        m_rewards.SwapWorthData(swap);
    }
}

void Collectable::ShowRewards() {
    if (m_rewards.Empty()) {
        // An empty value is passed, not null, and the difference matters: OnRewardsClaimed shows
        // the no-reward popup for both, but sends the claim request just for a non-null value. As
        // the list is empty, the object then leaves the map.
        ReceivedData nothing;
        OnRewardsClaimed(&nothing, [] {});
        return;
    }
    // The flag is set before the signal goes out, so listeners that query it during the dispatch
    // already see the button as available.
    m_rewards.IsRewardAttentionAvailable(true);
    m_rewards.OnRewardsChanged().Dispatch();
}

void Collectable::ShowNoRewardPopup() {
    if (auto* signal = Service<ShowInfoPopupSignal>()) {
        signal->Dispatch(InfoPopupRequest{kCollectableRewardTitle, kCollectableNoRewardText});
    }
}

// Null and empty are separate cases. Null means no claim to report: the popup shows, the attention
// goes off and the list stays as it was, so an object with rewards left remains on the map. An
// empty value shows the same popup but still goes through the removal and the request.
void Collectable::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    if (received == nullptr || received->ReceivedRewards.empty()) {
        ShowNoRewardPopup();
    }
    if (received != nullptr) {
        const bool all = m_rewards.RemoveReceived(received->ReceivedRewards);
        if (all) {
            m_rewards.IsRewardAttentionAvailable(false);
        } else {
            // A partial claim lands here: with rewards still open the flag is raised, and the
            // object stays because its list is not empty.
            m_rewards.HasUnclaimedRewards(true);
        }
        m_rewards.SendClaimRewardRequest(*received);
    } else {
        m_rewards.IsRewardAttentionAvailable(false);
    }
    m_rewards.OnRewardsChanged().Dispatch();
    if (auto* collected = Service<CollectMapBuildingSignal>()) {
        collected->Dispatch(Self());
    }
    // The removal comes after both signals, so their listeners run before this step takes the
    // object off the map. The done callback runs last, whether or not the object left.
    if (m_rewards.Empty()) {
        RemoveMapObjectInternal();
    }
    if (done) {
        done();
    }
}

void Collectable::OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) {
    const Vector2F position = MapPosition();
    const engine::Vector2Int cell(position.intX(), position.intY());
    // An object on cell (4, 7) makes way when one of the spawns is at (4, 7); spawns at (5, 7) and
    // (4, 8) alone leave it standing. The done callback runs in both cases.
    const bool onOwnCell = std::any_of(info.SpawnDatas.begin(), info.SpawnDatas.end(),
                                       [cell](const SpawnData& spawn) { return spawn.Position == cell; });
    if (onOwnCell) {
        RemoveMapObjectInternal();
    }
    if (done) {
        done();
    }
}

// --- Collecting and the reward timer --------------------------------------------------------------

void Collectable::CollectMapBuilding(Vector3F /*position*/) {
    auto* timers = Service<ITimerService>();
    const TimersData* config = timers != nullptr ? timers->GetTimersData(TimerType::BuildingRewardTimer,
                                                                         ObjectTypeID().Value(), Level())
                                                 : nullptr;
    // No timer service and no entry for this type and level are handled alike: the rewards show
    // without a wait. The behaviour is switched before ShowRewards, so listeners of its signal
    // already read the new one.
    if (config == nullptr) {
        m_autoClaim = &CollectableAutoClaimBehaviour::Instance();
        ShowRewards();
        return;
    }
    // A later collect does not start a second timer. A finished timer turns the tap into a press
    // of the reward button, and a running one into the skip offer.
    if (m_timer != nullptr) {
        if (m_timer->IsFinished()) {
            m_rewards.ClickOnRewardButton().Dispatch();
        } else {
            ShowSkipTime();
        }
        return;
    }
    const Vector2F position = MapPosition();
    m_timer = timers->StartTimerOnServer(
        TimerType::BuildingRewardTimer,
        TargetData::NewBuildingData(ObjectTypeID().Value(), Level(), MapID().Value(), position.intX(),
                                    position.intY()));
    // When no timer comes back, the wait is dropped and the rewards show now; OnTimerEnded copes
    // with the null m_timer.
    if (m_timer == nullptr) {
        OnTimerEnded();
        return;
    }
    ListenToTimer();
    m_onTimerChanged.Dispatch();
}

void Collectable::ListenToTimer() {
    // The callbacks capture a weak pointer, since a shared one would keep the token alive and the
    // expiry test would be useless. Once the object is destroyed the token expires, and the raw
    // this pointer is not touched.
    const std::weak_ptr<int> life = m_life;
    m_timerFinished = m_timer->OnFinishedAction().AddListener([this, life] {
        if (!life.expired()) {
            OnTimerEnded();
        }
    });
    // A cancelled timer is handled like a finished one: the rewards show in both cases.
    m_timerCancelled = m_timer->OnCancelTimerAction().AddListener([this, life] {
        if (!life.expired()) {
            OnTimerEnded();
        }
    });
}

void Collectable::OnTimerEnded() {
    // Both connections are cut first, so a finish followed by a cancel does not show the rewards
    // twice.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    if (m_timer != nullptr) {
        m_onTimerChanged.Dispatch();
    }
    ShowRewards();
}

void Collectable::ShowSkipTime() {
    if (m_timer == nullptr || m_timer->IsFinished()) {
        return;
    }
    auto* timers = Service<ITimerService>();
    if (timers != nullptr && timers->IsFreeTimer(MapID().Value())) {
        timers->SkipTimer(TimerType::BuildingRewardTimer, MapID().Value());
        return;
    }
    // The price is worked out from the timer itself. A null price means no popup, and the timer
    // simply runs on.
    std::shared_ptr<WorthData> price =
        RewardTimerSkipPrice(SkipTimerHelper(), *m_timer, "[Collectable]", GetMapIDString());
    if (price != nullptr) {
        ShowRewardTimerSkipPopup(Service<IPopupManager>(), m_timer, MapID().Value(), std::move(price));
    }
}

// --- Taps and the info button -----------------------------------------------------------------

template <typename Signal>
void Collectable::DispatchWithView(Signal& signal) {
    auto* game = Service<IGameManager>();
    MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    if (view != nullptr) {
        signal.Dispatch(view);
    }
}
// The template's body is in this source file, so other sources can link just the instantiations
// listed here. DebrisBuilding uses the second one; a further signal type needs its own line or the
// link fails.
template void Collectable::DispatchWithView<ShowPickButtonSignal>(ShowPickButtonSignal&);
template void Collectable::DispatchWithView<ShowUseDepositButtonSignal>(ShowUseDepositButtonSignal&);

void Collectable::TapPickCollectOrInfo(Vector3F position) {
    // The pick button wins over the collect: with both flags set, a tap shows the button and
    // collects nothing.
    if (m_showPickButton) {
        if (auto* skipFocus = Service<SignalSkipFocusMapObj>()) {
            skipFocus->Dispatch();
        }
        if (auto* pick = Service<ShowPickButtonSignal>()) {
            DispatchWithView(*pick);
        }
        return;
    }
    if (m_isCollectable) {
        CollectMapBuilding(position);
        return;
    }
    ShowMergeableButtonView(position);
}

void Collectable::ShowMergeableButtonView(Vector3F position) {
    auto* canvas = Service<IWorldSpaceCanvas>();
    if (canvas == nullptr) {
        return;
    }
    MapObjectWorldButtonData data;
    data.Position = position;
    data.OtherAttentions = m_showPickButton;
    data.Title = GetName();
    data.SpriteKey = Id().ToString();
    data.Building = Id();
    const std::weak_ptr<int> life = m_life;
    data.Action = [this, life] {
        if (life.expired()) {
            return;
        }
        if (auto* show = Service<ShowWindowSignal>()) {
            // The std::any holds exactly the pointer type that Self() returns, so a receiver must
            // cast to that same type and not to a base or derived one.
            show->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(Self()));
        }
        CloseButtonView();
    };
    m_buttons.ShowInfo(*canvas, data, MapObjectButtons::Closers::Find(jServices));
}

// --- Map life ------------------------------------------------------------------------------------

void Collectable::OnInitOnMap(IMapObject& prototype) {
    Mergeable::OnInitOnMap(prototype);
    if (auto* timers = Service<ITimerService>()) {
        // Picks up a timer that was started before this object was put on the map, found by its
        // map id. If it has already finished, the rewards show at once and no listeners are
        // attached.
        m_timer = timers->GetActiveTimer(TimerType::BuildingRewardTimer, MapID().Value());
    }
    if (m_timer != nullptr) {
        m_onTimerChanged.Dispatch();
        if (m_timer->IsFinished()) {
            ShowRewards();
        } else {
            ListenToTimer();
        }
    }
    if (auto* levelUp = Service<UserLevelUpSignal>()) {
        m_levelUp = levelUp->AddListener([this] { RecalculateReward(); });
    }
    // Objects placed before the pools arrived draw once they are in.
    if (auto* pools = Service<IRandomRewardService>()) {
        const std::weak_ptr<int> life = m_life;
        pools->AddOnceOnInitialized([this, life] {
            // The draw is repeated just for an object that still needs one. If the first draw
            // worked the list is not empty, and a removed object or one with a timer is left
            // alone.
            if (!life.expired() && !IsRemovedBuilding() && m_rewards.Empty() && m_timer == nullptr) {
                RecalculateReward();
            }
        });
    }
}

// Cutting both connections keeps an object that is off the map from redrawing at a level-up or
// reacting to building swaps.
void Collectable::RemoveMapObject() {
    CloseButtonView();
    Mergeable::RemoveMapObject();
    m_levelUp.Disconnect();
    m_swapped.Disconnect();
}

void Collectable::LocalUpdateBuilding(bool addReward) {
    Mergeable::LocalUpdateBuilding(addReward);
    // The draw depends on the level, so it follows the base update.
    RecalculateReward();
}

void Collectable::RemoveMapObjectInternal() {
    // One claim can ask for the removal twice, first from OnBeforeRewardsSpawned and then from
    // OnRewardsClaimed; the second request ends here.
    if (IsRemovedBuilding()) {
        return;
    }
    // The listeners go before the timer does. Otherwise a cancel signal raised by the removal
    // would reach OnTimerEnded and show rewards on an object that is leaving.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    if (auto* timers = Service<ITimerService>()) {
        timers->RemoveTimer(TimerType::BuildingRewardTimer, MapID().Value(), true);
    }
    auto* game = Service<IGameManager>();
    ICityMap* map = game != nullptr ? game->GetMap(SectorId()) : nullptr;
    if (map != nullptr) {
        map->RemoveMapObject(Self());
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[Collectable] " + GetMapIDString() +
                                                    " cannot leave the map: its sector's map is missing.");
    }
}

}  // namespace fd
