/*
 * Carries out a whole reward claim in one call, without a button or a frame loop. A claim first
 * reserves cells for the building rewards and tells the object what will fit, then grants the
 * other rewards, constructs the buildings and reports the result to the object and the claim
 * signal. The reserved places in `info` link the two halves: only rewards that got a cell there
 * are built. Results that arrive through callbacks count only if they come before the claim moves
 * on.
 */
#include "support/RewardButtonDriver.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"
#include "player/RewardSignals.h"
#include "vocabulary/WorthData.h"

namespace fd::test {

RewardButtonDriver::RewardButtonDriver(ioc::InjectionBinder& binder) : m_binder(binder) {}

// Only ever sets the flag to true; with no rewards to spawn the object is left as it is.
void RewardButtonDriver::Recalculate(IRewardAttention& object) {
    if (!object.RewardsToSpawn().empty()) {
        object.RewardAvailable(true);
    }
}

RewardButtonDriver::Claim RewardButtonDriver::ClaimRewards(const std::shared_ptr<IMapObject>& object,
                                                           std::optional<std::size_t> placeLimit) {
    // A null object also gives a null result here, so it ends in the same exception.
    auto* attention = dynamic_cast<IRewardAttention*>(object.get());
    if (attention == nullptr) {
        throw std::logic_error("the reward button stands over a claimable object only");
    }
    Claim claim;
    auto& game = m_binder.Get<IGameManager>();
    auto& placement = m_binder.Get<IMapObjectPlacementService>();
    auto& catalogue = m_binder.Get<IMapObjectsData>();
    ICityMap* map = game.GetMap(object->SectorId());
    const auto sector = static_cast<BusinessSectorsTypes>(object->SectorId().Value());
    // A copy, so the loops and the final count keep working on the same rewards even if the object
    // changes its own list during the claim.
    const RewardList rewards = attention->RewardsToSpawn();

    // Free cells for the building rewards, each locked until the buildings stand.
    ReceivingDataInfo info;
    std::size_t buildings = 0;
    const Vector2F own = object->MapPosition();
    const engine::Vector2Int start(own.intX(), own.intY());
    for (const auto& reward : rewards) {
        if (reward->Type != WorthType::Building) {
            continue;
        }
        // Counted before any place is looked for, so rewards left without one still count below.
        ++buildings;
        if (placeLimit && info.SpawnDatas.size() >= *placeLimit) {
            continue;
        }
        const auto entry = catalogue.GetByBuildingIdAndLevel(reward->Id, reward->Level);
        const Vector2F dimensions = entry != nullptr ? entry->Dimensions() : Vector2F(1.0f, 1.0f);
        // The cast drops the fraction and the maximum keeps at least one cell per side: 2.5 by 0.5
        // becomes 2 by 1.
        const engine::Vector2Int size(std::max(1, static_cast<int>(dimensions.X)),
                                      std::max(1, static_cast<int>(dimensions.Y)));
        const std::optional<engine::Vector2Int> cell =
            placement.GetFirstConstructablePosition(start, placement.GetSearchData(sector, size));
        if (!cell) {
            continue;
        }
        // Position, size and sector are kept in the SpawnData because the unlock below must name
        // the same area.
        placement.LockLocation(*cell, size, sector);
        SpawnData spawn;
        spawn.Position = *cell;
        spawn.Size = size;
        spawn.BusinessSector = sector;
        spawn.Worth = reward;
        info.SpawnDatas.push_back(spawn);
    }
    // With three building rewards and a placeLimit of 1, one place is stored against a count of 3,
    // so this is false. With no building rewards it is 0 == 0, so true.
    info.AllRewardsWillBeReceived = info.SpawnDatas.size() == buildings;
    // The object may keep the wait past this claim (a reward box releases it when its open
    // animation ends, or at the next claim): the wait owns its flag.
    const auto spawned = std::make_shared<bool>(false);
    attention->OnBeforeRewardsSpawned(info, [spawned] { *spawned = true; });
    // Read once, straight after the call; a completion that comes later still sets the shared flag
    // but not the claim.
    claim.spawnedCompleted = *spawned;

    // The other rewards are granted; the buildings that found a place are built.
    auto& rewardService = m_binder.Get<IRewardService>();
    for (const auto& reward : rewards) {
        if (reward->Type != WorthType::Building) {
            rewardService.AddReward(*reward, AwardSourcePlace::ClaimBuilding, std::nullopt, nullptr);
            claim.received.ReceivedRewards.push_back(reward);
        }
    }
    // The building service may answer a construction after this claim: its callbacks own the list
    // they fill.
    auto& buildingService = m_binder.Get<IBuildingService>();
    const auto placed = std::make_shared<std::vector<std::pair<SpawnData, std::shared_ptr<IMapBuilding>>>>();
    for (const SpawnData& spawn : info.SpawnDatas) {
        // Unlocks before the checks that may skip this building, so a missing catalogue entry or
        // map leaves no cell locked.
        placement.UnlockLocation(spawn.Position, spawn.Size, sector);
        const auto entry = catalogue.GetByBuildingIdAndLevel(spawn.Worth->Id, spawn.Worth->Level);
        // Works on a clone because the sector is written into it next, and the catalogue entry
        // must not carry that change.
        const std::shared_ptr<IMapObject> copy = entry != nullptr ? entry->Clone() : nullptr;
        if (copy == nullptr || map == nullptr) {
            continue;
        }
        copy->SectorId(object->SectorId());
        // The callback holds its own copy of `spawn`, since it may run after the loop and `info`
        // are gone.
        buildingService.ConstructMapObjectLocal(
            *map, copy, spawn.Position, [built = placed, spawn](std::shared_ptr<IMapObject> constructed) {
                if (auto building = std::dynamic_pointer_cast<IMapBuilding>(constructed)) {
                    built->push_back({spawn, building});
                }
            });
    }
    // A building answered later than this is not part of the claim.
    for (const auto& [spawn, building] : *placed) {
        claim.placed.push_back(building);
        claim.received.ReceivedRewards.push_back(spawn.Worth);
        claim.received.SpawnedBuildings.push_back({spawn.Worth, building});
    }
    attention->OnRewardsClaimed(&claim.received, [] {});
    // True only when every reward was received. One plain reward and two buildings with a
    // placeLimit of 1 give at most 2 of 3, so false; a building that has not been answered yet
    // lowers the count in the same way.
    m_binder.Get<SignalOnClaimReward>().Dispatch(object,
                                                 claim.received.ReceivedRewards.size() == rewards.size());
    attention->OnRewardClickProcessed();
    return claim;
}

}  // namespace fd::test
