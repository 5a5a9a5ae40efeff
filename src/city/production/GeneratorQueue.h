#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

class IBuildingService;
class ICityLifeEndpoints;
class IGameManager;
class IMapBuilding;
class IMapCharacterService;
class IMapObject;
class IMapObjectPlacementService;
class IMapObjectsData;
class IPlayerExperience;
class SignalMapObjectTypeDiscovered;
class SignalOnSeedCollected;
struct MapObjectData;

// The generator queue: a claim takes up to the character's claim amount of its wishes that are not
// already being claimed (lowest ids first), finds a free place of the wished building's footprint
// near the generator's view for each and locks it; one placing run at a time puts the wished buildings on the
// map, each from a copy of its catalogue entry made with a hidden view, flies them in from the tapped point
// (a 0.7 s tween, then 0.7 s until they can be touched and give their placing reward) and sends the claimed
// wishes, one request per character. The answer gives the new buildings their map ids (matched by cell) and
// goes to the character's latest answer handler. The wishes stay blocked from new claims until every
// outstanding request is answered. A discovered building type refreshes every active generator's wishes from
// the server, once for the discoveries of one frame.
//
// The generator is found among the registered ones by its character; one that is not registered or
// has no view on the map is refused (NotAvailableWishers). Everything frame-driven runs on the
// platform's frame hooks; nothing sleeps. Main thread only.
class GeneratorQueue final : public IGeneratorQueue, public IGameService {
public:
    static constexpr double kFlyAnimationTime = 0.7;
    // From the start of the fly-in until the buildings can be touched.
    static constexpr double kLandingWait = 0.7;
    // The fly-in starts this high above the tapped point.
    static constexpr float kSpawnHeight = 10.0f;

    GeneratorQueue();
    ~GeneratorQueue() override;

    void Inject(ioc::Injector& in);

    bool Claim(ICityMap* map, int characterId, AnswerHandler onAnswer, ErrorHandler onError,
               engine::Vector3 spawnPosition) override;
    bool IsClaiming(int wishId) const override { return m_claimingWishers.contains(wishId); }
    void AddGenerator(IGenerator* generator) override;
    void RemoveGenerator(IGenerator* generator) override;

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Where the flying buildings start; the origin until a claim gives a point.
    engine::Vector3 SpawnPosition() const { return m_spawnPosition; }
    // Whether a placing run is under way.
    bool IsPlacing() const { return m_placing; }
    // Claim requests sent and not answered.
    int RequestCounter() const { return m_requestCounter; }
    // Whether a wish refresh is waiting for its frame.
    bool IsRefreshLocked() const { return m_updateWishesLock; }

    // Injected.
    ICityLifeEndpoints* jServerCommunicator = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IMapCharacterService* jMapCharacterService = nullptr;  // may be null: no map characters yet
    IMapObjectPlacementService* jPlacementService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IGameManager* jGameManager = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    tween::Tweener* jTweener = nullptr;
    SignalOnSeedCollected* jSignalOnSeedCollected = nullptr;
    SignalMapObjectTypeDiscovered* jSignalMapObjectTypeDiscovered = nullptr;

private:
    struct SpawnData {
        int CharacterId = 0;
        engine::Vector2Int SpawnPosition{0, 0};
        engine::Vector2Int SpawnDimensions{1, 1};
        ICityMap* Map = nullptr;
        WishData Wish;
    };

    // The cells the wished building covers (1 by 1 without a catalogue entry).
    engine::Vector2Int FootprintOf(const WishData& wish) const;
    struct Registered {
        IGenerator* generator = nullptr;
        std::weak_ptr<IMapObject> owner;
        bool tracked = false;  // held by `owner` too
    };

    // The registered generator of the character; null when none is.
    IGenerator* FindGenerator(int characterId);
    // Drops the generators whose map objects are gone.
    void ForgetGone();
    // Whether the generator is registered and its map object, if it has one, still exists.
    bool IsRegistered(const IGenerator* generator) const;
    // Places the front of the queue, then the next, until it is empty; then flies and sends.
    void PlaceNext();
    void OnPlaced(const SpawnData& spawn, const std::shared_ptr<IMapObject>& built);
    void FlyIn(const std::vector<std::shared_ptr<IMapBuilding>>& buildings);
    void Land(const std::vector<std::weak_ptr<IMapBuilding>>& buildings) const;
    void SendClaimedWishes();
    void OnClaimAnswered(int characterId, const std::vector<ClaimedWishData>& sent,
                         const CollectBuildingsResponse& answer);
    void OnTypeDiscovered();
    void RefreshWishes();

    std::vector<Registered> m_generators;
    std::set<int> m_claimingWishers;
    std::deque<SpawnData> m_spawnQueue;
    std::vector<ClaimedWishData> m_claimedWishDatas;
    std::map<int, AnswerHandler> m_callbacks;
    std::vector<std::shared_ptr<IMapBuilding>> m_runBuildings;
    bool m_placing = false;
    int m_requestCounter = 0;
    engine::Vector3 m_spawnPosition{0.0f, 0.0f, 0.0f};
    bool m_updateWishesLock = false;
    rx::SerialDisposable m_refreshStep;
    std::vector<std::shared_ptr<rx::SerialDisposable>> m_landings;
    signals::ScopedConnection m_discovered;
    // Answers and frames after Dispose (or the queue's end) are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
