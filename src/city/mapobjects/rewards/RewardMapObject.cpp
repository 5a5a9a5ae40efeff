/*
 * Runs a reward box from its placement on the map through opening and claiming to its removal.
 * Once the random reward service is ready, the box fills its list in m_rewards, sets the chest
 * state and picks up a running timer. A tap then leads to the popup, the buttons, the timer skip
 * or the rewards. The claim arrives in two calls, OnBeforeRewardsSpawned and then
 * OnRewardsClaimed, with the chest's open animation between them. A set m_timer means the box has
 * been opened: it stops redraws and merging, and is kept after the timer ends.
 */
#include "city/mapobjects/rewards/RewardMapObject.h"

#include <any>
#include <nlohmann/json.hpp>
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
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Transform.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

constexpr const char* kBoxRewardTitle = "UICommon/REWARD_TITLE_TEXT";
constexpr const char* kBoxNoRewardText = "UICommon/NO_REWARD_AVAILABLE";

ClaimableRewardsPolicy BoxPolicy() {
    ClaimableRewardsPolicy policy;
    policy.RestoreKeepsClaimedRecords = false;
    policy.SwapLowersLevel = true;
    policy.RepairKeys = true;
    // Every claim that received something is reported, coins included, so that a restart does
    // not hand them out again.
    policy.RecordNonBuildingRewards = true;
    return policy;
}

}  // namespace

// The services are looked up each time the callback runs, not once here, so the box may be built
// before they are bound. m_rewards keeps working on this very box through the reference and the
// captured pointer.
RewardMapObject::RewardMapObject()
    : m_rewards(*this, BoxPolicy(), [this] {
          return ClaimableRewards::Services{Service<IBuildingService>(), Service<IMapObjectsData>(),
                                            Service<IBuildingEndpoints>()};
      }) {}

RewardMapObject::~RewardMapObject() = default;

void RewardMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    // Reading again replaces the list instead of adding to it; a missing or non-array "reward"
    // leaves it empty, and entries that are not objects are skipped.
    m_prototypeRewards.clear();
    const auto rewards = json.find("reward");
    if (rewards == json.end() || !rewards->is_array()) {
        return;
    }
    for (const nlohmann::json& item : *rewards) {
        if (!item.is_object()) {
            continue;
        }
        auto worth = std::make_shared<WorthData>();
        // The type is read as a plain number and then cast, without a check that the number names
        // a known WorthType.
        int type = 0;
        ReadMember(item, "type", type);
        worth->Type = static_cast<WorthType>(type);
        ReadMember(item, "id", worth->Id);
        ReadMember(item, "amount", worth->Amount);
        ReadMember(item, "level", worth->Level);
        m_prototypeRewards.push_back(std::move(worth));
    }
}

bool RewardMapObject::HasUnclaimedRewards() const {
    // Wider than the list's own flag: a blocked box, a running claim or a started timer counts
    // too. MergeIsEnabled is the negation of this, so a box whose timer was started cannot be
    // merged even while its list is empty.
    return m_blockMove || m_rewards.IsClaiming() || m_rewards.HasUnclaimedRewards() || m_timer != nullptr;
}

// --- Animation -----------------------------------------------------------------------------------

void RewardMapObject::CurrentChestAnimationState(ChestAnimationState value) {
    m_chestState = value;
    m_onChestAnimationChange.Dispatch();
}

void RewardMapObject::UpdateAnimationState() {
    CurrentChestAnimationState(m_rewards.HasUnclaimedRewards() ? ChestAnimationState::Waiting
                                                               : ChestAnimationState::Idle);
}

void RewardMapObject::OnRewardBoxOpenAnimationHandler() {
    // Listeners hear of the opened chest first; only then does the waiting claim go on.
    m_onRewardBoxOpenAnimation.Dispatch();
    ReleaseOpenAnimationWait();
}

void RewardMapObject::ReleaseOpenAnimationWait() {
    // The callback is taken out of the member before it runs. It can thus store a new wait without
    // losing it, and a second call finds nothing to run.
    if (std::function<void()> done = std::exchange(m_openAnimationWait, nullptr)) {
        done();
    }
}

// --- Rewards -------------------------------------------------------------------------------------

void RewardMapObject::OnRandomServiceInitialized() {
    // The service may become ready after the box has left the map; such a box must not draw
    // rewards or subscribe.
    if (IsRemovedBuilding()) {
        return;
    }
    // The list has to exist before the state is chosen from it, and before InitRewardTimer, which
    // shows the rewards at once when the timer has already finished.
    AddRewards();
    UpdateAnimationState();
    InitRewardTimer();
    if (auto* levelUp = Service<UserLevelUpSignal>()) {
        m_levelUp = levelUp->AddListener([this] { RecalculateReward(); });
    }
    if (auto* discovered = Service<SignalMapObjectTypeDiscovered>()) {
        m_discovered = discovered->AddListener(
            [this](const std::shared_ptr<IMapObject>& /*type*/) { RecalculateReward(); });
    }
}

void RewardMapObject::AddRewards() {
    // Each build starts by assuming there are rewards; only an empty draw below sets the flag
    // again, and that flag makes a tap answer with the popup.
    m_rewards.NotRewardAvailable(false);
    const std::shared_ptr<std::vector<UsedReward>> used = UsedRewards();
    // Records from the server win over a new draw, so a box that was drawn or partly claimed
    // before gets its recorded rewards back instead of fresh ones.
    if (used != nullptr && !used->empty()) {
        m_rewards.HasUnclaimedRewards(true);
        m_rewards.CreateRewardsFromServerUsedRewards();
        return;
    }
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardFromPoolData> data =
        pools != nullptr ? pools->GetRandomRewards(ObjectTypeID().Value(), Level()) : std::nullopt;
    if (!data || data->Rewards.empty()) {
        FD_LOG(LoggingChannel::Debug,
               "There is no reward corresponding to player level and other conditions range!");
        m_rewards.NotRewardAvailable(true);
        return;
    }
    // This method runs again on every redraw, so the check for a live connection keeps one
    // subscription for the box's whole stay on the map.
    if (auto* swapped = Service<SignalSwappedBuildingData>();
        swapped != nullptr && !m_swapped.IsConnected()) {
        m_swapped = swapped->AddListener(this, &RewardMapObject::OnSwapped);
    }
    m_rewards.CreateRewardsFromRandomData(data->Rewards);
}

void RewardMapObject::RecalculateReward() {
    // A redraw during a claim would replace the list being handed out, and after opening it would
    // change what the timer is running for. Level-ups and discoveries therefore change only an
    // unopened box.
    if (m_rewards.IsClaiming() || m_timer != nullptr) {
        return;
    }
    m_rewards.ClearRewards();
    AddRewards();
}

void RewardMapObject::OnSwapped(const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
    if (swaps == nullptr) {
        return;
    }
    bool emptied = false;
    for (const SwappedPlayerBuildingsData& swap : *swaps) {
        // SwapWorthData stands on the left so that it runs for every swap. With `emptied` first, a
        // list of three swaps whose first one empties the box would leave the other two unapplied.
        emptied = m_rewards.SwapWorthData(swap) || emptied;
    }
    if (emptied) {
        CurrentChestAnimationState(ChestAnimationState::OpenStay);
    }
}

void RewardMapObject::ShowRewards() {
    m_rewards.IsRewardAttentionAvailable(true);
    // A listener of the show request, such as the chest popup, takes over the display; without
    // one, the change signal makes the reward button refresh instead.
    if (m_onShowRequested.ListenerCount() > 0) {
        m_onShowRequested.Dispatch();
    } else {
        m_rewards.OnRewardsChanged().Dispatch();
    }
}

// --- The claim -----------------------------------------------------------------------------------

void RewardMapObject::OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) {
    // Set before anything else, so that redraws and long taps are refused from here until the
    // claim ends.
    m_rewards.IsClaiming(true);
    // Taking 3 of 3 rewards blocks the box and leaves the chest open; taking 2 of 3 plays open and
    // close, because the last reward still waits inside.
    if (info.AllRewardsWillBeReceived) {
        m_blockMove = true;
        CurrentChestAnimationState(ChestAnimationState::OpenStay);
    } else {
        CurrentChestAnimationState(ChestAnimationState::OpenClose);
    }
    // A wait still pending belongs to an earlier claim that the button gave up on.
    ReleaseOpenAnimationWait();
    // Stored only after the old wait was released: overwriting it would drop the earlier callback
    // without ever calling it. The new one runs when the animation ends or the box is removed.
    m_openAnimationWait = std::move(done);
}

void RewardMapObject::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    // A null `received` is treated as a claim that took nothing, so the steps below need no
    // further check.
    const ReceivedData none;
    const ReceivedData& claim = received != nullptr ? *received : none;
    // True means that nothing is left in the list, so the attention goes; otherwise the remaining
    // rewards are marked as waiting and the chest returns to its waiting state.
    if (m_rewards.RemoveReceived(claim.ReceivedRewards)) {
        m_rewards.IsRewardAttentionAvailable(false);
    } else {
        m_rewards.HasUnclaimedRewards(true);
        UpdateAnimationState();
    }
    // When a request was sent, the claiming flag stays set here, and the box goes on refusing
    // redraws and long taps.
    if (!m_rewards.SendClaimRewardRequest(claim)) {
        // Nothing to report: the claim ends here.
        m_rewards.IsClaiming(false);
    }
    m_rewards.OnRewardsChanged().Dispatch();
    if (auto* collected = Service<CollectMapBuildingSignal>()) {
        collected->Dispatch(Self());
    }
    // Last, so that the caller continues with the list, the flags and the listeners already up to
    // date.
    if (done) {
        done();
    }
}

// --- Taps, buttons and the timer ------------------------------------------------------------------

void RewardMapObject::OnBuildingTap() {
    // The checks go from the most final state to the least: nothing to give, opened with a timer,
    // openable with a timer, and last a box without any timer. Each case returns, so one tap has
    // one effect.
    if (m_rewards.NotRewardAvailable()) {
        if (auto* popup = Service<ShowInfoPopupSignal>()) {
            popup->Dispatch(InfoPopupRequest{kBoxRewardTitle, kBoxNoRewardText});
        }
        return;
    }
    if (m_timer != nullptr) {
        // An ended timer turns the tap into a click on the reward button; a running one offers the
        // skip.
        if (TimerEnded()) {
            m_rewards.ClickOnRewardButton().Dispatch();
        } else {
            ShowSkipTime();
        }
        return;
    }
    auto* timers = Service<ITimerService>();
    // A timer configured for this type and level means the rewards are not shown yet. The tap
    // toggles the buttons: the first shows both, the next closes both.
    if (timers != nullptr &&
        timers->GetTimersData(TimerType::BuildingRewardTimer, ObjectTypeID().Value(), Level()) != nullptr) {
        if (m_buttons.IsOpenShown()) {
            CloseButtonView();
        } else {
            ShowRewardBoxButton();
            ShowMergeableButton();
        }
        return;
    }
    // A box with nothing waiting draws anew before it shows anything, so the display does not open
    // on an empty list.
    if (!m_rewards.HasUnclaimedRewards()) {
        m_rewards.ClearRewards();
        AddRewards();
    }
    // The hook may be unset or may decline by returning false; in both cases the box shows its
    // rewards itself.
    if (!HandleTapPressed || !HandleTapPressed()) {
        ShowRewards();
    }
}

Vector3F RewardMapObject::ViewPosition() {
    auto* game = Service<IGameManager>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    if (view == nullptr) {
        return Vector3F();
    }
    const engine::Vector3 at = view->GetTransform().Position();
    return Vector3F(at.x, at.y, at.z);
}

void RewardMapObject::ShowRewardBoxButton() {
    auto* canvas = Service<IWorldSpaceCanvas>();
    if (canvas == nullptr) {
        return;
    }
    MapObjectWorldButtonData data;
    data.Position = ViewPosition();
    data.Worker = IsNeedWorker();
    // The button keeps the action and may call it late. m_life is the last member and so is
    // destroyed first: from the start of the box's teardown the action does nothing.
    const std::weak_ptr<int> life = m_life;
    data.Action = [this, life] {
        if (!life.expired()) {
            OnOpenTap();
        }
    };
    m_buttons.ShowOpen(*canvas, data, MapObjectButtons::Closers::Find(jServices));
}

void RewardMapObject::ShowMergeableButton() {
    auto* canvas = Service<IWorldSpaceCanvas>();
    if (canvas == nullptr) {
        return;
    }
    MapObjectWorldButtonData data;
    data.Position = ViewPosition();
    // Both buttons get the same position; this offset of 2.33 and 0.6 sets the info button apart
    // from the open button, which keeps the default offset.
    data.Offset = Vector3F(2.33f, 0.6f, 0.0f);
    data.OtherAttentions = true;
    data.SpriteKey = Id().ToString();
    data.Building = Id();
    const std::weak_ptr<int> life = m_life;
    data.Action = [this, life] {
        if (!life.expired()) {
            ShowAppearInfo();
        }
    };
    m_buttons.ShowInfo(*canvas, data, MapObjectButtons::Closers::Find(jServices));
}

void RewardMapObject::ShowAppearInfo() {
    if (auto* show = Service<ShowWindowSignal>()) {
        // The receiver must cast the std::any to exactly the type Self() returns; a cast to a
        // related pointer type fails.
        show->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(Self()));
    }
    CloseButtonView();
}

void RewardMapObject::OnOpenTap() {
    CloseButtonView();
    // A second tap on the open button must not start another server timer for the same box.
    if (m_timer != nullptr) {
        return;
    }
    if (IsNeedWorker()) {
        auto* resources = Service<IPlayerResources>();
        // The worker check comes before the timer starts, so a refusal leaves the box unopened and
        // the player can tap it again.
        if (resources != nullptr && !resources->IsEnoughForBuyWorkers(ViewPosition())) {
            return;
        }
    }
    auto* timers = Service<ITimerService>();
    const Vector2F position = MapPosition();
    m_timer = timers != nullptr
                  ? timers->StartTimerOnServer(
                        TimerType::BuildingRewardTimer,
                        TargetData::NewBuildingData(ObjectTypeID().Value(), Level(), MapID().Value(),
                                                    position.intX(), position.intY()))
                  : nullptr;
    // After a failed start m_timer is null, so the box still counts as unopened and the next tap
    // offers the buttons again.
    if (m_timer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RewardMapObject] The reward timer of box " +
                                                    GetMapIDString() + " could not be started.");
        return;
    }
    ListenToTimer();
    m_onTimerChanged.Dispatch();
}

void RewardMapObject::InitRewardTimer() {
    auto* timers = Service<ITimerService>();
    if (timers == nullptr) {
        return;
    }
    // Finds the timer of a box opened in an earlier session by its map id; without one the box
    // simply stays unopened.
    m_timer = timers->GetActiveTimer(TimerType::BuildingRewardTimer, MapID().Value());
    if (m_timer == nullptr) {
        return;
    }
    const TimersData* config =
        timers->GetTimersData(TimerType::BuildingRewardTimer, ObjectTypeID().Value(), Level());
    IsNeedWorker(config != nullptr && config->NeedWorker);
    m_onTimerChanged.Dispatch();
    // A timer that is already finished gets no listeners, since its end lies in the past; the
    // rewards built just before are shown directly.
    if (m_timer->IsFinished()) {
        m_timerEnded = true;
        ShowRewards();
        return;
    }
    ListenToTimer();
}

void RewardMapObject::ListenToTimer() {
    const std::weak_ptr<int> life = m_life;
    // Finishing and cancelling lead to the same handler, because a skipped timer opens the box
    // just as one that ran out does.
    m_timerFinished = m_timer->OnFinishedAction().AddListener([this, life] {
        if (!life.expired()) {
            OnTimerFinished();
        }
    });
    m_timerCancelled = m_timer->OnCancelTimerAction().AddListener([this, life] {
        if (!life.expired()) {
            OnTimerFinished();
        }
    });
}

void RewardMapObject::OnTimerFinished() {
    // A skipped timer reads its whole duration again: the box remembers that its timer has ended.
    m_timerEnded = true;
    // Both connections go, so that a finish following a cancel, or the reverse, cannot draw the
    // rewards a second time.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    m_onTimerChanged.Dispatch();
    // The redraw is spelled out because RecalculateReward returns at once while m_timer is set,
    // and it stays set here.
    m_rewards.ClearRewards();
    AddRewards();
    ShowRewards();
}

bool RewardMapObject::TimerEnded() const {
    return m_timer != nullptr && (m_timerEnded || m_timer->IsFinished());
}

void RewardMapObject::ShowSkipTime() {
    if (m_timer == nullptr || TimerEnded()) {
        return;
    }
    std::shared_ptr<WorthData> price =
        RewardTimerSkipPrice(SkipTimerHelper(), *m_timer, "[RewardMapObject]", "box " + GetMapIDString());
    if (price == nullptr) {
        return;
    }
    // A price of 0 skips at once without asking; a price of 5 opens the popup. Neither path draws
    // rewards here: that is left to OnTimerFinished.
    if (price->Amount == 0) {
        if (auto* timers = Service<ITimerService>()) {
            timers->SkipTimer(TimerType::BuildingRewardTimer, MapID().Value());
        }
        return;
    }
    ShowRewardTimerSkipPopup(Service<IPopupManager>(), m_timer, MapID().Value(), std::move(price));
}

// --- Map life ------------------------------------------------------------------------------------

void RewardMapObject::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    if (auto* pools = Service<IRandomRewardService>()) {
        const std::weak_ptr<int> life = m_life;
        // The callback may come long after this call, when the box is already gone, hence the life
        // check. Until it comes the box has no rewards and no restored timer.
        pools->AddOnceOnInitialized([this, life] {
            if (!life.expired()) {
                OnRandomServiceInitialized();
            }
        });
    }
}

void RewardMapObject::RemoveMapObjectInternal() {
    if (IsRemovedBuilding()) {
        return;
    }
    // The connections go before the timer does: a cancel raised by the removal would otherwise run
    // OnTimerFinished and show rewards on a box that is leaving.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    if (auto* timers = Service<ITimerService>()) {
        timers->RemoveTimer(TimerType::BuildingRewardTimer, MapID().Value(), true);
    }
    auto* game = Service<IGameManager>();
    if (ICityMap* map = game != nullptr ? game->GetMap(SectorId()) : nullptr) {
        map->RemoveMapObject(Self());
    }
}

void RewardMapObject::RemoveMapObject() {
    // A claim still waiting for the open animation is let go first, as the view may no longer
    // report its end once the box is removed.
    ReleaseOpenAnimationWait();
    CloseButtonView();
    MapBuilding::RemoveMapObject();
    // Without these disconnects a removed box that is still referenced would go on drawing rewards
    // at level-ups, discoveries and swaps.
    m_levelUp.Disconnect();
    m_discovered.Disconnect();
    m_swapped.Disconnect();
    m_blockMove = false;
    m_rewards.IsClaiming(false);
}

void RewardMapObject::LocalUpdateBuilding(bool addReward) {
    // The level must rise before the draw, since the pools and the timer settings are looked up by
    // it: a box going from 2 to 3 gets the rewards and the worker rule of level 3.
    Level(Level() + 1);
    m_rewards.ClearRewards();
    AddRewards();
    if (auto* timers = Service<ITimerService>()) {
        const TimersData* config =
            timers->GetTimersData(TimerType::BuildingRewardTimer, ObjectTypeID().Value(), Level());
        IsNeedWorker(config != nullptr && config->NeedWorker);
    }
    MapBuilding::LocalUpdateBuilding(addReward);
}

void RewardMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    target.LockedSectorId(LockedSectorId());
    if (auto* box = dynamic_cast<RewardMapObject*>(&target)) {
        // The list is copied but its entries are shared, so a change to one WorthData shows in the
        // prototype and all its clones. The drawn rewards and the timer are not copied here.
        box->m_prototypeRewards = m_prototypeRewards;
    }
}

void RewardMapObject::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    // Data of another kind is refused as a whole before the base class takes anything, so the box
    // keeps its present state.
    if (dynamic_cast<const RewardMapObject*>(&building) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[RewardMapObject] The building data of box " + GetMapIDString() +
                         " is of another kind (" +
                         std::to_string(static_cast<int>(building.MapObjectType())) + "): it is not taken.");
        return;
    }
    MapBuilding::SetData(building, sectorId);
}

std::shared_ptr<IMapObject> RewardMapObject::Clone() {
    return CloneAs<IRewardMapObject>();
}

}  // namespace fd
