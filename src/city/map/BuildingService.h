#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contracts/city/map/IBuildingService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

struct ConditionStatus;
struct SwapGameBuildingsData;
struct SwappedPlayerBuildingsData;
enum class SwapRuleType : std::int32_t;

namespace ioc {
class Injector;
}

class BuildingConstructor;
class ConditionTriggeredSignal;
class CurrentTutorialStepFinishSignal;
class IConditionTrigger;
class CityMapServices;
class IProductsData;
class IQueltAnalytics;
class ITriggersService;
class IUnlockSectorService;
class SignalSwapBuilding;
class SignalSwappedBuildingData;
class IBaseConstructor;
class IBuildingEndpoints;
class ICityMapEndpoints;
class IBuildingShopService;
class IBuildingsUnlockService;
class IEditModeService;
class IGeneralTutorial;
class IMapObjectsData;
class IMapObjectsGenerator;
class ISwapData;
class IUserCity;
class MapObjectAddedSignal;
class OnUpdateBuildingShopDataSignal;
class SignalChangeBuildingMapId;
class SignalOnBuildStared;
class SignalOnBuildStartedVerified;
class SignalOnMapObjectBuildFinished;

// See IBuildingService. A placed building gets its instance index, its construction timer and a
// temporary map id, and the server's answer commits the server's id; an answer that arrives for a
// building removed meanwhile is logged and changes nothing. Runs of roads and adornments are
// finished at once and sent as one request (to the layout in edit mode).
//
// Swaps: the swaps already done come from the server at start; the balance's swaps not yet done
// wait in a list, each condition of one a trigger of its own, made once both Init has run and the
// server's list has come. The first condition met performs the swap: the source type's placed
// buildings are removed or replaced, its buildings hidden in locked sectors follow the reward rule,
// the server is told which hidden ones were released, and its products leave the warehouse.
//
// Unlock conditions: at Init the server's states of the mergeable levels' conditions are read; a
// level whose conditions are not all achieved gets a trigger per condition and becomes
// discoverable when the last condition of its group is met, the others at once. Main thread only.
class BuildingService final : public IBuildingService, public IGameService {
public:
    BuildingService();
    ~BuildingService() override;
    void Inject(ioc::Injector& in);

    // Listens to the fired triggers, makes the swap triggers (once the server's swaps have come)
    // and asks the server for the states of the unlock conditions.
    void Init() override;
    // Activates the swap triggers.
    void PostInit() override;
    void Dispose() override;

    bool IsRemovedSwapBuildingProduct(int productId) const override;
    int GetSwapRuleByWorthId(int buildingId) const override;
    bool IsSwapMapBuilding(int buildingId) const override;
    bool IsSwapReward(WorthData& worthData) override;
    void InitSwapBuildingsData(std::function<void()> onComplete) override;
    // The swaps done, by source building type: those the server listed at start and those done since.
    const std::map<int, SwappedPlayerBuildingsData>& SwappedBuildingsData() const;
    // The balance's swaps not done yet.
    const std::vector<SwapGameBuildingsData>& SwapBuildingsData() const;

    BuildingsShopItemData GetBuildingShopItemData(const std::shared_ptr<IMapObject>& mapObject) override;
    void SyncBuilding(IMapBuilding& building, SyncCallback callback) override;
    void SyncBuilding(IMapBuilding& mapBuilding, const IMapObject& mapObject) override;
    void SyncBuildings(const SpawnedBuildings& spawnedBuildings,
                       const std::vector<MapObjectData>& serverMapObjects) override;
    void FinalizeMapObjectConstruction(IMapBuilding& mapObject, SyncCallback successCallback) override;
    void ConstructMapObject(const std::shared_ptr<IMapObject>& mapObject,
                            std::function<void(int mapId)> successCallback) override;
    void ConstructRoad(int sectorId, int type, const std::vector<std::shared_ptr<IMapObject>>& roads,
                       const std::vector<int>& oldMapIds, RoadCallback onSuccess) override;
    void ConstructMapObjectLocal(ICityMap& map, std::shared_ptr<IMapObject> mapObject,
                                 std::optional<engine::Vector2Int> cell,
                                 ConstructedCallback callback) override;
    void RemoveMapObject(const std::shared_ptr<IMapObject>& objectToRemove) override;
    int GetBuildingConstructionTime(Id_IMapObject mapId) override;
    std::optional<int> GetBuildingConstructionTime(int buildingId, int buildingLevel,
                                                   int instanceIndex) override;
    int GetBuildingConstructionReward(const MapObjectId& buildingId) override;
    void DebugRemoveBuilding(const std::shared_ptr<IMapObject>& building,
                             std::function<void()> callback) override;

    // The instance index a new building of the type gets: 2^(level - 1) summed over the objects of
    // the type on the city's sector maps (`except` left out), plus 1.
    int GetInstanceIdByObjectTypeId(int typeId, const IMapObject* except = nullptr) const;

    IBaseConstructor* jBaseConstructor = nullptr;                           // not owned
    IBuildingEndpoints* jBuildingEndpoints = nullptr;                       // not owned
    ICityMapEndpoints* jCityMapEndpoints = nullptr;                         // not owned
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;             // not owned
    IUserCity* jUserCity = nullptr;                                         // not owned
    IMapObjectsData* jMapObjectsData = nullptr;                             // not owned
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;                   // not owned
    ISwapData* jSwapData = nullptr;                                         // not owned
    IGeneralTutorial* jGeneralTutorial = nullptr;                           // not owned
    IBuildingShopService* jBuildingShopService = nullptr;                   // not owned
    IEditModeService* jEditModeService = nullptr;                           // not owned
    SignalOnBuildStared* jSignalOnBuildStared = nullptr;                    // not owned
    SignalOnBuildStartedVerified* jSignalOnBuildStartedVerified = nullptr;  // not owned
    // Told a building's temporary id and the server's id it committed to.
    SignalChangeBuildingMapId* jSignalChangeBuildingMapId = nullptr;              // not owned
    OnUpdateBuildingShopDataSignal* jOnUpdateBuildingShopDataSignal = nullptr;    // not owned
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;                        // not owned
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;    // not owned
    CurrentTutorialStepFinishSignal* jCurrentTutorialStepFinishSignal = nullptr;  // not owned
    // Finds the cell of a building constructed locally without one.
    BuildingConstructor* jBuildingConstructor = nullptr;            // not owned
    ITriggersService* jTriggersService = nullptr;                   // not owned
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;  // not owned
    IUnlockSectorService* jUnlockSectorService = nullptr;           // not owned
    IProductsData* jProductsData = nullptr;                         // not owned
    // Finds the player's profile, whose warehouse a swap empties of the source's products.
    CityMapServices* jCityMapServices = nullptr;                      // not owned
    IQueltAnalytics* jQueltAnalytics = nullptr;                       // not owned
    SignalSwapBuilding* jSignalSwapBuilding = nullptr;                // not owned
    SignalSwappedBuildingData* jSignalSwappedBuildingData = nullptr;  // not owned

    // The states of the unlock conditions keyed "<building id>_<level>" by the first state of each
    // list of the server's answer (a list without states gives no key; the first list of a key is
    // kept).
    using ConditionStatuses = std::map<std::string, std::vector<ConditionStatus>>;
    static ConditionStatuses TransformKeyDictionary(
        const std::map<int, std::vector<ConditionStatus>>& answer);

private:
    struct Swaps;

    void OnSwappedBuildings(std::vector<SwappedPlayerBuildingsData> swapped);
    // Makes and activates a trigger for each condition of each swap still waiting; runs once, when
    // both Init has run and the server's swaps have come.
    void CreatSwapTrigger();
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void OnSwapTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void SwapBuildingAndCleanupProducts(const SwapGameBuildingsData& swap);
    // The hidden buildings of type `id` (those in `ignored` left out) replaced by `newId` or dropped.
    void OnSwapLockedSectorHiddenBuilding(int id, int newId, SwapRuleType type, const std::set<int>& ignored);
    // The catalogue entry of `buildingId` at `level`, or its last level when it has none there.
    std::shared_ptr<IMapBuilding> SwapPrototype(int buildingId, int level) const;
    // A new model of the prototype's type and level with the prototype's data; null, logged, when
    // the generator has none.
    std::shared_ptr<IMapBuilding> SwapModel(IMapBuilding& prototype, int sectorId) const;

    void RefreshBuildingsConditionStatus();
    void CreateTriggerBuildings(const ConditionStatuses& statuses);
    void OnUnlockTriggered(const std::shared_ptr<IConditionTrigger>& trigger);

    // A restore sent during a tutorial step whose ordinary restore is still to go.
    struct PendingRestore {
        std::weak_ptr<IMapObject> building;
        int sectorId = 0;
        engine::Vector2Int cell;
        bool stepFinished = false;
    };

    int ConstructionTimeOf(const IMapObject& building, int instanceIndex) const;
    std::shared_ptr<IMapBuilding> Prototype(int buildingId, int level) const;
    std::shared_ptr<ICityMap> MapOf(const IMapObject& mapObject) const;
    int CountInCity(int typeId) const;
    std::shared_ptr<IMapObject> FindByMapId(Id_IMapObject mapId) const;
    void Restore(const std::shared_ptr<IMapObject>& building, int sectorId, engine::Vector2Int cell,
                 int rememberedMapId, std::function<void(int)> successCallback);
    void OnCompleteRestored(const std::weak_ptr<IMapObject>& building, int mapId,
                            const std::function<void(int)>& successCallback);
    void OnCompleteBase(const std::weak_ptr<IMapObject>& building, int mapId,
                        const std::function<void(int)>& successCallback) const;
    void OnTutorialStepFinished();
    void SendPendingRestores();
    // Runs `send` at the next finished tutorial step.
    void AfterTutorialStep(std::function<void()> send);
    // Stops waiting for the verification of `building` once it is dispatched.
    void OnBuildStartedVerified(const std::shared_ptr<IMapObject>& building);

    std::vector<PendingRestore> m_pendingRestores;
    signals::ScopedConnection m_stepFinishedConnection;
    std::vector<std::function<void()>> m_afterStep;
    signals::ScopedConnection m_afterStepConnection;
    // Finished buildings that wait for their construction to be verified.
    std::vector<std::weak_ptr<IMapObject>> m_awaitingVerification;
    signals::ScopedConnection m_verifiedConnection;
    std::unique_ptr<Swaps> m_swaps;
    signals::ScopedConnection m_triggeredConnection;
    // The triggers this service made (the triggers service files them too).
    std::vector<std::shared_ptr<IConditionTrigger>> m_swapTriggers;
    std::vector<std::shared_ptr<IConditionTrigger>> m_unlockTriggers;
    bool m_initRan = false;
    bool m_swapsAnswered = false;
    bool m_swapTriggersMade = false;
    // Answers that come after the service is gone do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
