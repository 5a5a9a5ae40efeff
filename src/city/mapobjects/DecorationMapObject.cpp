/*
 * Runs a decoration through its life on the map: turning, going to storage, merging behind a timer
 * and giving out rewards. OnInitOnMap picks up the state the city data carried, be it a running
 * merge timer, a finished one or unclaimed rewards. The end of a merge timer does not raise this
 * model's level: Unlock puts a new model of the next level in its place, and that one draws its
 * own rewards. Two directions are kept, the one shown and the one last agreed with the server,
 * until SyncRotation sends the difference. Callbacks that may come late hold weak references or
 * are disconnected in RemoveMapObject.
 */
#include "city/mapobjects/DecorationMapObject.h"

#include <any>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>

#include "city/mapobjects/DecorationBuildFocus.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapObjectDelivery.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/FrameTime.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "vocabulary/BuildingSource.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

constexpr const char* kTag = "[DecorationMapObject] ";

// Dimensions are floats, so they are compared as whole cells: 2.1 by 1.9 counts as 2 by 2. A
// quarter turn changes nothing for such a footprint.
bool IsSquare(Vector2F dimensions) {
    return std::nearbyint(dimensions.X) == std::nearbyint(dimensions.Y);
}

}  // namespace

// The services are handed over as a function, not as pointers, so they are looked up when the
// function is called and need not be there during construction.
DecorationMapObject::DecorationMapObject()
    : m_rewards(*this, RewardsPolicy(), [this] {
          return ClaimableRewards::Services{Service<IBuildingService>(), Service<IMapObjectsData>(),
                                            Service<IBuildingEndpoints>()};
      }) {}

ClaimableRewardsPolicy DecorationMapObject::RewardsPolicy() {
    ClaimableRewardsPolicy policy;
    // Claimed records stay mapped and are reported again with later claims.
    policy.RestoreKeepsClaimedRecords = true;
    policy.SwapLowersLevel = true;
    policy.RepairKeys = true;
    policy.RecordNonBuildingRewards = true;
    // The policy is made without an instance, so the hook gets the decoration as its owner
    // argument; an owner of another class makes the reference cast throw.
    policy.RestoreNonBuilding = [](IMapObject& owner, const UsedReward& used) {
        auto& self = dynamic_cast<DecorationMapObject&>(owner);
        RewardList rewards;
        auto* pools = self.Service<IRandomRewardService>();
        // The pool is that of the level merged from, as in InitRewardsAfterMerge: a decoration of
        // level 3 reads the pool of level 2. Both must use the same level, or the recorded entry
        // ID would be sought in the wrong pool.
        const std::optional<RewardFromPoolData> entries =
            pools != nullptr ? pools->GetRandomRewards(self.ObjectTypeID().Value(), self.Level() - 1)
                             : std::nullopt;
        // The conditional yields a temporary vector that lives as long as the loop, so a missing
        // service or pool just gives no rounds and ends in the warning below.
        for (const RewardPoolPick& pick : entries ? entries->Rewards : std::vector<RewardPoolPick>{}) {
            if (pick.EntryId != used.RewardId || pick.Rewards == nullptr) {
                continue;
            }
            for (const std::shared_ptr<WorthData>& reward : *pick.Rewards) {
                // Building rewards are left out, since this hook answers only for the others. The
                // rest are copied, so that later changes to a reward do not reach the pool's
                // shared record.
                if (reward != nullptr && reward->Type != WorthType::Building) {
                    rewards.push_back(std::make_shared<WorthData>(*reward));
                }
            }
            return rewards;
        }
        FD_LOG_WARNING(LoggingChannel::Debug, std::string(kTag) + "No pool entry " +
                                                  std::to_string(used.RewardId) + " of decoration " +
                                                  self.GetMapIDString() + " to restore its rewards from.");
        return rewards;
    };
    return policy;
}

DecorationMapObject::~DecorationMapObject() = default;

void DecorationMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    Mergeable::ReadJson(json, context);
    // A missing or null direction leaves m_hasDirection false, by which SyncServerModel later
    // tells a real direction from the default. The dimensions are not turned yet; that happens
    // once a prototype has supplied them.
    if (const auto direction = json.find("direction"); direction != json.end() && !direction->is_null()) {
        int value = 0;
        ReadValue(*direction, value);
        m_direction = value;
        m_curDirection = value;
        m_hasDirection = true;
    }
    ReadMember(json, "happiness_population", m_happinessPopulation);
    // Written straight into the member: reading does not dispatch the change signal that
    // SetMergeInProgress sends.
    ReadMember(json, "lock", m_isMergeInProgress);
}

// --- Direction -------------------------------------------------------------------------------

void DecorationMapObject::FaceDimensions(int direction) {
    // Only odd directions swap width and depth, and m_dimensionsSwapped records whether that has
    // been done. A 2 by 3 decoration becomes 3 by 2 on going from 0 to 1, stays so from 1 to 3,
    // and is 2 by 3 again at 0. Asking for the same direction twice therefore does not swap twice.
    const bool odd = direction % 2 != 0;
    const Vector2F dimensions = Dimensions();
    if (odd == m_dimensionsSwapped || IsSquare(dimensions)) {
        return;
    }
    Dimensions(Vector2F(dimensions.Y, dimensions.X));
    // Recomputed after the new dimensions are set, so that the area does not go on describing the
    // old facing.
    InitAreaInCells();
    m_dimensionsSwapped = odd;
}

// Sets the shown and the agreed direction together, so SyncRotation finds no difference to send. A
// turn by the player goes through Rotate, which moves only the shown one.
void DecorationMapObject::Face(int direction) {
    m_direction = direction;
    m_curDirection = direction;
    FaceDimensions(direction);
}

void DecorationMapObject::InitFromPrototype(IMapObject* prototype) {
    if (prototype == nullptr) {
        return;
    }
    // The prototype is the catalogue's entry of the level: its dimensions face direction 0, and it
    // is never changed here.
    Mergeable::InitFromPrototype(prototype);
    // The base has just taken the prototype's dimensions, so the old flag no longer describes
    // them. Left raised at direction 1, it would make FaceDimensions take an unturned 2 by 3 for
    // one already turned.
    m_dimensionsSwapped = false;
    if (const auto* decoration = dynamic_cast<const DecorationMapObject*>(prototype)) {
        m_happinessPopulation = decoration->m_happinessPopulation;
        m_dimensionsSwapped = decoration->m_dimensionsSwapped;
    }
    FaceDimensions(m_curDirection);
}

void DecorationMapObject::CopyMembersTo(IMapObject& target) const {
    Mergeable::CopyMembersTo(target);
    if (auto* decoration = dynamic_cast<DecorationMapObject*>(&target)) {
        decoration->m_happinessPopulation = m_happinessPopulation;
        decoration->m_direction = m_direction;
        decoration->m_curDirection = m_curDirection;
        decoration->m_hasDirection = m_hasDirection;
        decoration->m_dimensionsSwapped = m_dimensionsSwapped;
        // Goes through the setter, unlike the fields above, so the target's listeners hear of a
        // change.
        decoration->SetMergeInProgress(m_isMergeInProgress);
    }
}

void DecorationMapObject::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    if (const auto* record = dynamic_cast<const IMapBuilding*>(&building)) {
        Discoverable(record->Discoverable());
    }
    if (auto* decoration = dynamic_cast<DecorationMapObject*>(&building)) {
        SetMergeInProgress(decoration->IsMergeInProgress());
        Face(decoration->m_curDirection);
    }
    Mergeable::SetData(building, sectorId);
}

void DecorationMapObject::SyncServerModel(IMapObject* model) {
    if (const auto* record = dynamic_cast<const IMapBuilding*>(model)) {
        Discoverable(record->Discoverable());
    }
    Mergeable::SyncServerModel(model);
    // Only the server's copy of this very decoration tells its direction: the copy of a catalogue
    // entry that confirms a merge, or an answer without one, leaves the turn as it is.
    const auto* decoration = dynamic_cast<const DecorationMapObject*>(model);
    if (decoration != nullptr && decoration->m_hasDirection && decoration->MapID() == MapID()) {
        m_curDirection = decoration->m_direction;
        FaceDimensions(m_curDirection);
    }
}

void DecorationMapObject::OnInitOnMap(IMapObject& prototype) {
    m_curDirection = m_direction;
    // The base takes the prototype, whose dimensions face 0; they turn with the direction there.
    Mergeable::OnInitOnMap(prototype);
    FaceDimensions(m_curDirection);
    InitExistRewards();
    // Three cases follow. A timer still running keeps the decoration locked and its rewards
    // unshown; one that ran out in the meantime opens it at once; and when no timer is found, it
    // goes on to ShowRewards like a decoration that is not merging.
    if (m_isMergeInProgress) {
        if (const std::shared_ptr<ITimer> timer = MergeTimer()) {
            if (timer->TimeLeft() > 0) {
                m_unlockOnTimerEnded = m_onTimerEnded.AddListener([this] { Unlock(); });
                WatchTimer(timer);
                return;
            }
            Unlock();
            return;
        }
    }
    ShowRewards();
}

ICityMap* DecorationMapObject::SectorMap() const {
    const auto* game = Service<IGameManager>();
    return game != nullptr ? game->GetMap(SectorId()) : nullptr;
}

// Null is an ordinary result, without a game, a map view or a decoration view for this map ID.
// Rotate then still turns the model and its cells.
DecorationMapObjectView* DecorationMapObject::FindView() const {
    const auto* game = Service<IGameManager>();
    CityMapView* mapView = game != nullptr ? game->GetMapView(SectorId()) : nullptr;
    return mapView != nullptr ? dynamic_cast<DecorationMapObjectView*>(mapView->GetMapObjectById(MapID()))
                              : nullptr;
}

void DecorationMapObject::Rotate() {
    ICityMap* map = SectorMap();
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    if (map == nullptr || self == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings, std::string(kTag) + "Decoration " + GetMapIDString() +
                                                      " stands on no map: it does not turn.");
        return;
    }
    DecorationMapObjectView* view = FindView();
    // A single-sprite view alternates between 0 and 1, others go through 0 to 3 and back to 0.
    // Without a view four directions are assumed.
    const int directions = view != nullptr && view->SingleSprite() ? 2 : 4;
    const int next = (m_curDirection + 1) % directions;
    // The cells asked about are those it turns onto, so the shown direction counts, not the
    // server's.
    if (!map->HasEmptyCellsForBuilding(*this, next)) {
        if (auto* canvas = Service<IWorldSpaceCanvas>(); canvas != nullptr && view != nullptr) {
            const engine::Vector3 position = view->WorldPosition();
            canvas->ShowHint(Vector3F(position.x, position.y, position.z), "UICommon/NO_SPACE_TO_ROTATE",
                             TypeHintText::Default);
        }
        return;
    }
    const engine::Vector2Int cell = view != nullptr ? view->GridPosition() : CellOf(MapPosition());
    // Taken off the grid before the turn and added back after it, so each grid call sees the model
    // facing the way it stands there. Turning first would have the removal work from a footprint
    // it never occupied.
    map->RemoveMapObjectFromGrid(cell, self);
    const bool square = IsSquare(Dimensions());
    // The agreed direction m_direction stays behind on purpose; the difference is what
    // SyncRotation sends.
    m_curDirection = next;
    FaceDimensions(next);
    if (view != nullptr) {
        view->SetRotation(next);
        // A square footprint covers the same cells after the turn, so only others need a new cell
        // size. The select signal is dispatched again after the resize, so that its listeners run
        // with the new size.
        if (!square) {
            const Vector2F dimensions = Dimensions();
            view->SetCellSize({static_cast<int>(std::nearbyint(dimensions.X)),
                               static_cast<int>(std::nearbyint(dimensions.Y))});
            if (MapObjectSelect* select = view->SelectComponent()) {
                select->SignalOnSelectChanged.Dispatch(true);
            }
        }
        view->RefreshAfterRotate();
    }
    map->AddObject(self, cell);
    if (auto* rotated = Service<SignalOnRotateBuilding>()) {
        rotated->Dispatch();
    }
}

void DecorationMapObject::SyncRotation() {
    // Several turns make one request, and a full circle makes none: from 1 through 2, 3 and 0 back
    // to 1, both directions are equal again. Nothing is sent once the decoration is on its way to
    // storage.
    if (m_removed || m_curDirection == m_direction) {
        return;
    }
    auto* endpoints = Service<IBuildingEndpoints>();
    if (endpoints == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     std::string(kTag) + "No building endpoints to send the turn of " + GetMapIDString());
        return;
    }
    // Taken over before the answer, so a second call while the request is under way does not send
    // the same turn again.
    m_direction = m_curDirection;
    // The callback captures a bare this, so it first checks this token, which expires with the
    // decoration.
    std::weak_ptr<int> life = m_life;
    // Map IDs can be negative here, and the server is given the magnitude: -12 is sent as "12".
    endpoints->BuildingRotate(std::to_string(std::abs(MapID().Value())), m_curDirection, MapPosition(),
                              SectorId(), [this, life](const SyncBuildingResponse& /*answer*/) {
                                  if (!life.expired()) {
                                      // Stays raised until BuildFinishVerified lowers it.
                                      m_rotating = true;
                                  }
                              });
}

void DecorationMapObject::UpdateUiPiece() {
    if (auto* show = Service<ShowWindowSignal>()) {
        if (const auto self = std::dynamic_pointer_cast<IMapBuilding>(weak_from_this().lock())) {
            // The any holds a shared_ptr<IMapBuilding>, and any_cast matches types exactly, so the
            // receiver must ask for that type and not for a decoration pointer.
            show->Dispatch(std::type_index(typeid(IDecorationsPanelView)), std::any(self));
        }
    }
}

// --- Storage ---------------------------------------------------------------------------------

void DecorationMapObject::Remove(std::function<void()> onSuccess) {
    // A second call while the first is pending, or after it succeeded, is dropped together with
    // its onSuccess.
    if (m_removed) {
        return;
    }
    auto* endpoints = Service<IBuildingEndpoints>();
    if (endpoints == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     std::string(kTag) + "No building endpoints to store " + GetMapIDString());
        return;
    }
    auto* shop = Service<IBuildingShopService>();
    const int mapId = MapID().Value();
    if (shop != nullptr) {
        // The shop gets its copy before the server has agreed; a refusal takes it back by the same
        // map ID.
        shop->AddDecorationFreeBuilding(ObjectTypeID().Value(), mapId, Level());
    }
    // Reported by type, as every removal to storage is, with the cell it leaves.
    if (auto* analytics = Service<IQueltAnalytics>()) {
        const engine::Vector2Int cell = CellOf(MapPosition());
        analytics->BuildingsRemoval(ObjectTypeID().Value(), Level(),
                                    {Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y))});
    }
    // Raised before the request, so that an answer coming within the call can still lower it.
    // Meanwhile it stops a second removal and any SyncRotation.
    m_removed = true;
    std::weak_ptr<IMapObject> weak = weak_from_this();
    endpoints->BuildingRemove(
        std::to_string(std::abs(mapId)), [this, weak, mapId, onSuccess = std::move(onSuccess)](bool removed) {
            // Nothing of this may be touched until the lock has succeeded. The strong reference
            // then also keeps the decoration alive while the map drops its own below.
            const std::shared_ptr<IMapObject> self = weak.lock();
            auto* shopNow = self != nullptr ? Service<IBuildingShopService>() : nullptr;
            if (self == nullptr) {
                return;
            }
            if (!removed) {
                // The server keeps it on its map: so does the game, and the shop copy goes.
                FD_LOG_WARNING(LoggingChannel::Buildings,
                               std::string(kTag) + "The server refused to store decoration " +
                                   std::to_string(mapId) + ": it stays on the map.");
                if (shopNow != nullptr) {
                    shopNow->RemoveItemFromShopAndData(mapId);
                }
                // Lowered again so that a later attempt can go through; onSuccess is not called
                // for a refusal.
                m_removed = false;
                return;
            }
            if (ICityMap* map = SectorMap()) {
                map->RemoveMapObject(self);
            }
            if (onSuccess) {
                onSuccess();
            }
        });
}

// --- Merge timer -----------------------------------------------------------------------------

const TimersData* DecorationMapObject::MergeTimerConfiguration() const {
    const auto* timers = Service<ITimerService>();
    return timers != nullptr ? timers->GetTimersData(TimerType::MergeTimer, ObjectTypeID().Value(), Level())
                             : nullptr;
}

std::shared_ptr<ITimer> DecorationMapObject::MergeTimer() const {
    // Outside a merge the timer service is not asked, so IsConstructionInProgress and
    // ReadyToPickUp are then both false, even if a timer is registered under this map ID.
    if (!m_isMergeInProgress && !m_isMergeCheckWorkers) {
        return nullptr;
    }
    auto* timers = Service<ITimerService>();
    return timers != nullptr ? timers->GetActiveTimer(TimerType::MergeTimer, MapID().Value()) : nullptr;
}

bool DecorationMapObject::IsConstructionInProgress() const {
    // Splits the timer's life with ReadyToPickUp: 5 seconds left means in progress, 0 or less
    // means ready. Both cannot hold at once for the same reading.
    const std::shared_ptr<ITimer> timer = MergeTimer();
    return timer != nullptr && timer->TimeLeft() > 0;
}

bool DecorationMapObject::ReadyToPickUp() const {
    const std::shared_ptr<ITimer> timer = MergeTimer();
    return timer != nullptr && timer->TimeLeft() <= 0;
}

bool DecorationMapObject::MergeIsEnabled() const {
    // A merge would replace the decoration, so it is refused while rewards wait on it or a merge
    // timer, running or run out, has not been dealt with.
    return !HasUnclaimedRewards() && !ReadyToPickUp() && !IsConstructionInProgress();
}

void DecorationMapObject::SetMergeInProgress(bool value) {
    // Setting the same value again is silent, so listeners hear real changes only.
    if (m_isMergeInProgress == value) {
        return;
    }
    m_isMergeInProgress = value;
    m_isMergeInProgressChanged.Dispatch(value);
}

bool DecorationMapObject::IsNeedWorkers() const {
    m_isMergeCheckWorkers = true;
    const TimersData* configuration = MergeTimerConfiguration();
    m_isMergeCheckWorkers = false;
    const auto* workers = Service<IWorkersService>();
    // Without a timer configuration for this type and level, or without the workers service, no
    // worker counts as needed.
    return configuration != nullptr && workers != nullptr && workers->IsTimerNeedWorker(configuration->Id);
}

bool DecorationMapObject::IsNeedAndCanDecreaseWorkers() {
    // True also when no worker is needed at all; the free workers matter only otherwise.
    if (!IsNeedWorkers()) {
        return true;
    }
    const auto* workers = Service<IWorkersService>();
    return workers != nullptr && workers->CanDecreaseWorker();
}

std::optional<Price> DecorationMapObject::StartTimerPrice() const {
    // The price is the cost of the next level's catalogue entry; at the last level, or without a
    // catalogue, there is none.
    if (auto* catalogue = Service<IMapObjectsData>()) {
        if (catalogue->HasNextLevel(*this)) {
            if (const auto next = catalogue->GetNextBuildingLevelData<IMapBuilding>(*this)) {
                return next->CostPrice();
            }
        }
    }
    return std::nullopt;
}

void DecorationMapObject::WatchTimer(const std::shared_ptr<ITimer>& timer) {
    m_timerFinished = timer->OnFinishedAction().AddListener([this] {
        // Its listeners may take the decoration off its map (Unlock): it lives to the end of this.
        const std::shared_ptr<IMapObject> keep = weak_from_this().lock();
        // The link to the timer is cut before the dispatch, so this timer's end is passed on only
        // once, even if a listener sets something new in motion.
        m_timerFinished.Disconnect();
        m_onTimerEnded.Dispatch();
    });
}

void DecorationMapObject::StartTimer() {
    // Connected before the timer exists, so that its end cannot be missed. The early exits below
    // call Unlock directly, which cuts this link again.
    m_unlockOnTimerEnded = m_onTimerEnded.AddListener([this] { Unlock(); });
    const TimersData* configuration = MergeTimerConfiguration();
    auto* timers = Service<ITimerService>();
    // A type and level without a merge timer opens at once instead of staying locked, and so does
    // one whose timer the service does not start.
    if (configuration == nullptr || timers == nullptr) {
        Unlock();
        return;
    }
    TargetData target;
    target.TypeId = ObjectTypeID().Value();
    target.Level = Level();
    MergeTargetData merge;
    merge.MapID = MapID().Value();
    merge.Level = Level();
    const engine::Vector2Int cell = CellOf(MapPosition());
    merge.TargetX = cell.x;
    merge.TargetY = cell.y;
    // Source and target are the same cell: by now a single decoration stands there.
    merge.SourceX = cell.x;
    merge.SourceY = cell.y;
    merge.BusinessSectorsType = SectorId().Value();
    target.MergeTargetData = merge;
    const std::shared_ptr<ITimer> timer = timers->StartTimerOnServer(configuration->TimerType, target);
    if (timer == nullptr) {
        Unlock();
        return;
    }
    WatchTimer(timer);
    // Dispatched only when a timer is really running, not on the exits that open at once.
    m_onTimerStarted.Dispatch();
}

void DecorationMapObject::Unlock() {
    // Unlock is reached from the timer, from StartTimer and from OnInitOnMap. Both links go first,
    // so that it cannot be entered a second time through the timer.
    m_unlockOnTimerEnded.Disconnect();
    m_timerFinished.Disconnect();
    const auto* loading = Service<IGameLoadingModel>();
    // While the game is still loading, the replacement waits for the end of the post-loading
    // actions and then starts over from the top. If that signal cannot be found, it goes ahead
    // right away.
    if (loading != nullptr && loading->LoadingState().Value() != GameLoadingState::GameReady) {
        if (auto* ready = Service<PostLoadingActionsCompleteSignal>()) {
            m_unlockWhenReady = ready->AddOnce([this] {
                // Unlock takes the decoration off its map, which may drop the last other reference
                // while this callback is still running.
                const std::shared_ptr<IMapObject> keep = weak_from_this().lock();
                Unlock();
            });
            return;
        }
    }
    m_unlockWhenReady.Disconnect();
    if (auto* timers = Service<ITimerService>()) {
        timers->ConfirmTimer(TimerType::MergeTimer, MapID().Value());
    }
    auto* catalogue = Service<IMapObjectsData>();
    auto* generator = Service<IMapObjectsGenerator>();
    auto* buildings = Service<IBuildingService>();
    ICityMap* map = SectorMap();
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    // At the last level there is nothing to open into, so the merge only ends: the flag falls and
    // the decoration keeps its place.
    if (catalogue == nullptr || !catalogue->HasNextLevel(*this)) {
        FD_LOG_WARNING(LoggingChannel::Buildings, std::string(kTag) + "Decoration " + GetMapIDString() +
                                                      " has no next level to open into: it stays.");
        SetMergeInProgress(false);
        return;
    }
    const std::shared_ptr<IMapObject> next =
        generator != nullptr ? generator->GetMapObjectModel(ObjectTypeID(), Level() + 1) : nullptr;
    if (next == nullptr || buildings == nullptr || map == nullptr || self == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, std::string(kTag) + "No model of the next level of " +
                                                    GetMapIDString() + " or no map to open it on.");
        return;
    }
    // The new model takes over the identity of the old one, so whatever refers to the decoration
    // by map ID finds the new level under it.
    next->SectorId(SectorId());
    next->MapID(MapID());
    next->InstanceIndex(InstanceIndex());
    if (auto* decoration = dynamic_cast<DecorationMapObject*>(next.get())) {
        decoration->Face(m_direction);
        decoration->m_curDirection = m_curDirection;
    }
    const engine::Vector2Int cell = CellOf(MapPosition());
    const auto* game = Service<IGameManager>();
    // The old view and model go before the new one is built, since both share one map ID and one
    // cell. Built first, the new decoration would find its cell taken, and a lookup by ID could
    // hit either view.
    if (CityMapView* mapView = game != nullptr ? game->GetMapView(SectorId()) : nullptr) {
        if (MapObjectView* view = mapView->GetMapObjectById(MapID())) {
            mapView->RemoveMapObjectView(*view);
        }
    }
    map->RemoveMapObject(self);
    // The callback captures this pointer and not the decoration, which has left its map by then
    // and may be gone when the new one is reported.
    MapObjectServices* services = jServices;
    buildings->ConstructMapObjectLocal(
        *map, next, cell, [services](const std::shared_ptr<IMapObject>& built) {
            if (built == nullptr || services == nullptr) {
                return;
            }
            auto* decoration = dynamic_cast<DecorationMapObject*>(built.get());
            if (decoration != nullptr) {
                // The new model is marked finished and out of its merge before any signal below
                // goes out, so that listeners asking about it see the final state.
                decoration->IsConstructFinished(true);
                decoration->SetMergeInProgress(false);
            }
            if (auto* building = dynamic_cast<IMapBuilding*>(built.get())) {
                building->AddRewardAfterCreatedBuilding(ExperienceType::Merging);
            }
            if (auto* completed = services->Find<SignalMergeCompleted>()) {
                if (auto* mergeable = dynamic_cast<IMergeable*>(built.get())) {
                    mergeable->DispatchMergeCompleted(*completed);
                }
            }
            if (auto* happiness = services->Find<SignalOnUpdatedHappiness>()) {
                happiness->Dispatch();
            }
            if (auto* happinessData = services->Find<SignalUpdateDataHappiness>()) {
                happinessData->Dispatch();
            }
            if (auto* consumer = dynamic_cast<IBaseConsumer*>(built.get())) {
                if (signals::Signal<>* unlocked = consumer->OnUnlocked()) {
                    unlocked->Dispatch();
                }
            }
            // Last, after the merge and happiness signals. The new model draws for itself, so its
            // level is already the raised one that InitRewardsAfterMerge counts back from.
            if (decoration != nullptr) {
                decoration->InitRewardsAfterMerge();
                decoration->ShowRewards();
            }
        });
}

// --- Merges ----------------------------------------------------------------------------------

void DecorationMapObject::StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) {
    Mergeable::StartMerging(removeMapId, std::move(callback));
    // The draw follows the base's step, because it depends on the level as that step leaves it.
    InitRewardsAfterMerge();
    ShowRewards();
}

void DecorationMapObject::UpgradeMapObject() {
    Mergeable::UpgradeMapObject();
    if (!HaveProductsForUpgrade()) {
        AddRewardAfterCreatedBuilding(GetExperienceType());
    }
}

// --- Rewards ---------------------------------------------------------------------------------

void DecorationMapObject::ListenToSwaps() {
    if (auto* swapped = Service<SignalSwappedBuildingData>()) {
        m_swaps = swapped->AddListener(
            [this](const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps) {
                // The loop walks a temporary copy in either case: a null list means no swaps, and
                // a listener that changes the shared list cannot disturb the loop.
                for (const SwappedPlayerBuildingsData& swap :
                     swaps != nullptr ? *swaps : std::vector<SwappedPlayerBuildingsData>{}) {
                    m_rewards.SwapWorthData(swap);
                }
            });
    }
}

void DecorationMapObject::InitRewardsAfterMerge() {
    // Cleared before the draw, so rewards of an earlier level do not survive even when nothing new
    // is drawn.
    m_rewards.ClearRewards();
    auto* pools = Service<IRandomRewardService>();
    // Level() is the level reached, and the pool belongs to the one merged from: on reaching level
    // 4, the entry comes from the pool of level 3.
    const std::optional<RewardPoolPick> pick =
        pools != nullptr ? pools->GetRandomizerReward(ObjectTypeID().Value(), Level() - 1) : std::nullopt;
    if (!pick || pick->Rewards == nullptr) {
        return;
    }
    ListenToSwaps();
    m_rewardId = pick->EntryId;
    for (const std::shared_ptr<WorthData>& reward : *pick->Rewards) {
        if (reward == nullptr) {
            continue;
        }
        if (reward->Type == WorthType::Building) {
            // Building rewards are split into single items, each with a used record of its own, so
            // they can be claimed and recorded one by one.
            for (auto& [item, used] : ClaimableRewards::SplitIntoAtomicItems(*reward, m_rewardId)) {
                m_rewards.AddToRewardsAndAttachUsed(std::move(item), used);
            }
            continue;
        }
        // A reward that is no building is registered too (a record of Id 0 naming its pool entry),
        // so that a restart before the claim restores it.
        UsedReward used;
        used.RewardId = m_rewardId;
        m_rewards.AddToRewardsAndAttachUsed(reward, used);
    }
    if (m_rewards.MappedRecords().empty()) {
        return;
    }
    // From here on MergeIsEnabled refuses another merge until the rewards are claimed.
    m_rewards.HasUnclaimedRewards(true);
    const auto* tutorial = Service<IGeneralTutorial>();
    auto* stepFinished = Service<CurrentTutorialStepFinishSignal>();
    // During the general tutorial the server hears of the rewards only when the current step
    // finishes. They are already in m_rewards, so the player can be shown them meanwhile.
    if (tutorial != nullptr && tutorial->IsGeneralTutorialActive() && stepFinished != nullptr) {
        m_registerAfterStep = stepFinished->AddOnce([this](int) { RegisterRewards(); });
        return;
    }
    RegisterRewards();
}

void DecorationMapObject::RegisterRewards() {
    auto* endpoints = Service<IBuildingEndpoints>();
    // Without endpoints only the registration is lost: the drawn rewards stay in m_rewards and can
    // still be shown.
    if (endpoints == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Buildings,
            std::string(kTag) + "No building endpoints to register the rewards of " + GetMapIDString());
        return;
    }
    endpoints->ClaimCollectable(MapID().Value(), Level(), CellOf(MapPosition()), SectorId().Value(),
                                m_rewards.MappedRecords(), {}, {});
}

// The counterpart of InitRewardsAfterMerge for a decoration loaded with the city: it draws nothing
// new but rebuilds the rewards from the records the server kept. Without records the state is left
// alone.
void DecorationMapObject::InitExistRewards() {
    const std::shared_ptr<std::vector<UsedReward>> used = UsedRewards();
    if (used == nullptr || used->empty()) {
        return;
    }
    // Raised before it is known whether anything can be rebuilt; if the list stays empty,
    // ShowRewards lowers it again.
    m_rewards.HasUnclaimedRewards(true);
    m_rewardId = used->back().RewardId;
    m_rewards.CreateRewardsFromServerUsedRewards();
    ListenToSwaps();
}

void DecorationMapObject::ShowRewards() {
    // Lowering the flag here matters as much as showing: left raised with nothing to claim, it
    // would block merges through MergeIsEnabled for good.
    if (m_rewards.Empty()) {
        m_rewards.HasUnclaimedRewards(false);
        return;
    }
    m_rewards.IsRewardAttentionAvailable(true);
    m_rewards.OnRewardsChanged().Dispatch();
}

void DecorationMapObject::OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/,
                                                 std::function<void()> done) {
    // A decoration has nothing to prepare, but done must still be called, as the spawn continues
    // through it.
    if (done) {
        done();
    }
}

void DecorationMapObject::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    if (received != nullptr) {
        // Compared before RemoveReceived shortens the list. With 3 rewards, 3 received means all
        // are claimed, while 2 leave the flag raised and the attention mark on; after the removal
        // the counts would no longer match up.
        const bool all = received->ReceivedRewards.size() == m_rewards.Rewards().size();
        m_rewards.HasUnclaimedRewards(!all);
        if (all) {
            m_rewards.IsRewardAttentionAvailable(false);
        }
        m_rewards.RemoveReceived(received->ReceivedRewards);
        m_rewards.SendClaimRewardRequest(*received);
    } else {
        // A null record counts as a finished claim: both flags fall, and the request goes out with
        // an empty record.
        m_rewards.HasUnclaimedRewards(false);
        m_rewards.IsRewardAttentionAvailable(false);
        m_rewards.SendClaimRewardRequest(ReceivedData{});
    }
    // Dispatched once the list and the flags are settled, so listeners do not see a half-finished
    // claim.
    m_rewards.OnRewardsChanged().Dispatch();
    if (done) {
        done();
    }
}

bool DecorationMapObject::IsFunctional() const {
    return !IsBlocked() && Level() >= 1 && IsVerificated();
}

// --- Construction ----------------------------------------------------------------------------

void DecorationMapObject::FinishBuildingLocal() {
    Mergeable::FinishBuildingLocal();
    auto* focus = Service<DecorationBuildFocus>();
    auto* hooks = Service<engine::IFrameHooks>();
    if (focus != nullptr && hooks != nullptr) {
        // The decoration may be stored or replaced during the delay, so the focus holds it weakly.
        std::weak_ptr<IMapObject> weak = weak_from_this();
        focus->Start(*hooks, [weak] {
            if (const auto self = std::dynamic_pointer_cast<DecorationMapObject>(weak.lock())) {
                self->FocusAfterBuild();
            }
        });
    }
    // Unlike the camera focus, the panel is asked for at once, and only for a build that began in
    // the buy menu.
    if (Source() == BuildingSource::BuyMenuClick) {
        UpdateUiPiece();
    }
}

void DecorationMapObject::FocusAfterBuild() {
    // A removed model can still be held by someone, so a successful lock is not enough: the camera
    // must not go to a decoration that has left the map.
    if (IsRemovedBuilding()) {
        return;
    }
    const auto* ui = Service<IUIManager>();
    // Only refreshes a panel that is already open; it does not bring one up for builds from
    // elsewhere.
    if (ui != nullptr && ui->GetActiveView(typeid(IDecorationsPanelView)) != nullptr) {
        UpdateUiPiece();
    }
    if (auto* camera = Service<IGameCamera>()) {
        camera->FocusOnMapObject(weak_from_this().lock(), std::nullopt, false);
    }
}

void DecorationMapObject::BuildFinishVerified(const SyncBuildingResponse& answer) {
    // The base runs before the flag is lowered, so the answer to a turn still finds it raised
    // there.
    Mergeable::BuildFinishVerified(answer);
    // The answer of a turn is no upgrade: the flag only keeps it from being taken for one.
    m_rotating = false;
}

void DecorationMapObject::RemoveMapObject() {
    // Each of these listeners captures a bare this, and the signals and timers behind them can
    // outlive the decoration. A new listener of that sort has to be cut here as well.
    m_swaps.Disconnect();
    m_registerAfterStep.Disconnect();
    m_unlockOnTimerEnded.Disconnect();
    m_timerFinished.Disconnect();
    m_unlockWhenReady.Disconnect();
    Mergeable::RemoveMapObject();
}

// --- Delivery --------------------------------------------------------------------------------

bool DecorationMapObject::HasAvailableMapObjectConsumers() const {
    const auto* deposits = Service<IDepositService>();
    // In a const method weak_from_this gives a pointer to const, while the deposit service takes a
    // mutable one. The result is null, and the answer false, when no shared_ptr owns the model.
    const auto self = std::const_pointer_cast<IMapObject>(weak_from_this().lock());
    return deposits != nullptr && self != nullptr && deposits->HasAnyUnfulfilledMapObjectConsumers(self);
}

bool DecorationMapObject::SendToMapObjectConsumer() {
    // Map and services are looked up at the moment of the call and passed on even when null.
    return DeliverToRequiringConsumer(weak_from_this().lock(), SectorMap(),
                                      {Service<IDepositService>(), Service<SignalOnMapObjectViewRemoved>(),
                                       Service<IGameManager>(), Service<IGameCamera>()});
}

std::shared_ptr<IMapObject> DecorationMapObject::Clone() {
    return CloneAs<IDecorationMapObject>();
}

}  // namespace fd
