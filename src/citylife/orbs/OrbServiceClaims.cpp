// The claim of a tapped orb: the claim queue, the build-mode wait, the reward, the free cell near
// the camera, the flight, the local building and its claim on the server.

#include <algorithm>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "citylife/orbs/OrbBatchPlayer.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "citylife/orbs/OrbsPlaylistPlayer.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/popups/IPopupManagerExtensions.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/IRewardService.h"
#include "views/map/CityMapView.h"

namespace fd {

namespace {

// A plain pointer, so the log lines wrap the literal that follows in std::string: two character
// pointers cannot be added.
constexpr const char* kClaimTag = "[OrbsPlaylistPlayer] OrbService: ";

// Footprint in whole cells, at least one each way, so dimensions of 0 by 2 give 1 by 2.
// TryCollectListOfPositions locks with this size and OnConstructBuilding unlocks with it, so both
// have to follow the same rule or cells would stay locked.
engine::Vector2Int ClaimCellSize(const IMapObject& object) {
    const Vector2F size = object.Dimensions();
    return {std::max(1, size.intX()), std::max(1, size.intY())};
}

}  // namespace

// The running claim: its orb (and the orb's data, kept whatever becomes of the view) and whether
// it still waits for build mode to end or for the no-space popup to be confirmed.
struct OrbService::Claim {
    // Resolved with Get() whenever it is needed, since the view may leave the scene during a wait;
    // null then means it is gone.
    engine::ObjectRef<OrbView> orb;
    std::shared_ptr<OrbData> data;
    bool waitingBuildMode = false;
    bool waitingPopup = false;
};

// IsInteractable is the guard against a second tap: it goes down here, and ResumeOrb and
// ClearOrbsWaiting raise it again when the orb has to be tapped anew.
void OrbService::OnOrbTapped(OrbView* orb) {
    if (orb == nullptr || !orb->IsInteractable) {
        return;
    }
    // Has to come before the load: a claim can run to its end inside that call, and when it stops
    // for lack of space ResumeOrb makes the orb tappable again. Clearing the flag afterwards would
    // undo that.
    orb->IsInteractable = false;
    LoadOrbMapBuildings(orb);
}

// Starts the claim at once or queues it, as one claim runs at a time and m_orbsWaiting says that
// the turn is taken. If A, B and C are tapped during build mode, A becomes m_oldestOrbWaiting and
// holds the claim, while B and C wait in m_orbsWaitingQueue in the order of their taps.
void OrbService::LoadOrbMapBuildings(OrbView* orb) {
    m_orbProcessing = true;
    orb->SetAnimationTrigger("Wait");
    orb->IsWaitingClaim = true;
    const int localId = orb->Data() != nullptr ? orb->Data()->LocalID : 0;
    if (m_orbsWaiting) {
        m_orbsWaitingQueue.emplace_back(orb);
        FD_LOG(LoggingChannel::Orbs,
               kClaimTag + std::string("WaitForCurrentOrbResponse ") + std::to_string(localId));
        return;
    }
    // The turn is taken before the claim starts, because the claim may finish within the call and
    // give the turn back. Set afterwards, the flag would announce a turn that has already ended.
    m_orbsWaiting = true;
    m_oldestOrbWaiting = engine::ObjectRef<OrbView>(orb);
    FD_LOG(LoggingChannel::Orbs, kClaimTag + std::string("LoadOrbMapBuildings ") + std::to_string(localId));
    ClaimOrbsRewardAsync(orb);
}

// Moves the claims on once a frame. A running claim is resumed here only from its build-mode wait;
// one that waits for the popup is left to the popup's callback. With no claim running but the turn
// still taken, the orb that FinishClaim put forward starts, so at most one queued claim begins in
// a frame.
void OrbService::OnFrame() {
    if (m_claim != nullptr) {
        if (m_claim->waitingBuildMode && !jConstructionController->IsBuildModeEnabled() &&
            !jConstructionController->IsRoadBuildingMode()) {
            // Lowered before the call, since ContinueClaim can reset m_claim and there may be no
            // claim left to write to afterwards.
            m_claim->waitingBuildMode = false;
            ContinueClaim();
        }
        return;
    }
    if (!m_orbsWaiting) {
        return;
    }
    // The next orb's turn; one that left the map before it ends its claim at once.
    OrbView* next = m_oldestOrbWaiting.Get();
    if (next == nullptr) {
        FinishClaim(false);
        return;
    }
    ClaimOrbsRewardAsync(next);
}

// Opens the claim for the orb whose turn it is. The orb's data is checked here, which is why
// ContinueClaim can dereference claim->data without a test of its own.
void OrbService::ClaimOrbsRewardAsync(OrbView* orb) {
    if (orb == nullptr || orb->Data() == nullptr) {
        // Nothing to claim, but the queue and the processing flag are released all the same.
        FinishClaim(false);
        return;
    }
    m_claim = std::make_shared<Claim>();
    m_claim->orb = engine::ObjectRef<OrbView>(orb);
    // Shared ownership: the batch and list ids remain readable after a wait, even if the view has
    // gone by then.
    m_claim->data = orb->Data();
    if (jConstructionController->IsBuildModeEnabled() || jConstructionController->IsRoadBuildingMode()) {
        // Polled at the end of every frame until build mode is off.
        m_claim->waitingBuildMode = true;
        return;
    }
    ContinueClaim();
}

// Runs the claim in a fixed order: find the reward, turn it into buildings and other awards,
// reserve cells, mark the reward as collected, hand it out. Marking comes after the cells are
// reserved, so a claim that stops for lack of space leaves its reward unissued and the orb can be
// tapped again.
void OrbService::ContinueClaim() {
    // A copy of the pointer, because FinishClaim and ResumeOrb reset m_claim; without it the claim
    // and the data reference below could be destroyed while this method still runs.
    const std::shared_ptr<Claim> claim = m_claim;
    OrbView* orb = claim->orb.Get();
    if (orb == nullptr) {
        FinishClaim(false);
        return;
    }
    const OrbData& data = *claim->data;
    OrbBatchPlayer* player = GetPlayerForData(data);
    const OrbReward* reward = player != nullptr ? player->GetNextOrbReward(data.ListId) : nullptr;
    if (reward == nullptr) {
        // With no reward to give, the view is dropped through the push signal instead of being set
        // back to idle. The claim still has to be finished, or the turn would stay taken and the
        // queue would stand still.
        orb->IsMovingToTarget = false;
        jOrbPushSignal->Dispatch(orb);
        FD_LOG_ERROR(
            LoggingChannel::Orbs,
            "[OrbsPlaylistPlayer] Found a missing orb taking from buffer! data = " + data.ToString());
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       kClaimTag + std::string("No orb reward found for ") + data.ToString());
        FinishClaim(false);
        return;
    }
    std::vector<std::shared_ptr<IMapBuilding>> buildings = GenerateBuildingRewardsForOrbData(*reward);
    std::vector<std::shared_ptr<IAwardAction>> commons = GenerateCommonRewardsForOrbData(*reward);
    // Reached when the reward is empty or none of its items could be converted. It returns before
    // MarkAsCollected, so the reward is not recorded as issued.
    if (buildings.empty() && commons.empty()) {
        FD_LOG_WARNING(LoggingChannel::Orbs, kClaimTag + std::string("No items to spawn from ") +
                                                 data.ToString() +
                                                 ". Reward Id: " + std::to_string(reward->Id));
        FinishClaim(false);
        return;
    }
    // Only buildings need a map and free cells; a reward made up of other awards skips the search
    // and is marked straight away.
    if (!buildings.empty()) {
        const auto sector = static_cast<BusinessSectorsTypes>(
            reward->ParentOrbsList != nullptr ? reward->ParentOrbsList->BssId : 0);
        // The map may be null. TryCollectListOfPositions then returns no positions, so a missing
        // map takes the same path as a full one.
        ICityMap* map = jGameManager->GetMap(sector);
        const std::vector<Position> positions = TryCollectListOfPositions(buildings, map);
        if (positions.empty()) {
            FD_LOG_WARNING(LoggingChannel::Orbs,
                           kClaimTag +
                               std::string("ClaimAvailableItemsAsync No available positions! Reward Id: ") +
                               std::to_string(reward->Id) + ". try to spawn " +
                               std::to_string(buildings.front()->ObjectTypeID().Value()));
            // The claim holds the queue until the popup is confirmed; without a popup (an info
            // popup is open already) nothing would ever confirm it, so it resumes at once.
            claim->waitingPopup = true;
            // Copied out of the claim because ResumeOrb takes it by reference and resets m_claim
            // before reading it.
            const engine::ObjectRef<OrbView> ref = claim->orb;
            // Held weakly, so a popup that stays open does not keep the claim alive. The expiry
            // test comes first, so a late confirmation reads no member of the service, and the
            // comparison ignores one that belongs to an earlier claim.
            std::weak_ptr<Claim> weak = claim;
            const bool shown = jPopupManagerExtensions->ShowNoEmptyCellsPopup(sector, [this, weak, ref] {
                if (!weak.expired() && m_claim == weak.lock()) {
                    ResumeOrb(ref);
                }
            });
            if (!shown) {
                ResumeOrb(ref);
            }
            return;
        }
        // The callback runs inside MarkAsCollected, before it returns, so capturing locals by
        // reference is enough. The map can be dereferenced because positions are found only when
        // there is one.
        MarkAsCollected(*orb, *reward, [&] { SpawnBuildingsCandidates(buildings, positions, *map, *orb); });
    } else {
        MarkAsCollected(*orb, *reward, {});
    }
    // These awards are paid now. The building may still be in flight, and its claim on the server
    // follows later; FinishClaim waits for neither, so the next orb can take its turn meanwhile.
    for (const std::shared_ptr<IAwardAction>& award : commons) {
        award->Execute(AwardSourcePlace::ClaimOrb);
    }
    FinishClaim(true);
}

// Common end of a claim, with or without a reward. It puts the next orb forward but does not start
// it: OnFrame does that, so a long queue does not nest one claim inside another.
void OrbService::FinishClaim(bool granted) {
    // Taken by value before the two calls below overwrite both sources. Without a claim, as when
    // the view was gone or had no data, m_oldestOrbWaiting stands for the orb whose turn it was.
    const engine::ObjectRef<OrbView> orb = m_claim != nullptr ? m_claim->orb : m_oldestOrbWaiting;
    m_claim.reset();
    RefreshNextOrbWaiting();
    jSignalOnSpawnOrbs->Dispatch();
    // Only a claim that handed out its reward counts as a caught orb.
    if (granted && orb.Get() != nullptr) {
        jOrbCollectedSignal->Dispatch(orb.Get());
    }
    m_orbProcessing = false;
}

// Ends a claim that found no space and makes its orb tappable again. Unlike FinishClaim it does
// not pass the turn on: the orbs queued behind are released too, and each of them needs a new tap.
void OrbService::ResumeOrb(const engine::ObjectRef<OrbView>& ref) {
    m_claim.reset();
    m_orbProcessing = false;
    if (OrbView* orb = ref.Get()) {
        orb->SetAnimationTrigger("Idle");
        orb->IsInteractable = true;
        orb->IsWaitingClaim = false;
    }
    if (m_orbsWaiting) {
        ClearOrbsWaiting();
    }
    jSignalOnSpawnOrbs->Dispatch();
}

// Puts the next orb forward. While the queue has entries m_orbsWaiting stays true, so new taps
// still line up behind them. With A done and B and C queued, B becomes the oldest, C remains in
// the queue, and the next OnFrame starts B.
void OrbService::RefreshNextOrbWaiting() {
    if (m_orbsWaitingQueue.empty()) {
        m_orbsWaiting = false;
        return;
    }
    if (OrbView* oldest = m_oldestOrbWaiting.Get()) {
        oldest->IsWaitingClaim = false;
    }
    m_oldestOrbWaiting = m_orbsWaitingQueue.front();
    m_orbsWaitingQueue.pop_front();
}

// Gives up the turn and the whole queue. The orb whose turn it was is not reset here, as ResumeOrb
// has done that beforehand; queued orbs whose view has gone are simply dropped.
void OrbService::ClearOrbsWaiting() {
    m_orbsWaiting = false;
    for (const engine::ObjectRef<OrbView>& ref : m_orbsWaitingQueue) {
        if (OrbView* orb = ref.Get()) {
            orb->SetAnimationTrigger("Idle");
            orb->IsInteractable = true;
            orb->IsWaitingClaim = false;
        }
    }
    m_orbsWaitingQueue.clear();
    m_oldestOrbWaiting = nullptr;
}

// Prefers the player of the orb's own batch, so an orb of batch 3 tapped while batch 4 is current
// is still paid from batch 3. If that player cannot be found the current one pays instead. The
// result is null without a playlist, or when there is no current player to fall back on.
OrbBatchPlayer* OrbService::GetPlayerForData(const OrbData& data) const {
    if (m_playlist == nullptr) {
        return nullptr;
    }
    OrbBatchPlayer* current = m_playlist->CurrentPlayer();
    // The -1 stands for no current player and goes into the log texts only.
    const int currentId = current != nullptr ? current->BatchId() : -1;
    OrbBatchPlayer* player = m_playlist->GetPlayer(data.BatchId);
    if (player == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       "[OrbsPlaylistPlayer] No batch with id (" + std::to_string(data.BatchId) +
                           ") found. Defaulting to the current one (" + std::to_string(currentId) + ")");
        return current;
    }
    if (player != current) {
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       "[OrbsPlaylistPlayer] Retrieving orb reward from a different batch (" +
                           std::to_string(data.BatchId) + ") than the current one (" +
                           std::to_string(currentId) + ")");
    }
    return player;
}

// Turns the building items into objects ready to be placed, in the order of the reward. Items the
// catalogue cannot resolve to a building are skipped, so the result may be shorter than the list
// of building items, or empty.
std::vector<std::shared_ptr<IMapBuilding>> OrbService::GenerateBuildingRewardsForOrbData(
    const OrbReward& reward) const {
    std::vector<std::shared_ptr<IMapBuilding>> buildings;
    for (const WorthData& item : reward.Reward) {
        if (item.Type != WorthType::Building) {
            continue;
        }
        const std::shared_ptr<IMapObject> prototype =
            jMapObjectsData->GetByBuildingIdAndLevel(item.Id, item.Level);
        // The catalogue's entry stays as it is: the placed building is made from a copy.
        std::shared_ptr<IMapBuilding> building =
            prototype != nullptr ? std::dynamic_pointer_cast<IMapBuilding>(prototype->Clone()) : nullptr;
        if (building == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Orbs, kClaimTag + std::string("No building ") +
                                                     std::to_string(item.Id) + " of level " +
                                                     std::to_string(item.Level) + " for reward " +
                                                     std::to_string(reward.Id) + ": the item is left out.");
            continue;
        }
        buildings.push_back(std::move(building));
    }
    return buildings;
}

// The counterpart of GenerateBuildingRewardsForOrbData: the filters are complementary, so an item
// is handled by one of the two and none is paid twice.
std::vector<std::shared_ptr<IAwardAction>> OrbService::GenerateCommonRewardsForOrbData(
    const OrbReward& reward) const {
    std::vector<WorthData> others;
    std::copy_if(reward.Reward.begin(), reward.Reward.end(), std::back_inserter(others),
                 [](const WorthData& item) { return item.Type != WorthType::Building; });
    if (others.empty()) {
        return {};
    }
    return jRewardService->ConvertListRewardsDataToAwardActions(others, nullptr);
}

// Records the reward as issued, runs the callback that sends the building off, then lets the list
// reset itself and clears the leftover orbs. The orb must have data; ClaimOrbsRewardAsync checks
// that before a claim starts.
void OrbService::MarkAsCollected(OrbView& orb, const OrbReward& reward,
                                 const std::function<void()>& callback) {
    const std::shared_ptr<OrbsList> list =
        reward.ParentOrbsList != nullptr ? GetListById(reward.ParentOrbsList->Id) : nullptr;
    OrbReward* owned = nullptr;
    if (list != nullptr) {
        for (OrbSubList& subList : list->SubLists) {
            for (OrbReward& candidate : subList.Rewards) {
                // Compared by address, not by id: the search looks for this very object inside its
                // list, to reach it through a reference that can be changed. A copy with the same
                // id would not match and would not be marked.
                if (&candidate == &reward) {
                    owned = &candidate;
                }
            }
        }
    }
    const std::shared_ptr<OrbData> data = orb.Data();
    // Has to be set before the callback, since the building's claim on the server later sends this
    // OrbID, taken from the same shared data.
    data->OrbID = reward.Id;
    if (owned != nullptr) {
        owned->IsCollected(true);
    }
    if (list != nullptr) {
        SetLastIssuedRewardId(list->Id, reward.Id);
    }
    // Log text in the form id:level:name, taken from the first building of the reward; the bare
    // colons remain when it has none.
    std::string building = "::";
    for (const WorthData& item : reward.Reward) {
        if (item.Type == WorthType::Building) {
            const std::shared_ptr<IMapObject> entry =
                jMapObjectsData->GetByBuildingIdAndLevel(item.Id, item.Level);
            building = std::to_string(item.Id) + ":" + std::to_string(item.Level) + ":" +
                       (entry != nullptr ? entry->GetName() : std::string());
            break;
        }
    }
    FD_LOG(LoggingChannel::Orbs, kClaimTag + std::string("Claim Orb ") + std::to_string(data->LocalID) + " " +
                                     std::to_string(data->OrbID) + ":" + std::to_string(data->BatchId) +
                                     " [" + building + "]");
    if (callback) {
        callback();
    }
    // Comes after IsCollected has been set, so the list already counts this reward when it decides
    // about a reset.
    if (list != nullptr) {
        list->TryResetListsOfCollectedRewards(
            jPlayerProfile->CurrentLevel(),
            [this](const OrbReward& candidate) { return IsRewardDiscovered(candidate); },
            [this](int listId) { ResetLastIssuedRewardId(listId); });
    }
    // Checked last, when this reward is marked and the list has had its chance to reset. Orbs
    // still in the scene are removed if the current batch has no further reward for them; the test
    // for live views avoids the call when there is nothing to remove.
    OrbBatchPlayer* current = m_playlist != nullptr ? m_playlist->CurrentPlayer() : nullptr;
    if (current != nullptr && current->GetNextOrbReward(-1) == nullptr &&
        std::any_of(current->SpawnedOrbViews.begin(), current->SpawnedOrbViews.end(),
                    [](const engine::ObjectRef<OrbView>& view) { return view.Get() != nullptr; })) {
        FD_LOG_WARNING(
            LoggingChannel::Orbs,
            kClaimTag + std::string("ClaimAvailableItemsAsync No More Rewards Left - Clearing The Orbs"));
        current->RemoveAllRobs();
    }
}

// All or nothing: returns one locked cell and size for each building, in the same order, or an
// empty list with no lock left behind. If three buildings are wanted and two fit, both locks are
// released again. On success the caller takes over the locks and has to see that they are
// released.
std::vector<OrbService::Position> OrbService::TryCollectListOfPositions(
    const std::vector<std::shared_ptr<IMapBuilding>>& buildings, ICityMap* map) {
    if (map == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Can not collect list of positions: Invalid Map");
        return {};
    }
    const BusinessSectorsTypes sector = map->BusinessSector();
    const std::vector<engine::Vector2Int> emptyCells = map->GetEmptyCells();
    engine::Transform* camera = jCameraView->Transform();
    std::vector<Position> positions;
    for (const std::shared_ptr<IMapBuilding>& building : buildings) {
        const engine::Vector2Int size = ClaimCellSize(*building);
        // The free cell nearest to the camera is only where the search starts; the call further
        // down looks from there for a cell that suits the building's size. Without a camera there
        // is no start and the collection fails.
        const std::optional<engine::Vector2Int> start =
            camera != nullptr ? jPlacementService->GetNearestEmptyCellToPoint(*camera, sector, emptyCells)
                              : std::nullopt;
        if (!start) {
            FD_LOG_WARNING(LoggingChannel::Orbs, "Error finding nearest point " +
                                                     std::to_string(building->ObjectTypeID().Value()) + ", " +
                                                     std::to_string(building->Level()));
            break;
        }
        const std::optional<engine::Vector2Int> cell = jPlacementService->GetConstructableCameraPosition(
            *start, jPlacementService->GetSearchData(sector, size));
        if (!cell) {
            break;
        }
        // Locked before the next building is looked for; nothing else in this loop would keep two
        // buildings of one reward from getting the same cells. The search data is fetched anew for
        // each building, after the earlier locks.
        jPlacementService->LockLocation(*cell, size, sector);
        positions.emplace_back(*cell, size);
    }
    if (positions.size() == buildings.size()) {
        return positions;
    }
    for (const Position& position : positions) {
        jPlacementService->UnlockLocation(position.first, position.second, sector);
    }
    return {};
}

// Prepares the first building and sends an orb to its cell. That cell remains locked during the
// flight and is released in OnConstructBuilding or on one of the paths where no construction
// starts.
void OrbService::SpawnBuildingsCandidates(const std::vector<std::shared_ptr<IMapBuilding>>& buildings,
                                          const std::vector<Position>& positions, ICityMap& map,
                                          OrbView& orb) {
    if (buildings.empty() || positions.empty()) {
        return;
    }
    const BusinessSectorsTypes sector = map.BusinessSector();
    if (buildings.size() > 1) {
        FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] Found multiple buildings to spawn (" +
                                                 std::to_string(buildings.size()) +
                                                 "). This is not yet supported!");
        // Only the first building is placed: the cells found for the others are free again.
        for (std::size_t index = 1; index < positions.size(); ++index) {
            jPlacementService->UnlockLocation(positions[index].first, positions[index].second, sector);
        }
    }
    const std::shared_ptr<IMapBuilding> building = buildings.front();
    building->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
    building->InitAreaInCells();
    const auto [cell, size] = positions.front();
    // Kept apart from the view that flies: a dummy has its own id and no batch, while the server
    // claim needs the ids of the tapped orb.
    const std::shared_ptr<OrbData> tapped = orb.Data();
    // An orb already on its way to a target is not redirected; a dummy with the same look flies to
    // the building's cell in its place.
    if (orb.IsMovingToTarget) {
        const engine::ObjectRef<OrbView> ref(&orb);
        SpawnDummyOrb(orb, [this, tapped, building, cell = cell, size = size, sector](OrbView* dummy) {
            if (dummy != nullptr) {
                FlyToReward(*dummy, tapped, building, cell, size, sector);
            } else {
                // Without a dummy there is no flight that could end in a construction, so the lock
                // is released here.
                jPlacementService->UnlockLocation(cell, size, sector);
            }
        });
        return;
    }
    FlyToReward(orb, tapped, building, cell, size, sector);
}

// Sends the orb to the centre of the reserved footprint. The first callback builds there and the
// second disables the orb. Both hold m_alive weakly and return without touching the service once
// it has expired.
void OrbService::FlyToReward(OrbView& orb, const std::shared_ptr<OrbData>& tappedData,
                             std::shared_ptr<IMapBuilding> building, engine::Vector2Int cell,
                             engine::Vector2Int size, BusinessSectorsTypes sector) {
    const engine::Vector3 point = GetWorldPosition(cell, size, sector);
    const engine::ObjectRef<OrbView> ref(&orb);
    std::weak_ptr<bool> alive = m_alive;
    orb.SetAnimationTrigger("Target");
    orb.MoveToRewardPosition(
        point,
        [this, alive, tappedData, building = std::move(building), cell, size, sector] {
            if (alive.expired()) {
                return;
            }
            // Looked up again by sector, not captured before the flight, because the map may have
            // gone in the meantime; the lock is then released and nothing is built.
            ICityMap* map = jGameManager->GetMap(sector);
            if (map == nullptr) {
                jPlacementService->UnlockLocation(cell, size, sector);
                return;
            }
            jBuildingService->ConstructMapObjectLocal(
                *map, building, cell,
                [this, alive, tappedData, cell, size, sector](const std::shared_ptr<IMapObject>& built) {
                    if (!alive.expired()) {
                        OnConstructBuilding(built, tappedData, cell, size, sector);
                    }
                });
        },
        [this, alive, ref] {
            if (!alive.expired() && ref.Get() != nullptr) {
                DisableOrb(ref.Get());
            }
        });
}

// Completes the local building and claims it on the server. A null or unsuitable object means that
// construction failed: the cell is still released, but no claim is sent.
void OrbService::OnConstructBuilding(const std::shared_ptr<IMapObject>& built,
                                     const std::shared_ptr<OrbData>& tappedData, engine::Vector2Int cell,
                                     engine::Vector2Int size, BusinessSectorsTypes sector) {
    const auto building = std::dynamic_pointer_cast<IMapBuilding>(built);
    // Comes before the failure check so that both outcomes free the cells. Without a building to
    // measure, the size that was locked is used.
    jPlacementService->UnlockLocation(cell, building != nullptr ? ClaimCellSize(*building) : size, sector);
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Orbs, kClaimTag + std::string("The reward building of ") +
                                               tappedData->ToString() +
                                               " found no place on the map: it is not claimed.");
        return;
    }
    building->IsConstructFinished(true);
    building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
    if (auto* collectable = dynamic_cast<ICollectable*>(building.get())) {
        collectable->RecalculateReward();
    }
    const Vector2F mapPosition = building->MapPosition();
    // The server is told where the building actually stands, read back from the object, not the
    // cell that was reserved.
    const engine::Vector2Int placed{static_cast<int>(mapPosition.X), static_cast<int>(mapPosition.Y)};
    const int typeId = building->ObjectTypeID().Value();
    const int level = building->Level();
    const int localSector = building->SectorId().Value();
    // The building is held weakly while the server answers, so its type, level and sector are
    // copied out beforehand and can still be reported if it has gone by then.
    std::weak_ptr<IMapBuilding> weak = building;
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->ClaimOrbMapBuildings(
        tappedData->OrbID, tappedData->BatchId, placed, level, typeId,
        [this, alive, weak, tappedData, typeId, level, localSector,
         sector](std::vector<MapBuildingResponse> answer) {
            if (alive.expired()) {
                return;
            }
            const std::shared_ptr<IMapBuilding> local = weak.lock();
            const std::shared_ptr<IMapBuilding> answered =
                !answer.empty() ? answer.front().Building : nullptr;
            if (local != nullptr && answered != nullptr) {
                // Gives the local building the map id from the server's answer. This needs both
                // sides: with an empty answer, or a building removed meanwhile, the commit is
                // skipped and the catch is still logged and reported.
                local->CommitBuilding(answered->MapID());
            }
            FD_LOG(LoggingChannel::Orbs,
                   kClaimTag + std::string("OnConstructBuilding ") + tappedData->ToString() + " [" +
                       (local != nullptr ? local->GetName() : std::string()) + "] Sector => " +
                       std::to_string(localSector) + "/" +
                       (answered != nullptr ? std::to_string(answered->SectorId().Value()) : std::string()) +
                       "/" + std::to_string(static_cast<int>(sector)));
            jQueltAnalytics->OrbCatch(tappedData->OrbID, typeId, level);
        });
}

// Centre of the footprint on the ground plane. Cell (4, 6) with size 2 by 3 and a scale of 10
// gives x = (4 + 1) * 10 = 50 and z = (6 + 1.5) * 10 = 75. Without a map view the point is
// returned in map space, untransformed.
engine::Vector3 OrbService::GetWorldPosition(engine::Vector2Int cell, engine::Vector2Int size,
                                             BusinessSectorsTypes sector) const {
    const float scale = jCityMapSettings->GridCellScale();
    const engine::Vector3 local{(static_cast<float>(cell.x) + static_cast<float>(size.x) * 0.5f) * scale,
                                0.0f,
                                (static_cast<float>(cell.y) + static_cast<float>(size.y) * 0.5f) * scale};
    const CityMapView* view = jGameManager->GetMapView(sector);
    return view != nullptr && view->HasGameObject() ? view->GetTransform().TransformPoint(local) : local;
}

void OrbService::SpawnDummyOrb(OrbView& orb, std::function<void(OrbView*)> onSpawnDummy) {
    FD_LOG_WARNING(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] SpawnDummyOrb Deprecated");
    int id = m_dummyOrbId - 1;
    // Ids count downwards and skip those still in use: from -3, with -4 alive, the loop settles on
    // -5.
    while (m_liveOrbs.contains(id)) {
        --id;
    }
    m_dummyOrbId = id;
    auto data = std::make_shared<OrbData>();
    data->OrbID = id;
    if (orb.Data() != nullptr) {
        data->ArtID = orb.Data()->ArtID;
        data->Speed = orb.Data()->Speed;
        data->Points = orb.Data()->Points;
    }
    data->BatchId = -1;
    data->ListId = -1;
    data->LocalID = jOrbLocalIds->Next();
    const engine::ObjectRef<OrbView> source(&orb);
    std::weak_ptr<bool> alive = m_alive;
    jStartSpawnOrbSignal->Dispatch(
        data, VisibleOrbs(),
        [this, alive, id, source, onSpawnDummy = std::move(onSpawnDummy)](OrbView* dummy) {
            if (alive.expired()) {
                return;
            }
            if (dummy != nullptr) {
                m_liveOrbs[id] = engine::ObjectRef<OrbView>(dummy);
                dummy->GetGameObject().SetName("dummyOrb_" + std::to_string(id));
                // Placed where the original is now, so the flight starts there. Local values
                // suffice because ConfigOrb parents orbs to the same spawner. This has to happen
                // before the callback below, which starts the flight.
                if (const OrbView* original = source.Get()) {
                    dummy->GetTransform().SetLocalPosition(original->GetTransform().LocalPosition());
                    dummy->GetTransform().SetLocalRotation(original->GetTransform().LocalRotation());
                }
            }
            // Also called with a null dummy, so that the caller can release its cell lock.
            if (onSpawnDummy) {
                onSpawnDummy(dummy);
            }
        });
}

// Dispatches false, which unlocks the orbs, both when no tutorial runs and when there is no
// tutorial service at all.
void OrbService::LockOrbs() {
    jSignalOnLockOrbs->Dispatch(jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive());
}

}  // namespace fd
