/*
 * Turns the wishes of a generator's character into buildings on the map and reports them to the
 * server. Claim picks wishes, locks cells for them and queues them; PlaceNext builds one at a
 * time, and once the queue is empty the run flies in together and SendClaimedWishes sends one
 * request per character. OnClaimAnswered then syncs the buildings with the answer and calls the
 * claimer's handler. A claim made during a run joins that run. Apart from this, discovered object
 * types trigger a wish refresh for the active registered generators.
 */
#include "city/production/GeneratorQueue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/Tween.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// The engine's vector epsilon: a spawn position whose squared length is below it counts as none.
constexpr float kVectorEpsilon = 1e-10f;

engine::Vector2Int CellOf(const IMapObject& object) {
    const auto position = object.MapPosition();
    return {static_cast<int>(position.X), static_cast<int>(position.Y)};
}

}  // namespace

GeneratorQueue::GeneratorQueue() = default;

GeneratorQueue::~GeneratorQueue() {
    *m_alive = false;
}

void GeneratorQueue::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPlayerExperience)(jPlacementService)(jMapObjectsData)(jBuildingService)(jGameManager)(jFrameHooks)(jTweener)(jSignalOnSeedCollected)(jSignalMapObjectTypeDiscovered);
    in.IfBound(jMapCharacterService);
}

void GeneratorQueue::Init() {
    *m_alive = true;
    m_discovered = jSignalMapObjectTypeDiscovered->AddListener(
        [this](const std::shared_ptr<IMapObject>& /*discovered*/) { OnTypeDiscovered(); });
}

void GeneratorQueue::Dispose() {
    m_discovered.Disconnect();
    m_refreshStep.Set(rx::Disposable());
    m_landings.clear();
    // The pending refresh that would have opened this lock is dropped, so it is opened here; left
    // closed, it would make the queue ignore discoveries after a new Init.
    m_updateWishesLock = false;
    // Answers still to come and landings still to end are dropped.
    *m_alive = false;
    // A fresh token rather than the old one set back to true, which would let old callbacks run
    // again.
    m_alive = std::make_shared<bool>(true);
}

void GeneratorQueue::AddGenerator(IGenerator* generator) {
    if (generator == nullptr) {
        return;
    }
    // Must precede the duplicate check: a new generator can get the address of a destroyed one,
    // and the stale entry would make it look registered.
    ForgetGone();
    if (std::any_of(m_generators.begin(), m_generators.end(),
                    [generator](const Registered& entry) { return entry.generator == generator; })) {
        return;
    }
    // A generator that is a map object is held weakly too: one that leaves the map without being
    // destroyed (a reload empties the maps) drops out instead of dangling.
    Registered entry{generator, {}, false};
    if (auto* object = dynamic_cast<IMapObject*>(generator)) {
        entry.owner = object->weak_from_this();
        // weak_from_this is empty for an object that no shared_ptr owns. Such an entry, like one
        // that is no map object, stays untracked and lasts until RemoveGenerator, which has to be
        // called before the generator is destroyed.
        entry.tracked = !entry.owner.expired();
    }
    m_generators.push_back(std::move(entry));
}

void GeneratorQueue::RemoveGenerator(IGenerator* generator) {
    std::erase_if(m_generators,
                  [generator](const Registered& entry) { return entry.generator == generator; });
}

void GeneratorQueue::ForgetGone() {
    std::erase_if(m_generators,
                  [](const Registered& entry) { return entry.tracked && entry.owner.expired(); });
}

// Compares addresses and never dereferences the argument, so it can be asked about a generator
// that may be gone.
bool GeneratorQueue::IsRegistered(const IGenerator* generator) const {
    return std::any_of(m_generators.begin(), m_generators.end(), [generator](const Registered& entry) {
        return entry.generator == generator && (!entry.tracked || !entry.owner.expired());
    });
}

IGenerator* GeneratorQueue::FindGenerator(int characterId) {
    // Drops entries whose owner has expired, since the loop calls into each one left. With two
    // generators for one character the first registered wins.
    ForgetGone();
    for (const Registered& entry : m_generators) {
        if (entry.generator->CharacterID() == characterId) {
            return entry.generator;
        }
    }
    return nullptr;
}

// Returns true once at least one wish is queued, which may be fewer than the claim amount. The
// handler is called later with the server's answer, or before the return if placing and answer
// both complete at once.
bool GeneratorQueue::Claim(ICityMap* map, int characterId, AnswerHandler onAnswer, ErrorHandler onError,
                           engine::Vector3 spawnPosition) {
    const auto fail = [&onError](GeneratorError error) {
        if (onError) {
            onError(error);
        }
        return false;
    };
    // A zero vector keeps the start point of an earlier claim. The new point is stored even when
    // the claim is refused below, and buildings that have yet to fly in start from the latest one.
    if (engine::Vector3::Dot(spawnPosition, spawnPosition) >= kVectorEpsilon) {
        m_spawnPosition = {spawnPosition.x, spawnPosition.y + kSpawnHeight, spawnPosition.z};
    }
    // Refuses without calling onError, unlike the failures below: the level or the characters are
    // just being updated.
    if ((jPlayerExperience != nullptr && jPlayerExperience->IsCalculatingLevel()) ||
        (jMapCharacterService != nullptr && jMapCharacterService->IsPendingCharactersUpdate())) {
        return false;
    }
    // The character is the registered generator's; its wishes, claim amount and start cell come
    // from it and its view. Without a view there is nothing to place from.
    auto* building = dynamic_cast<IMapBuilding*>(FindGenerator(characterId));
    const std::shared_ptr<IMapObject> object =
        building != nullptr ? building->weak_from_this().lock() : nullptr;
    const MapObjectView* view = object != nullptr ? jGameManager->GetMapObjectView(object) : nullptr;
    const std::shared_ptr<MapCharacterData> data =
        building != nullptr ? building->CharacterOrderData() : nullptr;
    if (view == nullptr || data == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[GeneratorQueue] Couldn't find character for character id " +
                                                  std::to_string(characterId));
        return fail(GeneratorError::NotAvailableWishers);
    }
    if (map == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[GeneratorQueue] No city map to claim the wishes of character " +
                                                std::to_string(characterId));
        return fail(GeneratorError::NotEnoughSpace);
    }
    const int amount = data->ClaimAmount;
    // A copy, so that sorting leaves the generator's own list in its order.
    std::vector<WishData> candidates = data->Wishes;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WishData& a, const WishData& b) { return a.Id < b.Id; });
    std::vector<WishData> taken;
    for (const WishData& wish : candidates) {
        if (static_cast<int>(taken.size()) >= amount) {
            break;
        }
        // Skips wishes already queued or sent by an earlier claim. With an amount of 2, wishes 7,
        // 3 and 5, and 3 being claimed, the sorted order is 3, 5, 7 and the claim takes 5 and 7.
        if (!m_claimingWishers.contains(wish.Id)) {
            taken.push_back(wish);
        }
    }
    if (taken.empty()) {
        return fail(GeneratorError::NotAvailableWishers);
    }
    const BusinessSectorsTypes sector = map->BusinessSector();
    int queued = 0;
    for (const WishData& wish : taken) {
        // The wished building's own footprint, so that buildings of one claim never overlap.
        const engine::Vector2Int size = FootprintOf(wish);
        const SearchData search = jPlacementService->GetSearchData(sector, size);
        const std::optional<engine::Vector2Int> cell =
            jPlacementService->GetConstructableCameraPosition(view->GridPosition(), search);
        // Ends the search at the first wish without a place, even if a smaller one after it might
        // fit. Wishes queued before it still go ahead.
        if (!cell) {
            FD_LOG(LoggingChannel::Debug, "Could not find a place to generate!");
            break;
        }
        // Locked inside the loop, so the search for the next wish already takes this cell into
        // account. The lock is released when the building is placed or skipped.
        jPlacementService->LockLocation(*cell, size, sector);
        m_claimingWishers.insert(wish.Id);
        m_spawnQueue.push_back(SpawnData{characterId, *cell, size, map, wish});
        ++queued;
    }
    if (queued == 0) {
        return fail(GeneratorError::NotEnoughSpace);
    }
    // Stored before PlaceNext, which can run through to the server's answer at once. There is one
    // handler per character, so a later claim replaces an earlier one.
    m_callbacks[characterId] = std::move(onAnswer);
    // During a run the new wishes only join the queue, and the loop or callback already at work
    // takes them. A second PlaceNext would build two at a time, and clearing the list would lose
    // the run's buildings.
    if (!m_placing) {
        m_placing = true;
        m_runBuildings.clear();
        PlaceNext();
    }
    return true;
}

// Sizes are cut to whole cells and are at least 1 by 1. A building missing from the catalogue also
// gets 1 by 1 here; PlaceNext later skips it and unlocks that cell.
engine::Vector2Int GeneratorQueue::FootprintOf(const WishData& wish) const {
    const std::shared_ptr<IMapObject> entry =
        jMapObjectsData->GetByBuildingIdAndLevel(wish.Building.Id, wish.Building.Level);
    if (entry == nullptr) {
        return {1, 1};
    }
    const Vector2F dimensions = entry->Dimensions();
    return {std::max(1, static_cast<int>(dimensions.X)), std::max(1, static_cast<int>(dimensions.Y))};
}

// Works as a loop while constructions answer at once and leaves when one does not; that answer
// then calls PlaceNext again. This keeps the order of the queue and avoids one level of recursion
// per building.
void GeneratorQueue::PlaceNext() {
    while (!m_spawnQueue.empty()) {
        // Copied, because pop_front destroys the element and the callback needs it later.
        const SpawnData spawn = m_spawnQueue.front();
        m_spawnQueue.pop_front();
        const BusinessSectorsTypes sector = spawn.Map->BusinessSector();
        const std::shared_ptr<IMapObject> entry =
            jMapObjectsData->GetByBuildingIdAndLevel(spawn.Wish.Building.Id, spawn.Wish.Building.Level);
        // The catalogue's own entry stays as it is: the placed building is made from a copy.
        const std::shared_ptr<IMapObject> copy = entry != nullptr ? entry->Clone() : nullptr;
        if (copy == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[GeneratorQueue] The catalogue has no building " +
                                                    std::to_string(spawn.Wish.Building.Id) + " level " +
                                                    std::to_string(spawn.Wish.Building.Level) + " of wish " +
                                                    std::to_string(spawn.Wish.Id) + ": it is skipped.");
            jPlacementService->UnlockLocation(spawn.SpawnPosition, spawn.SpawnDimensions, sector);
            continue;
        }
        copy->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
        copy->InstantiateInvisibleView(true);
        // The construction may answer at once or later: the run goes on from its answer.
        struct Step {
            bool inLoop = true;
            bool answered = false;
        };
        // Shared, because a late answer arrives after this stack frame is gone.
        const auto step = std::make_shared<Step>();
        std::weak_ptr<bool> alive = m_alive;
        jBuildingService->ConstructMapObjectLocal(
            *spawn.Map, copy, spawn.SpawnPosition,
            [this, alive, spawn, step](const std::shared_ptr<IMapObject>& built) {
                const std::shared_ptr<bool> live = alive.lock();
                if (live == nullptr || !*live) {
                    return;
                }
                OnPlaced(spawn, built);
                // An answer inside the call just marks the step, and the loop goes on by itself. A
                // later one finds inLoop false and has to restart the loop.
                if (step->inLoop) {
                    step->answered = true;
                } else {
                    PlaceNext();
                }
            });
        step->inLoop = false;
        if (!step->answered) {
            return;
        }
    }
    // The run is closed and its buildings are moved out before anything is sent, so a handler that
    // claims again starts a new run of its own.
    m_placing = false;
    std::vector<std::shared_ptr<IMapBuilding>> run = std::move(m_runBuildings);
    m_runBuildings.clear();
    FlyIn(run);
    SendClaimedWishes();
}

void GeneratorQueue::OnPlaced(const SpawnData& spawn, const std::shared_ptr<IMapObject>& built) {
    const BusinessSectorsTypes sector = spawn.Map->BusinessSector();
    // Unlocked whether or not the construction worked; otherwise a failed one would keep its cell
    // blocked.
    jPlacementService->UnlockLocation(spawn.SpawnPosition, spawn.SpawnDimensions, sector);
    const auto building = std::dynamic_pointer_cast<IMapBuilding>(built);
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[GeneratorQueue] Wish " + std::to_string(spawn.Wish.Id) +
                                                " could not be placed: it is not sent.");
        return;
    }
    m_runBuildings.push_back(building);
    ClaimedWishData claimed;
    claimed.Id = spawn.Wish.Id;
    // The cell is read from the building itself, as OnClaimAnswered uses the same X and Y to match
    // buildings with the server's records.
    const engine::Vector2Int cell = CellOf(*building);
    claimed.X = cell.x;
    claimed.Y = cell.y;
    claimed.BuildingId = building->ObjectTypeID().Value();
    claimed.Level = building->Level();
    claimed.CharacterId = spawn.CharacterId;
    claimed.Wish = spawn.Wish;
    claimed.MapBuilding = building;
    m_claimedWishDatas.push_back(std::move(claimed));
}

void GeneratorQueue::FlyIn(const std::vector<std::shared_ptr<IMapBuilding>>& buildings) {
    if (buildings.empty()) {
        return;
    }
    std::vector<std::weak_ptr<IMapBuilding>> landing;
    for (const std::shared_ptr<IMapBuilding>& building : buildings) {
        // Added before the view is checked: a building without a view has no flight, but it still
        // lands, gets its reward and loses its landing mark.
        landing.push_back(building);
        building->IsLanding(true);
        MapObjectView* view = jGameManager->GetMapObjectView(building);
        if (view == nullptr) {
            continue;
        }
        engine::Transform& transform = view->Transform();
        // Read before the move, since the building already stands at its final place and the tween
        // must bring it back there.
        const engine::Vector3 target = transform.Position();
        transform.SetPosition(m_spawnPosition);
        engine::Transform* moved = &transform;
        jTweener
            ->To([moved] { return moved->Position(); },
                 [moved](const engine::Vector3& position) { moved->SetPosition(position); }, target,
                 kFlyAnimationTime)
            .SetLink(view->GetGameObject());
        // Shown only after it was moved to the start point, so it doesn't appear at its target
        // first. It takes no input until Land.
        view->GetGameObject().SetActive(true);
        view->Interactable = false;
    }
    // One slot per run, so the landing of a later run doesn't replace one still waiting.
    auto slot = std::make_shared<rx::SerialDisposable>();
    m_landings.push_back(slot);
    std::weak_ptr<bool> alive = m_alive;
    // Held weakly, as the slot owns the scheduled step and a strong reference inside that step
    // would keep both alive in a cycle.
    std::weak_ptr<rx::SerialDisposable> weakSlot = slot;
    slot->Set(rx::FrameScheduler(*jFrameHooks).Schedule(kLandingWait, [this, alive, landing, weakSlot] {
        const std::shared_ptr<bool> live = alive.lock();
        if (live == nullptr || !*live) {
            return;
        }
        Land(landing);
        const std::shared_ptr<rx::SerialDisposable> done = weakSlot.lock();
        std::erase(m_landings, done);
    }));
}

// Ends the flight for the buildings that still exist. The landing mark is cleared last, after the
// reward and the view are done, and also for a building without a view.
void GeneratorQueue::Land(const std::vector<std::weak_ptr<IMapBuilding>>& buildings) const {
    for (const std::weak_ptr<IMapBuilding>& weak : buildings) {
        const std::shared_ptr<IMapBuilding> building = weak.lock();
        if (building == nullptr) {
            continue;
        }
        building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
        if (MapObjectView* view = jGameManager->GetMapObjectView(building)) {
            view->Interactable = true;
            if (MapObjectSemiTransparentComponent* semi = view->SemiTransparentComponent()) {
                semi->RefreshModeState();
            }
        }
        building->IsLanding(false);
    }
}

// Groups the run's wishes by character and keeps the order in which the characters first appear.
// Wishes of characters 7, 3 and 7 give two requests: first 7 with two wishes, then 3 with one.
void GeneratorQueue::SendClaimedWishes() {
    std::vector<int> order;
    std::map<int, std::vector<ClaimedWishData>> groups;
    for (ClaimedWishData& claimed : m_claimedWishDatas) {
        if (!groups.contains(claimed.CharacterId)) {
            order.push_back(claimed.CharacterId);
        }
        groups[claimed.CharacterId].push_back(std::move(claimed));
    }
    // Emptied before sending, so wishes that a handler adds from within an answer are neither sent
    // twice nor wiped.
    m_claimedWishDatas.clear();
    for (const int characterId : order) {
        ++m_requestCounter;
        std::weak_ptr<bool> alive = m_alive;
        // A copy for the answer, which needs the placed buildings to match them with the server's
        // records.
        std::vector<ClaimedWishData> sent = groups[characterId];
        jServerCommunicator->ClaimGenerator(
            characterId, groups[characterId],
            [this, alive, characterId, sent = std::move(sent)](const CollectBuildingsResponse& answer) {
                const std::shared_ptr<bool> live = alive.lock();
                if (live != nullptr && *live) {
                    OnClaimAnswered(characterId, sent, answer);
                }
            });
    }
}

void GeneratorQueue::OnClaimAnswered(int characterId, const std::vector<ClaimedWishData>& sent,
                                     const CollectBuildingsResponse& answer) {
    --m_requestCounter;
    IBuildingService::SpawnedBuildings spawned;
    for (const ClaimedWishData& claimed : sent) {
        spawned[engine::Vector2Int{claimed.X, claimed.Y}] = claimed.MapBuilding;
    }
    const std::vector<MapObjectData> none;
    jBuildingService->SyncBuildings(spawned, answer.MapObjectDatas ? *answer.MapObjectDatas : none);
    // Wishes are freed for new claims when the last open request is answered. With two requests
    // open, the first answer takes the count from 2 to 1 and frees none; the second reaches 0 and
    // empties the set.
    if (m_requestCounter <= 0) {
        m_requestCounter = 0;
        m_claimingWishers.clear();
    }
    const auto found = m_callbacks.find(characterId);
    if (found != m_callbacks.end() && found->second) {
        // A copy: the handler may claim again and replace its entry.
        const AnswerHandler handler = found->second;
        handler(answer);
    }
    // Comes after the handler, and reports 0 when the answer carries no building list.
    jSignalOnSeedCollected->Dispatch(
        answer.MapObjectDatas ? static_cast<int>(answer.MapObjectDatas->size()) : 0, characterId);
}

void GeneratorQueue::OnTypeDiscovered() {
    if (m_updateWishesLock) {
        return;
    }
    m_updateWishesLock = true;
    FD_LOG(LoggingChannel::Debug, "UpdateWishes");
    std::weak_ptr<bool> alive = m_alive;
    // One frame, so that the discoveries of this one are served by one refresh.
    m_refreshStep.Set(rx::FrameScheduler(*jFrameHooks).Schedule(0.0, [this, alive] {
        const std::shared_ptr<bool> live = alive.lock();
        if (live != nullptr && *live) {
            // Opened before the refresh, so a discovery made while it runs schedules another one
            // and isn't lost.
            m_updateWishesLock = false;
            RefreshWishes();
        }
    }));
}

void GeneratorQueue::RefreshWishes() {
    ForgetGone();
    // Copied first, because a call below may register or remove generators, which would invalidate
    // an iteration over m_generators.
    std::vector<IGenerator*> generators;
    for (const Registered& entry : m_generators) {
        generators.push_back(entry.generator);
    }
    for (IGenerator* generator : generators) {
        if (!generator->IsActive()) {
            continue;
        }
        const int characterId = generator->CharacterID();
        std::weak_ptr<bool> alive = m_alive;
        jServerCommunicator->GetSingleCharacterData(
            characterId, [this, alive, generator, characterId](const std::vector<MapCharacterData>& data) {
                const std::shared_ptr<bool> live = alive.lock();
                // A generator removed meanwhile is not touched.
                if (live == nullptr || !*live || !IsRegistered(generator)) {
                    return;
                }
                if (data.empty()) {
                    FD_LOG(LoggingChannel::Debug, "[GeneratorQueue] UpdateGeneratorWishes for character id " +
                                                      std::to_string(characterId) + " data is null");
                    return;
                }
                // Only the first record is used, as one character was asked for. An empty answer
                // returns above and leaves the old wishes in place.
                generator->UpdateWishes(data.front().Wishes, data.front().Frequency, data.front().CoolDown);
            });
    }
}

}  // namespace fd
