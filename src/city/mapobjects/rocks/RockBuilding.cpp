/*
 * Runs a map object that hands out rewards one partition after another, with m_index as the
 * position of the partition in play. A tap offers the partition at its price, BuyPartition charges
 * it, EnableTimedReward waits out a timer if one is configured, and GeneratePartitionRewardByRange
 * draws the rewards. The draw lives in three lists that share LocalIds: m_usedSubPartition,
 * m_notClaimed and m_rewardsToSpawn. OnRewardsClaimed settles placed rewards, steps the index once
 * the draw is settled and sends the claim; the answer syncs the buildings and removes a used-up
 * rock. InitRock needs the partitions loaded first.
 */
#include "city/mapobjects/rocks/RockBuilding.h"

#include <algorithm>
#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/rocks/RockService.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// Cells sent in claims and cells compared with the server's answer both go through this one
// conversion, so equal positions give equal cells.
engine::Vector2Int RockCell(Vector2F position) {
    return engine::Vector2Int(position.intX(), position.intY());
}

std::string CellText(Vector2F position) {
    return "(" + std::to_string(position.intX()) + ", " + std::to_string(position.intY()) + ")";
}

// Claimed is set when a reward's building is placed and becomes Completed once its claim has been
// handed over. Both count as done when deciding whether a draw is used up.
bool IsSettled(const MineRewardData& reward) {
    return reward.SubPartitionState == RewardPartitionState::Claimed ||
           reward.SubPartitionState == RewardPartitionState::Completed;
}

}  // namespace

RockBuilding::RockBuilding() = default;
RockBuilding::~RockBuilding() = default;

// m_index is not read here: CalculateIndex derives it later from the used partitions.
void RockBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    Mergeable::ReadJson(json, context);
    ReadMember(json, "mineable", m_isMineable);
    ReadMember(json, "show_mine_button", m_showRockButton);
    ReadMember(json, "has_partitions", m_hasPartitions);
    ReadMember(json, "auto_mine", m_treeMode);
    // Cleared before the lookup, so JSON without "used_rewards" leaves an empty list and a second
    // read does not append to the first.
    m_usedPartitions.clear();
    if (const auto used = json.find("used_rewards"); used != json.end() && used->is_array()) {
        for (const nlohmann::json& entry : *used) {
            // A record that is no used partition is left out; the others stay.
            if (!entry.is_object() || !entry.contains("index")) {
                continue;
            }
            UsedPartition partition;
            from_json(entry, partition);
            m_usedPartitions.push_back(std::move(partition));
        }
    }
}

// Gives an empty string while no translation table is bound.
std::string RockBuilding::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetDebrisText(*table, ObjectTypeID(), Level())
                            : std::string();
}

RockService* RockBuilding::Rocks() const {
    return Service<RockService>();
}

int RockBuilding::MapIdValue() const {
    return MapID().Value();
}

// Falls back to a default Vector3F when the game manager or the view is missing. Callers get no
// sign of that and use the value as the place of a button.
Vector3F RockBuilding::ViewPosition() {
    auto* game = Service<IGameManager>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    if (view == nullptr) {
        return Vector3F();
    }
    const engine::Vector3 at = view->GetTransform().Position();
    return Vector3F(at.x, at.y, at.z);
}

// --- Fields --------------------------------------------------------------------------------------

void RockBuilding::TakeRockFields(const IMapObject& model) {
    // The cast fails for a model of another kind. That is logged and this rock keeps the values it
    // had.
    const auto* rock = dynamic_cast<const RockBuilding*>(&model);
    if (rock == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockBuilding] The model of " + GetMapIDString() +
                                                    " is of another kind (" +
                                                    std::to_string(static_cast<int>(model.MapObjectType())) +
                                                    "): its rock fields are not taken.");
        return;
    }
    // Just the four configuration flags are taken. Index, partitions and drawn rewards are the
    // progress of this one rock and are set elsewhere.
    m_showRockButton = rock->m_showRockButton;
    m_isMineable = rock->m_isMineable;
    m_hasPartitions = rock->m_hasPartitions;
    m_treeMode = rock->m_treeMode;
}

// Takes the partition flag from the catalogue entry for the model's type and level. Returns false
// and leaves the flag as it was when there is no catalogue, no entry, or an entry that is no rock.
bool RockBuilding::TakeCatalogueHasPartitions(const IMapObject& model) {
    // The catalogue's own entry, not a pooled instance that would never be returned.
    auto* catalogue = Service<IMapObjectsData>();
    const IMapObjectsData::Entry entry =
        catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(model.ObjectTypeID().Value(), model.Level())
                             : nullptr;
    const auto* rock = dynamic_cast<const RockBuilding*>(entry.get());
    if (rock == nullptr) {
        return false;
    }
    m_hasPartitions = rock->m_hasPartitions;
    return true;
}

// Merges incoming data into this rock instead of replacing it: some fields are overwritten, others
// only when the data brings something new.
void RockBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    if (const auto* rock = dynamic_cast<const RockBuilding*>(&building)) {
        m_showRockButton = rock->m_showRockButton;
        m_index = rock->m_index;
        // Tree mode sticks: once true here, data that says false does not switch it off.
        if (!m_treeMode) {
            m_treeMode = rock->m_treeMode;
        }
        // An empty list in the data keeps the used partitions already known, so data without a
        // history does not erase progress.
        if (!rock->m_usedPartitions.empty()) {
            m_usedPartitions = rock->m_usedPartitions;
        }
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockBuilding] The building data of " + GetMapIDString() +
                                                    " is no rock: its rock fields are not taken.");
    }
    if (auto* rocks = Rocks()) {
        // Looked up under the id of the incoming data, not under this object's own id.
        m_partitions = rocks->GetData(building.Id());
    }
    Mergeable::SetData(building, sectorId);
}

// This override refreshes the button flag, the partition flag and the partition list. It leaves
// m_index and the drawn rewards alone, so a sync in the middle of a draw does not lose it.
void RockBuilding::SyncServerModel(IMapBuilding* model) {
    Mergeable::SyncServerModel(model);
    if (model == nullptr) {
        return;
    }
    if (const auto* rock = dynamic_cast<const RockBuilding*>(model)) {
        m_showRockButton = rock->m_showRockButton;
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockBuilding] The server model of " + GetMapIDString() +
                                                    " is no rock: its rock fields are not taken.");
        return;
    }
    // The partition flag comes from the catalogue and not from the server model. The result is
    // ignored: on failure the old flag stays.
    TakeCatalogueHasPartitions(*model);
    if (auto* rocks = Rocks()) {
        m_partitions = rocks->GetData(model->Id());
    }
}

// The copy receives the configuration flags but, from this class, no progress: index, used
// partitions, drawn rewards and timer stay with the original.
void RockBuilding::CopyMembersTo(IMapObject& target) const {
    Mergeable::CopyMembersTo(target);
    if (auto* rock = dynamic_cast<RockBuilding*>(&target)) {
        rock->m_isMineable = m_isMineable;
        rock->m_showRockButton = m_showRockButton;
        rock->m_hasPartitions = m_hasPartitions;
        rock->m_treeMode = m_treeMode;
    }
}

std::shared_ptr<IMapObject> RockBuilding::Clone() {
    return CloneAs<IRockBuilding>();
}

// --- Initialisation ------------------------------------------------------------------------------

void RockBuilding::OnInitOnMap(IMapObject& prototype) {
    // The prototype may be this very object, in which case its fields are already in place.
    if (&prototype != this) {
        TakeRockFields(prototype);
    }
    if (auto* rocks = Rocks()) {
        // Has to come before InitRock, which sorts and groups the list fetched here.
        m_partitions = rocks->GetData(Id());
    }
    // Reopens InitRock for an object put on the map anew. Should InitInternal follow, its own
    // InitRock call returns at once. The claim flag beside it is cleared as well, since SendClaim
    // refuses every claim while it is set.
    m_didInit = false;
    m_didSendClaimDelete = false;
    InitRock();
    Mergeable::OnInitOnMap(prototype);
}

void RockBuilding::InitInternal() {
    Mergeable::InitInternal();
    InitRock();
}

// InitRock sends the rewards signal while the object is still being set up; this second one
// reaches listeners that joined in the meantime.
void RockBuilding::OnPostInitObject() {
    Mergeable::OnPostInitObject();
    m_onRewardsChanged.Dispatch();
}

void RockBuilding::OnBlockedStateChanged(bool isBlocked) {
    Mergeable::OnBlockedStateChanged(isBlocked);
    m_onRewardsChanged.Dispatch();
}

// Does its work once until OnInitOnMap clears m_didInit. The steps build on each other: sorting
// fixes the positions, CalculateIndex counts the used partitions, GetSubPartitions reads the draw
// at that index, and CalculateNotClaimedBuildings picks the open rewards out of it. The timer
// comes after them because EnableTimedReward may draw at once and needs both the index and the
// existing draw.
void RockBuilding::InitRock() {
    if (m_didInit) {
        return;
    }
    m_didInit = true;
    // m_index is a position in this list, not an Index value. Partitions with Index 3, 1 and 2
    // become 1, 2, 3, so m_index 0 means the one with Index 1. The comparison dereferences the
    // entries, so none may be null.
    std::stable_sort(m_partitions.begin(), m_partitions.end(),
                     [](const auto& a, const auto& b) { return a->Index < b->Index; });
    std::stable_sort(m_usedPartitions.begin(), m_usedPartitions.end(),
                     [](const UsedPartition& a, const UsedPartition& b) { return a.Index < b.Index; });
    UpdateRewardGroups();
    CalculateIndex();
    GetSubPartitions();
    CalculateNotClaimedBuildings();
    // A timer the service already holds for this rock is picked up again here, for instance after
    // a reload.
    if (IsTimerActive()) {
        EnableTimedReward();
    }
    Subscribe();
}

// Rebuilds the groups from scratch, so a repeated run does not double the entries. Null rewards
// stay in Rewards but enter no group.
void RockBuilding::UpdateRewardGroups() {
    for (const auto& partition : m_partitions) {
        partition->RewardGroups.clear();
        for (const auto& reward : partition->Rewards) {
            if (reward != nullptr) {
                partition->RewardGroups[reward->GroupId].push_back(reward);
            }
        }
    }
}

// Derives the current position from the history. Without used partitions m_index keeps the value
// it has, which may have come from SetData.
void RockBuilding::CalculateIndex() {
    if (m_usedPartitions.empty()) {
        return;
    }
    bool open = false;
    for (const UsedPartition& used : m_usedPartitions) {
        if (used.Data == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[RockBuilding] Used partition " + std::to_string(used.Id) +
                                                    " of " + GetMapIDString() + " has no data.");
            // A record without data counts as open, so the rock stays on the last used partition
            // instead of moving past it.
            open = true;
            continue;
        }
        for (const auto& reward : used.Data->Rewards) {
            if (reward != nullptr && reward->SubPartitionState == RewardPartitionState::NotClaimed) {
                open = true;
            }
        }
    }
    const int count = static_cast<int>(m_usedPartitions.size());
    // With three used partitions the index is 3, the fourth partition, if no reward is open, and
    // 2, the third, if one is. An open reward in whichever record leads back to the last one,
    // which fits partitions being used in order.
    m_index = open ? count - 1 : count;
}

void RockBuilding::GetSubPartitions() {
    // An index equal to the number of used partitions means that they are all settled. There is no
    // draw to restore then, and m_usedSubPartition is left as it stands.
    if (m_index < 0 || m_index >= static_cast<int>(m_usedPartitions.size())) {
        return;
    }
    const UsedPartition& used = m_usedPartitions[static_cast<std::size_t>(m_index)];
    m_usedSubPartition.clear();
    if (used.Data == nullptr) {
        return;
    }
    for (const auto& reward : used.Data->Rewards) {
        if (reward != nullptr) {
            m_usedSubPartition.push_back(reward);
        }
    }
}

// The worth carries the reward's LocalId. OnRewardsClaimed uses that id to find the reward again
// when the spawned building comes back with its worth.
std::shared_ptr<WorthData> RockBuilding::MakeBuildingWorth(const MineRewardData& reward) const {
    auto worth = std::make_shared<WorthData>(WorthType::Building, reward.BuildingId, 1, reward.Level);
    worth->OverrideLocalId(reward.LocalId);
    return worth;
}

// Enters each open reward twice, as a record in m_notClaimed and as a worth in m_rewardsToSpawn.
// Later claims and swaps take entries out of both lists.
void RockBuilding::CalculateNotClaimedBuildings() {
    auto* catalogue = Service<IMapObjectsData>();
    for (const auto& reward : m_usedSubPartition) {
        if (reward->SubPartitionState != RewardPartitionState::NotClaimed) {
            continue;
        }
        // Without a catalogue this check is passed over and the reward is accepted as it is.
        if (catalogue != nullptr &&
            !catalogue->IsPresentBuildingIdAndLevel(reward->BuildingId, reward->Level)) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[RockBuilding] The reward " + reward->ToString() + " of " + GetMapIDString() +
                             " names a building the catalogue lacks: it is skipped.");
            continue;
        }
        m_notClaimed.push_back(reward);
        m_rewardsToSpawn.push_back(MakeBuildingWorth(*reward));
    }
    m_onRewardsChanged.Dispatch();
}

void RockBuilding::Subscribe() {
    // Dropping the old connections first keeps a repeated init from handling each signal twice.
    m_listeners.DisconnectAll();
    // The lambdas below hold a raw this pointer. They test the weak copy of m_life before they
    // touch a member, because a signal may outlive the rock.
    const std::weak_ptr<int> life = m_life;
    if (auto* taps = Service<SignalOnMapObjectViewTap>()) {
        m_listeners += taps->AddListener([this, life](MapObjectView* view) {
            if (!life.expired()) {
                OnMapObjectViewTap(view);
            }
        });
    }
    if (auto* build = Service<SignalOnConstructControllerChangeState>()) {
        m_listeners += build->AddListener([this, life](bool /*state*/) {
            if (!life.expired()) {
                HideButton();
            }
        });
    }
    // Whichever window opens, the mine button is taken away.
    if (auto* windows = Service<WindowOpenedSignal>()) {
        m_listeners += windows->AddListener([this, life](std::type_index /*panel*/) {
            if (!life.expired()) {
                HideButton();
            }
        });
    }
    if (auto* swapped = Service<SignalSwappedBuildingData>()) {
        m_listeners += swapped->AddListener(
            [this, life](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
                if (life.expired() || swaps == nullptr) {
                    return;
                }
                // The swaps are applied one after another, so a later one works on ids and levels
                // an earlier one may have changed.
                for (const SwappedPlayerBuildingsData& swap : *swaps) {
                    SwapWorthData(swap);
                }
            });
    }
}

void RockBuilding::Unsubscribe() {
    m_listeners.DisconnectAll();
}

// Lets go of everything that could still call into this rock before the base class removes it.
// HideButton also gives the borrowed button back to the canvas.
void RockBuilding::RemoveMapObject() {
    Unsubscribe();
    HideButton();
    m_buttons.Close();
    // Puts an empty disposable in the place of a delayed rewards signal that may still be pending.
    m_rewardDelay.Set(rx::Disposable());
    // Just the handlers go here. The timer itself stays registered with the timer service unless
    // someone removes it there.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    Mergeable::RemoveMapObject();
}

void RockBuilding::OnUnlock() {
    Mergeable::OnUnlock();
    auto* catalogue = Service<IMapObjectsData>();
    // A tree that is unlocked at its last level with no timer running draws its rewards right
    // away, without a tap. An existing draw is kept, since the drawing method returns when one is
    // in hand.
    if (m_treeMode && !IsTimerActive() && catalogue != nullptr && !catalogue->HasNextLevel(*this)) {
        OnBuildFinalLevel();
        m_onRewardsChanged.Dispatch();
    }
}

// --- The current partition -----------------------------------------------------------------------

std::shared_ptr<MinePartitionData> RockBuilding::GetCurrentPartition() const {
    // Once the last partition is done, m_index equals the list size. Null then means that nothing
    // is left to offer, and callers test for it.
    if (m_index < 0 || m_index >= static_cast<int>(m_partitions.size())) {
        return nullptr;
    }
    return m_partitions[static_cast<std::size_t>(m_index)];
}

// The first price entry is the one that counts; further entries are not looked at. Null means the
// partition cannot be offered or bought.
std::shared_ptr<WorthData> RockBuilding::CurrentPrice() const {
    const std::shared_ptr<MinePartitionData> partition = GetCurrentPartition();
    if (partition == nullptr || partition->PricesData.empty() || partition->PricesData[0] == nullptr) {
        return nullptr;
    }
    return partition->PricesData[0];
}

// The answer follows m_index: after RefreshPartitionState the same call looks up the next
// partition's timer. Null means no timer is configured, or nothing is left to time.
const TimersData* RockBuilding::GetTimerData() const {
    const std::shared_ptr<MinePartitionData> partition = GetCurrentPartition();
    const auto* timers = Service<ITimerService>();
    return partition != nullptr && timers != nullptr
               ? timers->GetTimersData(TimerType::PartitionMineTimer, ObjectTypeID().Value(), partition->ID)
               : nullptr;
}

// A missing configuration and a duration of 0 mean the same here: the reward is drawn as soon as
// the partition is bought.
bool RockBuilding::HasTimedReward() const {
    const TimersData* config = GetTimerData();
    return config != nullptr && config->Duration > 0;
}

bool RockBuilding::IsNeedWorker() const {
    const TimersData* config = GetTimerData();
    const auto* workers = Service<IWorkersService>();
    return config != nullptr && workers != nullptr && workers->IsTimerNeedWorker(config->Id);
}

// Asks the timer service, not m_timer, which can still be null after loading although a timer is
// registered. A timer that has run out may still be registered, which is why ShowMineButton and
// BuyPartition also ask IsTimerPartitionFinished.
bool RockBuilding::IsTimerActive() const {
    auto* timers = Service<ITimerService>();
    return timers != nullptr &&
           timers->GetActiveTimer(TimerType::PartitionMineTimer, MapIdValue()) != nullptr;
}

bool RockBuilding::IsTimerPartitionFinished() const {
    auto* timers = Service<ITimerService>();
    const std::shared_ptr<ITimer> timer =
        timers != nullptr ? timers->GetActiveTimer(TimerType::PartitionMineTimer, MapIdValue()) : nullptr;
    return timer != nullptr && timer->IsFinished();
}

// An open mine offer masks a timer that is held, so the two are not reported together.
bool RockBuilding::IsTimerEnabled() const {
    return m_timer != nullptr && !m_mineOffer.has_value();
}

// --- Taps ----------------------------------------------------------------------------------------

void RockBuilding::OnBuildingTap(int /*mapId*/) {
    // A rock without partitions has nothing to mine; a tap just brings up its info button.
    if (!m_hasPartitions) {
        ShowMergeableButtonView();
        return;
    }
    // A draw with a reward in state Claimed takes no tap, nor does a rock past its last partition.
    // Completed rewards do not block, so the rest of a half-claimed draw can still be tapped.
    const bool anyClaimed =
        std::any_of(m_usedSubPartition.begin(), m_usedSubPartition.end(),
                    [](const auto& r) { return r->SubPartitionState == RewardPartitionState::Claimed; });
    if (anyClaimed || GetCurrentPartition() == nullptr) {
        return;
    }
    const std::shared_ptr<WorthData> price = CurrentPrice();
    // Outside tree mode, a tap during the wait goes straight to the skip.
    if (m_timer != nullptr && !m_timer->IsFinished() && !m_treeMode) {
        OnSkipClick();
        return;
    }
    // In tree mode only a free skip is taken on the tap itself. Otherwise the mine button is shown
    // while the timer runs, and pressing it leads through BuyPartition to OnSkipClick.
    if (m_treeMode && m_timer != nullptr && !m_timer->IsFinished()) {
        auto* timers = Service<ITimerService>();
        auto* skip = SkipTimerHelper();
        const std::shared_ptr<WorthData> skipPrice =
            skip != nullptr ? skip->GetWorthDataForTime(m_timer->TimeLeft()) : nullptr;
        if ((timers != nullptr && timers->IsFreeTimer(MapIdValue())) ||
            (skipPrice != nullptr && skipPrice->Amount == 0)) {
            HideButton();
            SkipFree();
            return;
        }
    }
    // Rewards still waiting to be placed come before a new purchase: the offer is made just when
    // none are left, otherwise the reward button's signal is sent.
    if (m_rewardsToSpawn.empty()) {
        if (price == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[RockBuilding] Partition " + std::to_string(GetCurrentPartition()->ID) + " of " +
                             GetMapIDString() + " has no price: it is not offered.");
        } else {
            ShowMineButton(price);
        }
    }
    if (!m_rewardsToSpawn.empty()) {
        m_clickOnRewardButton.Dispatch();
    }
}

void RockBuilding::ShowMineButton(const std::shared_ptr<WorthData>& price) {
    const TimersData* config = GetTimerData();
    const bool running = IsTimerActive() && !IsTimerPartitionFinished();
    MineButtonData data;
    data.Position = ViewPosition();
    data.Title = GetName();
    data.Price = price;
    data.Building = Id();
    data.IndexPartition = m_index;
    data.PartitionCount = PartitionCount();
    // The waiting time a purchase would start. A 600 s configuration shows 600 before the timer
    // runs and 0 while it runs; without a configuration it is 0 too.
    data.TimerSeconds = config != nullptr && !running ? static_cast<int>(config->Duration) : 0;
    data.InFarm = SectorId().Value() == static_cast<int>(BusinessSectorsTypes::Farm);
    data.NeedWorker = IsNeedWorker();
    if (auto* catalogue = Service<IMapObjectsData>()) {
        data.MaxLevel = catalogue->GetLastLevelByBuildingId(ObjectTypeID().Value());
    }
    const std::weak_ptr<int> life = m_life;
    // The price is captured with the action, so pressing the button charges the price that was
    // shown.
    data.Action = [this, life, price] {
        if (!life.expired()) {
            BuyPartition(price);
        }
    };
    // Set even if no button can be had from the canvas. HideButton, IsTimerEnabled and
    // OnMapObjectViewTap read it to know that an offer is open.
    m_mineOffer = data;
    // A button already held is reused, so a second tap updates it instead of borrowing another.
    if (m_mineButton == nullptr) {
        if (auto* canvas = Service<IWorldSpaceCanvas>()) {
            m_mineButton = canvas->PopMineButton();
        }
    }
    if (m_mineButton != nullptr) {
        m_mineButton->Show(data);
    }
    OnButtonStateChangedHandler(true);
}

void RockBuilding::HideButton() {
    // Calls with nothing on show end here, so the many places that hide the button do not send a
    // needless state change.
    if (!m_mineOffer.has_value() && m_mineButton == nullptr) {
        return;
    }
    m_mineOffer.reset();
    if (m_mineButton != nullptr) {
        m_mineButton->Hide();
        if (auto* canvas = Service<IWorldSpaceCanvas>()) {
            // Returned to the canvas it was popped from. The pointer is dropped next, since the
            // button is no longer this rock's to use.
            canvas->PushMineButton(m_mineButton);
        }
        m_mineButton = nullptr;
    }
    OnButtonStateChangedHandler(false);
}

void RockBuilding::ShowMergeableButtonView() {
    auto* canvas = Service<IWorldSpaceCanvas>();
    if (canvas == nullptr) {
        return;
    }
    MapObjectWorldButtonData data;
    data.Position = ViewPosition();
    data.Title = GetName();
    data.SpriteKey = Id().ToString();
    data.Building = Id();
    const std::weak_ptr<int> life = m_life;
    // The window gets this object itself as its argument, and the button closes once it has been
    // used.
    data.Action = [this, life] {
        if (life.expired()) {
            return;
        }
        if (auto* show = Service<ShowWindowSignal>()) {
            show->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(Self()));
        }
        m_buttons.Close();
    };
    m_buttons.ShowInfo(*canvas, data, MapObjectButtons::Closers::Find(jServices));
}

void RockBuilding::OnMapObjectViewTap(MapObjectView* view) {
    const std::shared_ptr<IMapObject> tapped = view != nullptr ? view->MapObjectModel() : nullptr;
    const auto other = std::dynamic_pointer_cast<RockBuilding>(tapped);
    // A tap on anything that is no rock, or on no object at all, closes the offer.
    if (other == nullptr) {
        HideButton();
        return;
    }
    // Same type and same instance means this rock was tapped itself; OnBuildingTap deals with
    // that, so the button must stay.
    if (other->ObjectTypeID() == ObjectTypeID() && other->InstanceIndex() == InstanceIndex()) {
        return;
    }
    if (m_hasPartitions) {
        // Another rock was tapped. The offer is tested before HideButton, which clears it, and the
        // signal passes on the tapped view as the button's new target.
        if (m_mineOffer.has_value()) {
            if (auto* change = Service<ChangeTargetMineButtonSignal>()) {
                change->Dispatch(view);
            }
        }
        HideButton();
    }
}

void RockBuilding::OnFastClaimTap(int mapId) {
    // The fast claim is a tool of the debug console; builds without it take the tap as any tap.
    OnBuildingTap(mapId);
}

void RockBuilding::OnBuildFinalLevel() {
    // A tree draws at once, without a tap and without the reward delay. Other rocks act as if they
    // had been tapped.
    if (m_treeMode) {
        GeneratePartitionRewardByRange(true);
        return;
    }
    OnBuildingTap(MapIdValue());
}

// --- Buying and the partition timer --------------------------------------------------------------

void RockBuilding::BuyPartition(const std::shared_ptr<WorthData>& price) {
    // The mine button of a tree stays on offer during the wait, so pressing it then means a skip,
    // not a second purchase.
    if (m_treeMode && IsTimerActive() && !IsTimerPartitionFinished()) {
        OnSkipClick();
        return;
    }
    if (price == nullptr) {
        return;
    }
    auto* resources = Service<IPlayerResources>();
    // Currency and worker are both checked before anything is taken, so a refused purchase costs
    // nothing.
    if (resources == nullptr || !resources->IsEnoughForBuy(price.get(), true, nullptr)) {
        return;
    }
    if (IsNeedWorker() && !resources->IsEnoughForBuyWorkers(ViewPosition())) {
        return;
    }
    resources->RemoveCurrencyOrProduct(price.get());
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnPlayerCurrenciesDecrease(Price(*price), CurrenciesSpendingPlace::MineBuilding,
                                              std::to_string(MapIdValue()));
    }
    if (auto* extract = Service<OnExtractRocksSignal>()) {
        extract->Dispatch(ObjectTypeID().Value());
    }
    // The offer is closed before the timer starts: IsTimerEnabled is false while an offer is open,
    // and EnableTimedReward tells its listeners that the timer changed.
    HideButton();
    EnableTimedReward();
}

// Brings the current partition to its draw, at once or after a wait. Both a purchase and InitRock
// come here, so it must cope with a timer that is already registered. Used-up rocks return without
// effect.
void RockBuilding::EnableTimedReward() {
    const std::shared_ptr<MinePartitionData> partition = GetCurrentPartition();
    if (partition == nullptr) {
        return;
    }
    if (!HasTimedReward()) {
        // Kept by value: the draw may move the rock on.
        const TimersData* found = GetTimerData();
        const std::optional<TimersData> config = found != nullptr ? std::optional(*found) : std::nullopt;
        GeneratePartitionRewardByRange(false);
        // This branch is reached with a duration of 0 or less, so for a found configuration
        // NeedWorker decides. Such a partition has no wait but still takes a worker, and the
        // signal reports it after the draw.
        if (config.has_value() && config->Duration < 1 && config->NeedWorker) {
            auto* timers = Service<ITimerService>();
            auto* workerOnly = timers != nullptr ? timers->TimerWithOnlyWorkerStarted() : nullptr;
            if (workerOnly != nullptr) {
                workerOnly->Dispatch(*config, MapIdValue());
            }
        }
        return;
    }
    if (m_timer != nullptr && m_timer->IsFinished()) {
        GeneratePartitionRewardByRange(false);
        return;
    }
    auto* timers = Service<ITimerService>();
    if (timers == nullptr) {
        return;
    }
    // A registered timer is adopted before a new one is considered; otherwise a reload during the
    // wait would start the partition's timer a second time.
    if (m_timer == nullptr) {
        m_timer = timers->GetActiveTimer(TimerType::PartitionMineTimer, MapIdValue());
    }
    if (m_timer == nullptr) {
        const engine::Vector2Int cell = RockCell(MapPosition());
        m_timer = timers->StartTimerOnServer(
            TimerType::PartitionMineTimer, TargetData::NewPartitionData(ObjectTypeID().Value(), partition->ID,
                                                                        MapIdValue(), cell.x, cell.y));
    }
    if (m_timer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[RockBuilding] The partition timer of " + GetMapIDString() + " could not be started.");
        return;
    }
    // A timer that is already over is handled directly instead of waiting for a finish signal that
    // may have been sent before anyone listened.
    if (m_timer->IsFinished()) {
        OnRewardTimerFinished();
        return;
    }
    const std::weak_ptr<int> life = m_life;
    // Finish and cancel share one handler. It tells the two apart itself by asking the timer
    // whether it ran out.
    m_timerFinished = m_timer->OnFinishedAction().AddListener([this, life] {
        if (!life.expired()) {
            OnRewardTimerFinished();
        }
    });
    m_timerCancelled = m_timer->OnCancelTimerAction().AddListener([this, life] {
        if (!life.expired()) {
            OnRewardTimerFinished();
        }
    });
    m_onTimerChanged.Dispatch();
    m_onPartitionChanged.Dispatch();
    // False here, at the start of the wait; the draw sends the same signal with true.
    m_onClaimAnimation.Dispatch(false);
}

void RockBuilding::OnRewardTimerFinished() {
    // The finish signal, the cancel signal, a free skip and the skip popup can all lead here for
    // one timer. The first call clears m_timer, and later ones stop at this test.
    if (m_timer == nullptr) {
        return;
    }
    // Disconnected before the service is told, since confirming or removing the timer could raise
    // the same signals again.
    m_timerFinished.Disconnect();
    m_timerCancelled.Disconnect();
    // A timer that ran out is confirmed to the server; a skipped one the server ended already.
    const bool ranOut = m_timer->IsFinished();
    // Cleared before the calls to the service, so a call that comes back here during them returns
    // at once.
    m_timer = nullptr;
    // Three outcomes for a valid map id: nothing to do if the service no longer lists the timer, a
    // confirmation if it ran out, a plain removal if it was ended early.
    if (auto* timers = Service<ITimerService>()) {
        if (MapIdValue() == 0) {
            FD_LOG_ERROR(LoggingChannel::Debug, " OnRewardTimerFinished : MapID is null ");
        } else if (timers->GetActiveTimer(TimerType::PartitionMineTimer, MapIdValue()) == nullptr) {
            // Unregistered already.
        } else if (ranOut) {
            timers->ConfirmTimer(TimerType::PartitionMineTimer, MapIdValue());
        } else {
            timers->RemoveTimer(TimerType::PartitionMineTimer, MapIdValue(), false);
        }
    }
    m_onTimerChanged.Dispatch();
    m_isMergeCheckWorkers = false;
    // Drawn just when no draw is in hand, so a timer that ends after rewards were restored from
    // the used partitions does not draw again.
    if (m_usedSubPartition.empty()) {
        GeneratePartitionRewardByRange(true);
    }
    m_onPartitionChanged.Dispatch();
}

void RockBuilding::SkipFree() {
    // The server hears of the skip; the timer's end then draws, or the draw follows here when the
    // timer service ends it without telling.
    if (auto* timers = Service<ITimerService>()) {
        timers->SkipTimer(TimerType::PartitionMineTimer, MapIdValue());
    }
    // If the service raised the timer's signal during the skip, m_timer is null by now and this
    // call does nothing.
    OnRewardTimerFinished();
}

void RockBuilding::OnSkipClick() {
    if (m_timer == nullptr) {
        return;
    }
    auto* timers = Service<ITimerService>();
    // A timer the service calls free is skipped without a look at the price, so it works even
    // where no price is configured.
    if (timers != nullptr && timers->IsFreeTimer(MapIdValue())) {
        HideButton();
        SkipFree();
        return;
    }
    auto* skip = SkipTimerHelper();
    const std::shared_ptr<WorthData> price =
        skip != nullptr ? skip->GetWorthDataForTime(m_timer->TimeLeft()) : nullptr;
    if (price == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockBuilding] No skip price covers the " +
                                                    std::to_string(static_cast<int>(m_timer->TimeLeft())) +
                                                    " s left on the partition timer of " + GetMapIDString() +
                                                    ": no skip is offered.");
        return;
    }
    // A price of 0 needs no popup: the skip is carried out at once, like a free timer.
    if (price->Amount == 0) {
        HideButton();
        SkipFree();
        return;
    }
    if (auto* rocks = Rocks()) {
        const std::weak_ptr<int> life = m_life;
        // The rock service shows the popup and does the skipping; the callback then closes the
        // offer and brings on the draw.
        rocks->ShowSkipTimerPopup(MapIdValue(), [this, life] {
            if (!life.expired()) {
                HideButton();
                OnRewardTimerFinished();
            }
        });
    }
}

// --- Drawing -------------------------------------------------------------------------------------

void RockBuilding::GeneratePartitionRewardByRange(bool ignoreDelay) {
    // One draw at a time: until RefreshPartitionState empties this list, further calls do nothing.
    // That keeps a partition from being drawn twice when several paths lead here.
    if (!m_usedSubPartition.empty()) {
        return;
    }
    const std::shared_ptr<MinePartitionData> partition = GetCurrentPartition();
    auto* rocks = Rocks();
    if (partition == nullptr || rocks == nullptr) {
        return;
    }
    MineRewards drawn;
    // The scenario picks the way of drawing. None draws nothing and so ends in the refund below.
    switch (partition->Scenario) {
        case RockScenario::ByWeight: drawn = rocks->GetWeightReward(*partition); break;
        case RockScenario::ByRange: drawn = rocks->GetRangeRewards(*partition); break;
        case RockScenario::None: break;
    }
    auto* catalogue = Service<IMapObjectsData>();
    for (const auto& entry : drawn) {
        if (entry == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "The random reward was Null");
            continue;
        }
        if (catalogue != nullptr &&
            !catalogue->IsPresentBuildingIdAndLevel(entry->BuildingId, entry->Level)) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[RockBuilding] The reward " + entry->ToString() + " of partition " +
                             std::to_string(partition->ID) +
                             " names a building the catalogue lacks: it is skipped.");
            continue;
        }
        // A record of its own for this draw, so changes of state and position do not reach the
        // configured entry.
        auto reward = MineRewardData::FromData(*entry);
        // Both lists hold the same record: a state set through one is seen through the other, and
        // OnRewardsClaimed can look it up by pointer.
        m_notClaimed.push_back(reward);
        m_usedSubPartition.push_back(reward);
        m_rewardsToSpawn.push_back(MakeBuildingWorth(*reward));
    }
    if (m_usedSubPartition.empty()) {
        // Nothing to hand out: the price goes back, so the partition offered again is not charged
        // twice.
        FD_LOG_ERROR(LoggingChannel::Buildings, "WRONG CONFIG! Partition " + std::to_string(partition->ID) +
                                                    " of " + GetMapIDString() +
                                                    " drew no reward: its price is handed back.");
        // m_index has not moved yet, so this is still the price of the partition that was just
        // drawn.
        if (const std::shared_ptr<WorthData> price = CurrentPrice()) {
            if (auto* resources = Service<IPlayerResources>()) {
                resources->AddCurrencyOrProduct({*price}, AwardSourcePlace::None);
            }
        }
    }
    InvokeOnRewardsChangedWithDelay(ignoreDelay);
    // An empty draw is not reported: the server would keep the partition as used up, and the rock
    // offers it again.
    if (!m_usedSubPartition.empty()) {
        // During the tutorial's merge step the report is held until the step ends. Otherwise it
        // goes out now, with no callback, as nothing here waits for the answer.
        if (IsTutorialMergeStepActive()) {
            DeferDrawReport(partition->ID);
        } else {
            TryClaim(partition->ID, false, m_usedSubPartition, nullptr);
        }
    }
    // Drawn rewards that carry the state Claimed count as dealt with from here on. Those in
    // NotClaimed stay open until OnRewardsClaimed gets their buildings.
    for (const auto& reward : m_usedSubPartition) {
        if (reward->SubPartitionState == RewardPartitionState::Claimed) {
            reward->SubPartitionState = RewardPartitionState::Completed;
        }
    }
    m_onTimerChanged.Dispatch();
    m_onClaimAnimation.Dispatch(true);
    if (auto* dig = Service<OnDigMineSignal>()) {
        dig->Dispatch(ObjectTypeID().Value());
    }
}

bool RockBuilding::IsTutorialMergeStepActive() const {
    const auto* tutorial = Service<IGeneralTutorial>();
    return tutorial != nullptr && tutorial->IsGeneralTutorialActive() && tutorial->IsMergeStepActive();
}

void RockBuilding::DeferDrawReport(int partitionId) {
    auto* finished = Service<CurrentTutorialStepFinishSignal>();
    // Without the signal nothing would ever release the report, so it is sent at once.
    if (finished == nullptr) {
        TryClaim(partitionId, false, m_usedSubPartition, nullptr);
        return;
    }
    // The report goes as drawn, whatever is claimed meanwhile: copies, with the place of the draw.
    DrawReport report;
    report.Cell = RockCell(MapPosition());
    report.SectorId = SectorId().Value();
    report.PartitionId = partitionId;
    for (const auto& reward : m_usedSubPartition) {
        report.Rewards.push_back(MineRewardData::FromData(*reward));
    }
    m_deferredReports.push_back(std::move(report));
    // One listener serves all held reports. A second draw in the same step just joins the queue;
    // for two draws, both go out when the step finishes.
    if (m_tutorialStepFinished.IsConnected()) {
        return;
    }
    const std::weak_ptr<int> life = m_life;
    m_tutorialStepFinished = finished->AddOnce([this, life](int /*step*/) {
        if (life.expired()) {
            return;
        }
        // The queue is emptied before the first send, so a report added during the loop waits in
        // the new queue and none is sent twice.
        for (const DrawReport& held : std::exchange(m_deferredReports, {})) {
            // SendClaim and not TryClaim, which would use the rock's present cell and sector
            // instead of those stored at the draw.
            SendClaim(held.Cell, held.SectorId, held.PartitionId, false, held.Rewards, nullptr);
        }
    });
}

void RockBuilding::InvokeOnRewardsChangedWithDelay(bool ignoreDelay) {
    auto* hooks = Service<engine::IFrameHooks>();
    // The delay needs unclaimed rewards and the frame hooks. Without either, or when the caller
    // asks for none, the signal goes out right away.
    if (m_notClaimed.empty() || ignoreDelay || hooks == nullptr) {
        m_onRewardsChanged.Dispatch();
        return;
    }
    // Raised before the signal, so listeners already see the animation as active. The scheduled
    // step lowers it before it announces the rewards.
    m_mineAnimationIsActive = true;
    m_onPartitionChanged.Dispatch();
    const std::weak_ptr<int> life = m_life;
    m_rewardDelay.Set(rx::FrameScheduler(*hooks).Schedule(kRewardDelaySeconds, [this, life] {
        if (life.expired()) {
            return;
        }
        m_mineAnimationIsActive = false;
        m_onRewardsChanged.Dispatch();
    }));
}

// Moves on to the next partition. Listeners of the signal see the new index while the old draw is
// still in m_usedSubPartition. The lists m_notClaimed and m_rewardsToSpawn are left to the caller.
void RockBuilding::RefreshPartitionState() {
    ++m_index;
    m_onPartitionChanged.Dispatch();
    m_usedSubPartition.clear();
}

// --- Claims --------------------------------------------------------------------------------------

void RockBuilding::TryClaimReward() {
    if (m_rewardAvailable) {
        m_clickOnRewardButton.Dispatch();
    }
}

// Claims with the rock's present place. The result tells whether the claim was sent, not whether
// the server accepted it.
bool RockBuilding::TryClaim(int partitionId, bool mustBeDeleted, const MineRewards& rewards,
                            std::function<void(std::vector<MapBuildingResponse>)> callback) {
    return SendClaim(RockCell(MapPosition()), SectorId().Value(), partitionId, mustBeDeleted, rewards,
                     std::move(callback));
}

bool RockBuilding::SendClaim(engine::Vector2Int cell, int sectorId, int partitionId, bool mustBeDeleted,
                             const MineRewards& rewards,
                             std::function<void(std::vector<MapBuildingResponse>)> callback) {
    // After a claim that deletes the rock no further claim goes out, held draw reports included,
    // until OnInitOnMap clears the flag.
    if (m_didSendClaimDelete) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Already send delete for rock " + std::to_string(ObjectTypeID().Value()));
        return false;
    }
    auto* endpoints = Service<IBuildingEndpoints>();
    if (endpoints == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[RockBuilding] The claim of " + GetMapIDString() +
                                                    " cannot be sent: no building endpoints.");
        return false;
    }
    // Set before the call, so a claim triggered from within it is already refused. It cannot fall
    // back to false here, as a set flag ends the method above.
    m_didSendClaimDelete = mustBeDeleted;
    endpoints->ClaimMinePartition(ObjectTypeID().Value(), Level(), cell, sectorId, partitionId, mustBeDeleted,
                                  rewards, std::move(callback));
    return true;
}

// Settles the rewards whose buildings were placed, then claims the draw. With null for the
// received data nothing is newly settled, but the claim is sent all the same.
void RockBuilding::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    std::vector<std::shared_ptr<IMapBuilding>> spawned;
    if (received != nullptr) {
        // Each placed building's reward, found by its local id, is claimed at the building's cell.
        for (const SpawnedBuildingData& building : received->SpawnedBuildings) {
            if (building.Worth == nullptr) {
                continue;
            }
            const int localId = building.Worth->LocalId;
            // Several rewards may share a local id, so all matches are collected and the first
            // open one is taken. With two rewards of id 7, the first building settles one of them
            // and the second building the other.
            std::vector<std::shared_ptr<MineRewardData>> matches;
            for (const auto& reward : m_usedSubPartition) {
                if (reward->LocalId == localId) {
                    matches.push_back(reward);
                }
            }
            if (matches.empty()) {
                std::string list;
                for (const auto& reward : m_usedSubPartition) {
                    list += (list.empty() ? "" : ", ") + reward->ToString();
                }
                FD_LOG_ERROR(LoggingChannel::Debug, "Could not find a used sub partition with local id = " +
                                                        std::to_string(localId) + ". Partitions: [" + list +
                                                        "]");
                continue;
            }
            const auto open = std::find_if(matches.begin(), matches.end(), [](const auto& reward) {
                return reward->SubPartitionState == RewardPartitionState::NotClaimed;
            });
            if (open != matches.end()) {
                (*open)->SubPartitionState = RewardPartitionState::Claimed;
                if (building.MapBuilding != nullptr) {
                    (*open)->Position = RockCell(building.MapBuilding->MapPosition());
                }
                // The very reward leaves the unclaimed list, wherever it stands in it.
                const auto claimed = std::find(m_notClaimed.begin(), m_notClaimed.end(), *open);
                if (claimed != m_notClaimed.end()) {
                    m_notClaimed.erase(claimed);
                }
            } else {
                FD_LOG_WARNING(LoggingChannel::Debug, "Sub partition with local id = " +
                                                          std::to_string(localId) + " already claimed!]");
            }
            // Compared by the worth object itself, not by its local id, so another reward with the
            // same id stays in the list.
            m_rewardsToSpawn.erase(
                std::remove(m_rewardsToSpawn.begin(), m_rewardsToSpawn.end(), building.Worth),
                m_rewardsToSpawn.end());
            // May be null; OnClaimAnswer logs and skips such entries.
            spawned.push_back(building.MapBuilding);
        }
    }
    // Copied before RefreshPartitionState empties the list. The copy shares the records, so the
    // change to Completed further down reaches them. The partition id is read early too, before
    // the index moves.
    const MineRewards claimList = m_usedSubPartition;
    const std::shared_ptr<MinePartitionData> partition = GetCurrentPartition();
    const int partitionId = partition != nullptr ? partition->ID : 0;
    // True once nothing is unclaimed in the last partition: with a count of 3 that is index 2,
    // since 2 >= 3 - 1. It must be worked out before the index steps on.
    const bool mustBeDeleted = m_notClaimed.empty() && m_index >= PartitionCount() - 1;
    const bool allClaimed = std::all_of(m_usedSubPartition.begin(), m_usedSubPartition.end(),
                                        [](const auto& reward) { return IsSettled(*reward); });
    // A half-claimed draw keeps the index where it is, so the remaining rewards can be claimed
    // later by the same path.
    if (allClaimed) {
        RefreshPartitionState();
    }
    // A claim carries the whole drawn set: a draw report of the partition still held for the
    // tutorial would reach the server after it and undo its claims, so the claim replaces it.
    std::erase_if(m_deferredReports,
                  [partitionId](const DrawReport& held) { return held.PartitionId == partitionId; });
    const std::weak_ptr<int> life = m_life;
    // Raised before the send, because the answer lowers it. If nothing was sent no answer will
    // come, and the flag is lowered right below.
    IsClaiming(true);
    const bool sent = TryClaim(partitionId, mustBeDeleted, claimList,
                               [this, life, spawned](std::vector<MapBuildingResponse> answer) {
                                   if (!life.expired()) {
                                       OnClaimAnswer(std::move(answer), spawned);
                                   }
                               });
    if (!sent) {
        IsClaiming(false);
    }
    // Done after the hand-over, so the claim is passed on with the newly placed rewards still
    // marked Claimed.
    for (const auto& reward : claimList) {
        if (reward->SubPartitionState == RewardPartitionState::Claimed) {
            reward->SubPartitionState = RewardPartitionState::Completed;
        }
    }
    if (auto* count = Service<OnDigBuildingsCountSignal>()) {
        count->Dispatch(ObjectTypeID().Value(), claimList);
    }
    if (auto* dig = Service<OnDigMineSignal>()) {
        dig->Dispatch(ObjectTypeID().Value());
    }
    InvokeOnRewardsChangedWithDelay(false);
    // A tree goes on by itself: the index has moved, so the price is that of the next partition.
    // BuyPartition stops at a missing price or too little currency.
    if (m_treeMode && m_notClaimed.empty() && GetCurrentPartition() != nullptr && allClaimed) {
        BuyPartition(CurrentPrice());
    }
    // Runs when the claim has been handed over and does not wait for the server's answer.
    if (done) {
        done();
    }
}

void RockBuilding::OnClaimAnswer(std::vector<MapBuildingResponse> answer,
                                 const std::vector<std::shared_ptr<IMapBuilding>>& spawned) {
    // Reversed so that the search below finds the last matching response first if several name the
    // same kind and cell.
    std::reverse(answer.begin(), answer.end());
    auto* buildings = Service<IBuildingService>();
    auto* placement = Service<IMapObjectPlacementService>();
    for (const auto& building : spawned) {
        if (building == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "Found a null Reward Building!");
            continue;
        }
        // The placed buildings are paired with responses by kind and cell, not by id: the id
        // arrives with the response.
        const auto found =
            std::find_if(answer.begin(), answer.end(), [&building](const MapBuildingResponse& r) {
                return r.Building != nullptr && r.Building->MapObjectType() == building->MapObjectType() &&
                       RockCell(r.Building->MapPosition()) == RockCell(building->MapPosition());
            });
        // A building without a response is still reported to analytics, but it is neither synced
        // nor unlocked.
        if (found == answer.end()) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Couldn't find a Map Building Response!");
            ReportClaimedBuilding(*building);
            continue;
        }
        if (buildings != nullptr) {
            buildings->SyncBuilding(*building, *found->Building);
        } else {
            // Without the building service the building at least takes over the map id from the
            // server.
            building->CommitBuilding(found->Building->MapID());
        }
        if (placement != nullptr) {
            const Vector2F size = building->Dimensions();
            // Each side counts as at least one cell: a size of 0 by 2 unlocks 1 by 2, where 0
            // would cover no cell.
            placement->UnlockLocation(RockCell(building->MapPosition()),
                                      engine::Vector2Int(std::max(1, size.intX()), std::max(1, size.intY())),
                                      static_cast<BusinessSectorsTypes>(building->SectorId().Value()));
        }
        ReportClaimedBuilding(*building);
    }
    // OnRewardsClaimed has already stepped the index, so the count is reached once the last
    // partition is settled. This stands after the loop, so the placed buildings are synced before
    // the rock goes.
    if (m_index >= PartitionCount()) {
        RemoveRock();
    }
    IsClaiming(false);
}

void RockBuilding::ReportClaimedBuilding(const IMapBuilding& building) const {
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnClaimBuilding(building.ObjectTypeID().Value(), building.Name(), building.MapObjectType(),
                                   building.Level(), CellText(building.MapPosition()),
                                   static_cast<BusinessSectorsTypes>(building.SectorId().Value()));
    }
}

void RockBuilding::RemoveRock() {
    // Both the claim's answer and a swap can ask for the removal; the second request ends here.
    if (IsRemovedBuilding()) {
        return;
    }
    // Held for the whole method: the map may drop its own reference, and the last signal still
    // hands the rock on.
    const std::shared_ptr<IMapObject> self = Self();
    if (auto* game = Service<IGameManager>()) {
        if (ICityMap* map = game->GetMap(SectorId())) {
            map->RemoveMapObject(self);
        }
    }
    if (auto* cleared = Service<ClearMineRockSignal>()) {
        cleared->Dispatch(ObjectTypeID().Value());
    }
    if (auto* returned = Service<ClearMineRockReturnObjSignal>()) {
        returned->Dispatch(self);
    }
}

// --- Swaps ---------------------------------------------------------------------------------------

void RockBuilding::SwapWorthData(const SwappedPlayerBuildingsData& swap) {
    auto* buildings = Service<IBuildingService>();
    auto* catalogue = Service<IMapObjectsData>();
    if (buildings == nullptr) {
        return;
    }
    // Decides what happens to one reward and returns true if it must be dropped. Rule -1 leaves it
    // alone, rule 0 drops it, and other rules turn it into the target building. Its level is then
    // capped: level 5 becomes 3 if the target ends at level 3. A last level of 0, as without a
    // catalogue, leaves the level as it is.
    const auto swapped = [&](int& buildingId, int& level) {
        const int rule = buildings->GetSwapRuleByWorthId(buildingId);
        if (rule == -1) {
            return false;
        }
        if (rule == 0) {
            return true;
        }
        buildingId = swap.TargetBuildingId;
        const int last = catalogue != nullptr ? catalogue->GetLastLevelByBuildingId(buildingId) : 0;
        if (last > 0 && level > last) {
            level = last;
        }
        return false;
    };
    bool removedSpawn = false;
    for (auto it = m_rewardsToSpawn.begin(); it != m_rewardsToSpawn.end();) {
        // Worths of other types are not buildings and pass through unchanged.
        if ((*it)->Type == WorthType::Building && swapped((*it)->Id, (*it)->Level)) {
            it = m_rewardsToSpawn.erase(it);
            removedSpawn = true;
        } else {
            ++it;
        }
    }
    // The flag tells a list emptied by this swap from one that was empty before. Just the former
    // means that the current draw has nothing left to place, so the rock moves on.
    if (removedSpawn && m_rewardsToSpawn.empty()) {
        RefreshPartitionState();
    }
    for (auto it = m_notClaimed.begin(); it != m_notClaimed.end();) {
        if (swapped((*it)->BuildingId, (*it)->Level)) {
            it = m_notClaimed.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < m_partitions.size(); ++i) {
        auto& rewards = m_partitions[i]->Rewards;
        const std::size_t before = rewards.size();
        rewards.erase(std::remove_if(rewards.begin(), rewards.end(),
                                     [&](const auto& reward) {
                                         return reward != nullptr &&
                                                swapped(reward->BuildingId, reward->Level);
                                     }),
                      rewards.end());
        // An emptied current partition is passed over, while one that had no rewards to begin with
        // is not. Going upward lets the steps chain: with m_index 1 and partitions 1 and 2 both
        // emptied here, the index ends at 3.
        if (static_cast<int>(i) == m_index && before > 0 && rewards.empty()) {
            RefreshPartitionState();
        }
    }
    // With no partitions the comparison below would hold for index 0 and remove a rock that was
    // not used up.
    if (m_partitions.empty()) {
        return;
    }
    if (m_index >= PartitionCount()) {
        FD_LOG(LoggingChannel::Buildings, "remove rock because empty reward " + GetMapIDString() + " " +
                                              std::to_string(MapPosition().intX()) + ", " +
                                              std::to_string(MapPosition().intY()));
        // The timer is taken off the service here, because RemoveMapObject drops just this rock's
        // handlers.
        if (auto* timers = Service<ITimerService>()) {
            timers->RemoveTimer(TimerType::PartitionMineTimer, MapIdValue(), true);
        }
        RemoveRock();
    }
    m_onRewardsChanged.Dispatch();
}

}  // namespace fd
