/*
 * Hands out the rewards of a map object: ordinary ones are granted directly, while building
 * rewards first get free cells, are constructed there and then fly in from the button.
 * CanReceiveRewards tries the cell search without locks; SpawnRewards repeats it with locks, which
 * SpawnBuildings releases as each construction ends. Both work from the source that Initialize
 * stores. Control passes from step to step by callbacks that may come frames later, so the longer
 * steps keep their state in a shared Run, and SpawnRewards tests m_life before its late callbacks
 * use the presenter.
 */
#include "ui/hud/worldbuttons/RewardWorldButtonPresenter.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "city/map/IContinuousLocationRetriever.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "player/IRewardService.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// Null entries give false here, so code that looks for ordinary rewards has to test for null as
// well and not just negate this.
bool IsBuildingReward(const std::shared_ptr<WorthData>& reward) {
    return reward != nullptr && reward->Type == WorthType::Building;
}

// Fractions are cut off and each side is at least 1: 2.9 by 0.5 becomes 2 by 1. A side of zero
// would describe a place without cells.
engine::Vector2Int WholeCells(Vector2F dimensions) {
    return {std::max(1, static_cast<int>(dimensions.X)), std::max(1, static_cast<int>(dimensions.Y))};
}

// Runs `callback` once after `seconds` of game time, through the tweener (frame-stepped, tied to
// no scene object, so a hidden button does not stop it).
void AfterSeconds(tween::Tweener& tweener, float seconds, std::function<void()> callback) {
    // The tweened number itself is of no interest; it is shared by the two lambdas so that it
    // lives as long as the tween does.
    auto progress = std::make_shared<float>(0.0f);
    tweener
        .To([progress] { return *progress; }, [progress](const float& value) { *progress = value; }, 1.0f,
            seconds)
        .OnComplete(std::move(callback));
}

// One completion out of two racers: the first to call wins, the other is dropped.
class FirstOf {
public:
    explicit FirstOf(std::function<void()> done) : m_done(std::move(done)) {}
    void operator()() {
        if (m_done) {
            // The callback is moved out and m_done emptied before the call, so a second call made
            // from inside `done` finds nothing to run. The explicit nullptr is needed because a
            // moved-from std::function is not guaranteed to be empty.
            std::function<void()> done = std::move(m_done);
            m_done = nullptr;
            done();
        }
    }

private:
    std::function<void()> m_done;
};

}  // namespace

void RewardWorldButtonPresenter::Inject(ioc::Injector& in) {
    in(jMapObjectPlacementService);
    in(jContinuousLocationRetriever);
    in(jBuildingService);
    in(jGameManager);
    in(jMapObjectsData);
    in(jRewardService);
    in(jTweener);
}

void RewardWorldButtonPresenter::Initialize(IRewardWorldButtonView& view,
                                            const RewardWorldButtonProvider& provider) {
    // The view is kept by address and not owned, so it has to outlive its use here.
    m_view = &view;
    m_provider = provider;
    m_rewardAttention =
        provider.AttentionComponent != nullptr ? provider.AttentionComponent->AttentionLogic() : nullptr;
    // Reset first, so a presenter that is initialized again does not keep the answer for its
    // former source. It becomes true just for a debris building with at least one Products reward.
    m_checkWarehouse = false;
    if (const auto* debris = dynamic_cast<const IDebrisBuilding*>(m_rewardAttention.get());
        debris != nullptr && m_rewardAttention != nullptr) {
        const RewardList& rewards = m_rewardAttention->RewardsToSpawn();
        m_checkWarehouse = std::any_of(rewards.begin(), rewards.end(), [](const auto& reward) {
            return reward != nullptr && reward->Type == WorthType::Products;
        });
    }
}

void RewardWorldButtonPresenter::Dispose() {}

// Takes a fresh snapshot on each call, so position, size and sector are those of the moment. The
// shared pointers in it keep the source alive through the later callbacks. Without a model, Cell,
// Size and Sector keep their defaults and TargetExists is false.
RewardWorldButtonPresenter::Source RewardWorldButtonPresenter::ReadSource() const {
    Source source;
    source.Attention = m_rewardAttention;
    source.Model = std::dynamic_pointer_cast<IMapObject>(m_rewardAttention);
    const MapObjectView* target =
        m_provider.AttentionComponent != nullptr ? m_provider.AttentionComponent->Target() : nullptr;
    source.TargetExists = target != nullptr && source.Model != nullptr;
    if (source.Model != nullptr) {
        const Vector2F at = source.Model->MapPosition();
        source.Cell = engine::Vector2Int(at.intX(), at.intY());
        source.Size = WholeCells(source.Model->Dimensions());
        source.Sector = static_cast<BusinessSectorsTypes>(source.Model->SectorId().Value());
    }
    return source;
}

// Answers through `done`, which may be called before this returns. One ordinary reward is enough
// for a yes while the target exists, and no cells are searched then. With buildings alone, one
// that finds a place is enough: of two buildings with room for one, the answer is still true. An
// empty list gives false.
void RewardWorldButtonPresenter::CanReceiveRewards(std::function<void(bool)> done) {
    const Source source = ReadSource();
    if (source.Attention == nullptr) {
        done(false);
        return;
    }
    const RewardList& rewards = source.Attention->RewardsToSpawn();
    const auto common = std::count_if(rewards.begin(), rewards.end(), [](const auto& reward) {
        return reward != nullptr && !IsBuildingReward(reward);
    });
    if (common > 0) {
        done(source.TargetExists);
        return;
    }
    if (!source.TargetExists) {
        done(false);
        return;
    }
    RewardList buildings;
    std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(buildings), IsBuildingReward);
    CollectConstructionPositions(
        source, false, buildings,
        [done = std::move(done)](std::vector<SpawnData> placed) { done(!placed.empty()); });
}

// Looks for a place for each building in turn and passes those that got one to `done`. With
// `lockPositions` the whole run finishes before this returns and the cells are left locked for the
// caller; without it the answers may come later. `buildings` must hold no null entries.
void RewardWorldButtonPresenter::CollectConstructionPositions(
    const Source& source, bool lockPositions, const RewardList& buildings,
    std::function<void(std::vector<SpawnData>)> done) {
    struct Run {
        Source source;
        bool lock = false;
        RewardList rewards;
        std::size_t next = 0;
        std::vector<SpawnData> placed;
        std::vector<SpawnData> unplaced;
        std::function<void(std::vector<SpawnData>)> done;
        std::function<void()> step;
    };
    auto run = std::make_shared<Run>();
    run->source = source;
    run->lock = lockPositions;
    run->rewards = buildings;
    run->done = std::move(done);
    IMapObjectPlacementService* placement = jMapObjectPlacementService;
    IContinuousLocationRetriever* retriever = jContinuousLocationRetriever;
    IMapObjectsData* catalogue = jMapObjectsData;

    const auto finish = [placement](Run& state) {
        const Source& self = state.source;
        if (self.Attention != nullptr && self.Attention->IncludeSelfPosition()) {
            // Rewards whose building is not in the catalogue are in neither list, so with one of
            // those the sizes differ and no place is moved.
            if (state.placed.size() == state.rewards.size()) {
                // Every reward found a place: one of the source's size moves onto the source's cells.
                auto entry =
                    std::find_if(state.placed.begin(), state.placed.end(), [&](const SpawnData& spawn) {
                        return spawn.Size == self.Size && spawn.Position != self.Cell;
                    });
                if (entry != state.placed.end()) {
                    if (state.lock) {
                        // The old cells are unlocked before Position is overwritten, since the
                        // unlock needs the old value. Example: a 2 by 2 source at (10, 10) and a 2
                        // by 2 building found at (14, 10): (14, 10) is freed, the building moves
                        // to (10, 10), and that is locked.
                        placement->UnlockLocation(entry->Position, entry->Size, entry->BusinessSector);
                    }
                    entry->Position = self.Cell;
                    if (state.lock) {
                        placement->LockLocation(self.Cell, self.Size, entry->BusinessSector);
                    }
                }
            } else if (state.unplaced.size() == 1 && state.unplaced.front().Size == self.Size) {
                SpawnData entry = state.unplaced.front();
                entry.Position = self.Cell;
                if (state.lock) {
                    placement->LockLocation(self.Cell, self.Size, entry.BusinessSector);
                }
                state.placed.push_back(entry);
            }
        }
        // The callback and the results are moved out before the call, so nothing in the run is
        // needed afterwards. Clearing `step` also stops a search callback from going on with a
        // finished run.
        std::function<void(std::vector<SpawnData>)> callback = std::move(state.done);
        std::vector<SpawnData> placed = std::move(state.placed);
        state.step = nullptr;
        callback(std::move(placed));
    };

    std::weak_ptr<Run> weak = run;
    run->step = [weak, placement, retriever, catalogue, finish] {
        const std::shared_ptr<Run> state = weak.lock();
        if (state == nullptr) {
            return;
        }
        while (state->next < state->rewards.size()) {
            // `next` moves on before the reward is handled, so when a callback calls the step
            // again it starts with the following reward.
            const std::shared_ptr<WorthData> reward = state->rewards[state->next++];
            // A larger amount is just logged: one building is placed for the reward whatever its
            // amount.
            if (reward->Amount > 1) {
                FD_LOG_WARNING(LoggingChannel::Debug,
                               "Trying to build a wort data with amount = " + std::to_string(reward->Amount) +
                                   ". While only 1 was accepted!");
            }
            const auto building = std::dynamic_pointer_cast<IMapBuilding>(
                catalogue->GetByBuildingIdAndLevel(reward->Id, reward->Level));
            if (building == nullptr) {
                FD_LOG_WARNING(LoggingChannel::Debug,
                               "Could not retrieve building from worth data: " + std::to_string(reward->Id) +
                                   ":" + std::to_string(reward->Level));
                continue;
            }
            SpawnData entry;
            entry.Size = WholeCells(building->Dimensions());
            entry.BusinessSector = state->source.Sector;
            entry.MapBuilding = building;
            entry.Worth = reward;
            const SearchData search = placement->GetSearchData(state->source.Sector, entry.Size);
            const auto record = [placement](Run& owner, SpawnData found,
                                            std::optional<engine::Vector2Int> cell) {
                // No cell found: the (0, 0) is a filler and not a place. The entry waits in
                // `unplaced`, where `finish` may still give it the source's cells.
                if (!cell) {
                    found.Position = engine::Vector2Int(0, 0);
                    owner.unplaced.push_back(found);
                    return;
                }
                found.Position = *cell;
                owner.placed.push_back(found);
                if (owner.lock) {
                    placement->LockLocation(*cell, found.Size, found.BusinessSector);
                }
            };
            if (state->lock) {
                // A claim searches afresh from the source's cell: a remembered answer of the
                // continuous search (kept per size and sector, from wherever it started) may be
                // out of date, and each cell found is locked before the next is looked for.
                record(*state, entry, placement->GetFirstConstructablePosition(state->source.Cell, search));
                continue;
            }
            // The answer may come before the call returns: the run goes on from its callback.
            retriever->EnqueueGetConstructablePositionAsync(
                state->source.Cell, search, false, IContinuousLocationRetriever::SearchType::First,
                [owner = state, record, entry](std::optional<engine::Vector2Int> cell) {
                    // Recorded before the step goes on, so `finish` sees this result if it was the
                    // last. The captured `owner` is what keeps the run alive while the search is
                    // pending.
                    record(*owner, entry, cell);
                    if (owner->step) {
                        // A copy is called, because `finish` sets step to nullptr while the step
                        // is still running; called in place, the function would destroy its own
                        // captures.
                        std::function<void()> next = owner->step;
                        next();
                    }
                });
            return;
        }
        finish(*state);
    };
    // The retriever's callbacks keep the run alive until it finishes; the step holds it weakly.
    std::function<void()> first = run->step;
    first();
}

void RewardWorldButtonPresenter::SpawnRewards(std::function<void(ReceivedData)> done) {
    const Source source = ReadSource();
    if (source.Attention == nullptr) {
        done(ReceivedData());
        return;
    }
    // Read now, because the button may have moved or been hidden by the time the buildings are
    // ready to fly.
    const Vector3F start = m_view != nullptr ? m_view->FlightStart() : Vector3F();
    const bool startSet = m_view != nullptr && m_view->IsActiveForFlight();
    RewardList buildings;
    const RewardList& rewards = source.Attention->RewardsToSpawn();
    std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(buildings), IsBuildingReward);
    const std::size_t buildingCount = buildings.size();

    const std::weak_ptr<int> life = m_life;
    auto afterPlaces = [this, life, source, start, startSet, buildingCount,
                        done = std::move(done)](std::vector<SpawnData> placed) mutable {
        ReceivingDataInfo info;
        info.SpawnDatas = placed;
        // Example: three buildings with two places give false. Without buildings it is 0 against
        // 0, so true.
        info.AllRewardsWillBeReceived = placed.size() == buildingCount;
        auto grant =
            std::make_shared<FirstOf>([this, life, source, start, startSet, placed = std::move(placed),
                                       done = std::move(done)]() mutable {
                // Read again: the model may have changed its list while it got ready.
                RewardList common;
                for (const auto& reward : source.Attention->RewardsToSpawn()) {
                    if (reward != nullptr && !IsBuildingReward(reward)) {
                        common.push_back(reward);
                    }
                }
                if (life.expired()) {
                    return;  // the game is going: nothing is granted any more
                }
                ReceiveCommonRewards(common);
                ReceivedData received;
                received.ReceivedRewards = common;
                // SpawnBuildings must not be called with an empty list: it reports when its last
                // building ends, so with none it would never call `done`.
                if (placed.empty()) {
                    done(std::move(received));
                    return;
                }
                SpawnBuildings(source, std::move(placed),
                               [this, received = std::move(received), start, startSet, life,
                                done = std::move(done)](ReceivedData spawned) mutable {
                                   if (life.expired()) {
                                       return;
                                   }
                                   // Ordinary rewards come first in the list, the buildings'
                                   // rewards after them. `done` is called as soon as the flights
                                   // have started and does not wait for the landings.
                                   received.ReceivedRewards.insert(received.ReceivedRewards.end(),
                                                                   spawned.ReceivedRewards.begin(),
                                                                   spawned.ReceivedRewards.end());
                                   received.SpawnedBuildings = spawned.SpawnedBuildings;
                                   EnableFlyingEffect(received.SpawnedBuildings, start, startSet);
                                   done(std::move(received));
                               });
            });
        // The timer is started before the source is asked to get ready, so the rewards are granted
        // even if the source never calls back. If it calls back first, even during this call, the
        // timer's later call finds FirstOf empty and does nothing.
        AfterSeconds(*jTweener, kBeforeSpawnWaitSeconds, [grant] { (*grant)(); });
        source.Attention->OnBeforeRewardsSpawned(info, [grant] { (*grant)(); });
    };
    if (buildings.empty()) {
        afterPlaces({});
        return;
    }
    CollectConstructionPositions(source, true, buildings, std::move(afterPlaces));
}

// `rewards` must hold no null entries, since each is dereferenced; SpawnRewards filters them out.
// Awards are executed with or without a view, which just adds the effect.
void RewardWorldButtonPresenter::ReceiveCommonRewards(const RewardList& rewards) {
    std::vector<WorthData> records;
    records.reserve(rewards.size());
    for (const auto& reward : rewards) {
        records.push_back(*reward);
    }
    for (const std::shared_ptr<IAwardAction>& award :
         jRewardService->ConvertListRewardsDataToAwardActions(records, nullptr)) {
        if (award == nullptr) {
            continue;
        }
        award->Execute(AwardSourcePlace::ClaimBuilding);
        if (m_view != nullptr) {
            m_view->SpawnAwardFX(*award);
        }
    }
}

void RewardWorldButtonPresenter::SpawnBuildings(const Source& source, std::vector<SpawnData> placed,
                                                std::function<void(ReceivedData)> done) {
    struct Run {
        ReceivedData received;
        std::size_t waiting = 0;
        std::function<void(ReceivedData)> done;
    };
    auto run = std::make_shared<Run>();
    // The full count is set before the loop, because without a view a construction may end inside
    // it. Counting up as they start could reach zero after the first of two and report too early.
    run->waiting = placed.size();
    run->done = std::move(done);
    const auto oneDone = [run] {
        if (--run->waiting == 0) {
            std::function<void(ReceivedData)> callback = std::move(run->done);
            callback(std::move(run->received));
        }
    };
    // Every building is started before any is awaited; the locked places keep them apart.
    for (const SpawnData& entry : placed) {
        // Listed when the building is started, while SpawnedBuildings is filled when it is made,
        // so after a failed construction the first list is the longer one.
        run->received.ReceivedRewards.push_back(entry.Worth);
        ICityMap* map = jGameManager->GetMap(entry.BusinessSector);
        IMapObjectPlacementService* placement = jMapObjectPlacementService;
        IBuildingService* buildings = jBuildingService;
        const std::shared_ptr<IMapObject> model = source.Model;
        const auto construct = [run, entry, map, placement, buildings, model, oneDone] {
            // A clone is built, so the changes below do not touch the catalogue's object, which
            // later rewards may use again.
            const std::shared_ptr<IMapObject> copy = entry.MapBuilding->Clone();
            if (copy == nullptr || map == nullptr) {
                // A building that cannot be started still gives its cells back and still counts as
                // ended; otherwise `done` would never be called for the others.
                placement->UnlockLocation(entry.Position, entry.Size, entry.BusinessSector);
                oneDone();
                return;
            }
            if (model != nullptr) {
                copy->SectorId(model->SectorId());
            }
            copy->InstantiateInvisibleView(true);
            buildings->ConstructMapObjectLocal(
                *map, copy, entry.Position,
                [run, entry, placement, copy, oneDone](std::shared_ptr<IMapObject> made) {
                    // The lock is held until the construction has answered, so that no other
                    // search is given these cells meanwhile.
                    placement->UnlockLocation(entry.Position, entry.Size, entry.BusinessSector);
                    if (auto building = std::dynamic_pointer_cast<IMapBuilding>(made)) {
                        run->received.SpawnedBuildings.push_back({entry.Worth, building});
                    }
                    copy->InstantiateInvisibleView(false);
                    oneDone();
                });
        };
        if (m_view != nullptr) {
            // The view has to call `construct` exactly once for each building: `waiting` counts on
            // it, so a missed call would hold `done` back for good and a second one would upset
            // the count.
            m_view->SpawnBuildingFX(static_cast<int>(entry.BusinessSector), entry.Position, construct);
        } else {
            construct();
        }
    }
}

void RewardWorldButtonPresenter::EnableFlyingEffect(const std::vector<SpawnedBuildingData>& spawned,
                                                    Vector3F start, bool startSet) {
    for (const SpawnedBuildingData& data : spawned) {
        const std::shared_ptr<IMapBuilding> building = data.MapBuilding;
        MapObjectView* view = jGameManager->GetMapObjectView(building);
        if (view == nullptr) {
            // Without a view there is nothing to fly, so the placing experience is given at once
            // and not at the landing.
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
            continue;
        }
        // The final place has to be read before the view is moved to the start. When the start is
        // not set, `from` equals `end` and the building stays in place, but it still goes through
        // the landing wait.
        const engine::Vector3 end = view->GetTransform().Position();
        const engine::Vector3 from = startSet ? engine::Vector3{start.X, start.Y, start.Z} : end;
        view->GetTransform().SetPosition(from);
        view->GetGameObject().SetActive(true);
        view->Interactable = false;
        building->IsLanding(true);
        const engine::ObjectRef<MapObjectView> ref(view);
        auto progress = std::make_shared<float>(0.0f);
        jTweener
            ->To([progress] { return *progress; },
                 [progress, ref, from, end](const float& value) {
                     *progress = value;
                     if (MapObjectView* flying = ref.Get()) {
                         // Straight-line interpolation: from x 0 to x 10, a value of 0.25 gives
                         // 2.5.
                         flying->GetTransform().SetPosition(engine::Vector3{
                             from.x + (end.x - from.x) * value, from.y + (end.y - from.y) * value,
                             from.z + (end.z - from.z) * value});
                     }
                 },
                 1.0f, kFlyAnimationTime)
            .OnComplete([ref, end] {
                if (MapObjectView* flying = ref.Get()) {
                    flying->GetTransform().SetPosition(end);
                }
            });
        // The landing has its own timer, apart from the flight's tween. It holds the building
        // itself but just a reference to the view, so the experience is given and IsLanding is
        // cleared even if the view is gone by then.
        AfterSeconds(*jTweener, static_cast<float>(kFlyLandingMs) / 1000.0f, [building, ref] {
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
            if (MapObjectView* landed = ref.Get()) {
                landed->Interactable = true;
            }
            building->IsLanding(false);
        });
    }
}

}  // namespace fd
