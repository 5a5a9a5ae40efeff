#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "contracts/city/map/IUnlockSectorService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BlockReason.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class TemplateAsset;
}
namespace ioc {
class Injector;
}
namespace rx {
class MainThreadDispatcher;
}

struct UnlockSectorResponse;
template <typename T>
class LocalAddressableCache;
class AddRewardItemSignal;
class CityMapServices;
class CurrentTutorialStepFinishSignal;
class IBlockService;
class IBuildingService;
class ICityMap;
class ICityMapEndpoints;
class ICitySectorService;
class IGameManager;
class IGeneralTutorial;
class IQueltAnalytics;
class IGridBlockerService;
class IHighlightedForBuildingService;
class IMapObjectsGenerator;
class IPlayerExperience;
class IPlayerResources;
class ISoundManager;
class ITrafficService;
class LockedSector;
class LockedSectorAddedSignal;
class LockedSectorView;
class MapObjectAddedSignal;
class OnUnlockedAllHutsSignal;
class SignalLockedSectorChangedState;
class SignalOnLockedSubSectorTap;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectLockedAreaIdChange;
class SignalOnSubSectorStartedUnlocking;
class SignalOnSubSectorUnlocked;
class SignalOnSubSectorUnlockedFinal;
class SignalOnSubSectorUnlockedVerified;
class SignalOnSubSectorsUpdated;
class SignalUpdateDataHappiness;

// Opens locked sectors (bought, free, a multi-level sector's levels, the free sectors of an opened
// cloud, a tutorial step's, the debug console's "open everything") and keeps the buildings hidden
// under them (see IUnlockSectorService).
//
// An unlock holds the sector's cells (UnlockingArea) from the request until the completion that
// follows the server's answer has put the answer's buildings on the map (one depth sort for all of
// them), granted their rewards, waited for the blocked cells and revealed the hidden buildings.
// During a general tutorial step the tutorial request goes first and the ordinary one after the
// next step finishes, once.
//
// A hidden building is built on the map in the locked look when its sector's view enters the veil;
// one whose sector opens before that (a sector no cloud covers never does) is built at the reveal,
// in its ordinary look. A building the server's answer placed is revealed as it stands and never
// built twice; nor is one of the answer that already stands in the locked look. Everything, the model
// creation included, runs on the main thread; each completion keeps its own list of the objects it spawned.
class UnlockSectorService final : public IUnlockSectorService, public IGameService {
public:
    UnlockSectorService();
    ~UnlockSectorService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    void UnlockAllSectors() override;
    void BuySector(const std::shared_ptr<CityLockedSector>& sector) override;
    void UnlockFreeSector(const std::shared_ptr<CityLockedSector>& sector) override;
    void DecreaseMultiSector(const std::shared_ptr<CityLockedSector>& sector) override;
    void AddToHutList(const std::shared_ptr<CityLockedSector>& sector) override;
    bool RemovedFromHutList(const std::shared_ptr<CityLockedSector>& sector) override;
    std::shared_ptr<CityLockedSector> GetLockedSectorById(int id) const override;
    int GetHutsAmount() const override { return static_cast<int>(m_hutLockedSectors.size()); }
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override;
    void RemoveLockedSectorFromMapTutorial(const std::shared_ptr<CityLockedSector>& sector) override;
    std::shared_ptr<CityLockedSector> GetLockedSectorByHiddenBuildingId(int typeId, int level) const override;
    MapObjectList GetHiddenBuildingByLockedSector(std::string_view lockedSectorId) const override;
    void UnHideBuilding(const std::shared_ptr<IMapBuilding>& record, BusinessSectorsTypes type) override;
    void OpenGroupOfFreeSectors(const std::vector<Id<ILockedSector>>& ids,
                                BusinessSectorsTypes type) override;
    void RemoveToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override;
    MapObjectList GetHiddenBuildingById(int typeId) const override;
    std::shared_ptr<assets::TemplateAsset> GetLockedSectorTemplate(
        const addressables::AssetReference& reference) override;

    // The completion of one sector's unlock with the server's answer (see the class comment);
    // `onDone` (may be empty) runs once the sector's cells are released.
    void AddMapObjectsAndUnlockSector(const std::vector<UnlockSectorResponse>& answer,
                                      const std::shared_ptr<CityLockedSector>& sector,
                                      std::function<void()> onDone = {});
    // Reveals the hidden buildings of the sectors (building first those that are not on the map),
    // then updates the traffic of the first sector's business sector.
    void UnlockHiddenBuilding(const std::vector<std::shared_ptr<CityLockedSector>>& sectors);
    // Builds the hidden buildings of a view's sector in the locked look once it shows the veil.
    void CreateBuildingOnVailAppear(LockedSectorView* view);

    const MapObjectList& HiddenBuildings() const { return m_hiddenBuildings; }
    // Completions under way (answered, cells not yet released).
    std::size_t RunningCompletions() const { return m_runningCompletions; }

    // How the service reaches the game's services (see CityMapServices): it is found by the sector
    // maps while they load, in contexts that bind few of the services an unlock needs, so it
    // finds those the first time it acts (members named fName); tests may set them directly.
    CityMapServices* jServices = nullptr;                                                 // not owned
    SignalLockedSectorChangedState* jSignalLockedSectorChangedState = nullptr;            // not owned
    SignalOnSubSectorUnlocked* jSignalOnSubSectorUnlocked = nullptr;                      // not owned
    SignalOnSubSectorUnlockedVerified* jSignalOnSubSectorUnlockedVerified = nullptr;      // not owned
    SignalOnSubSectorUnlockedFinal* jSignalOnSubSectorUnlockedFinal = nullptr;            // not owned
    SignalOnSubSectorStartedUnlocking* jSignalOnSubSectorStartedUnlocking = nullptr;      // not owned
    SignalOnSubSectorsUpdated* jSignalOnSubSectorsUpdated = nullptr;                      // not owned
    OnUnlockedAllHutsSignal* jOnUnlockedAllHutsSignal = nullptr;                          // not owned
    SignalOnMapObjectLockedAreaIdChange* jSignalOnMapObjectLockedAreaIdChange = nullptr;  // not owned
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;            // not owned
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    // The locked sectors the maps put up: the huts among them join the hut list.
    LockedSectorAddedSignal* jLockedSectorAddedSignal = nullptr;  // not owned
    // Found on first use (those the game does not bind stay null: the sound, the tutorial and its
    // step signal, the sector tap signal and the traffic are the units' above the map).
    mutable IGameManager* fGameManager = nullptr;
    mutable ICityMapEndpoints* fCityMapEndpoints = nullptr;
    mutable ICitySectorService* fCitySectorService = nullptr;
    mutable IGridBlockerService* fGridBlockerService = nullptr;
    mutable IHighlightedForBuildingService* fHighlightedForBuildingService = nullptr;
    mutable IPlayerResources* fPlayerResources = nullptr;
    mutable IPlayerExperience* fPlayerExperience = nullptr;
    mutable IMapObjectsGenerator* fMapObjectsGenerator = nullptr;
    mutable IBuildingService* fBuildingService = nullptr;
    mutable IBlockService* fBlockService = nullptr;
    mutable ISoundManager* fSoundManager = nullptr;
    mutable IGeneralTutorial* fGeneralTutorial = nullptr;
    mutable CurrentTutorialStepFinishSignal* fCurrentTutorialStepFinishSignal = nullptr;
    mutable SignalOnLockedSubSectorTap* fSignalOnLockedSubSectorTap = nullptr;
    // The flying icons of a sector's rewards; none fly without it.
    mutable AddRewardItemSignal* fAddRewardItemSignal = nullptr;
    mutable ITrafficService* fTrafficService = nullptr;
    mutable SignalUpdateDataHappiness* fSignalUpdateDataHappiness = nullptr;
    // The opened sectors are reported to it; none without it.
    mutable IQueltAnalytics* fQueltAnalytics = nullptr;
    // Where the completion yields to the main loop (its next drain).
    mutable rx::MainThreadDispatcher* fDispatcher = nullptr;
    // Where the locked sectors' templates load from; none load without it.
    mutable addressables::IAddressables* fAddressables = nullptr;

private:
    struct Completion;

    // Fills the services still null from the finder. Main thread only.
    void ResolveServices() const;

    bool IsTutorialActive() const;
    // Runs `send` now, or at the next finished tutorial step while a general tutorial step is
    // active (each deferral once).
    void SendAfterTutorialStep(std::function<void()> send);
    void UnlockSector(const std::shared_ptr<CityLockedSector>& sector);
    void SendUnlock(const std::shared_ptr<CityLockedSector>& sector);
    void OnSubSectorUnlocked(const std::shared_ptr<CityLockedSector>& sector,
                             const std::vector<UnlockSectorResponse>& answer);
    void LockPositions(const CityLockedSector& sector, BlockReason reason, bool locked) const;
    void RemoveLockedSectorFromMap(const CityLockedSector& sector);
    void RemoveLockedSectorFromMapPostActions(const CityLockedSector& sector) const;
    void RemoveCellsFromView(const CityLockedSector& sector) const;
    void UpdateLockedMapOf(BusinessSectorsTypes type) const;
    void AddLockedSectorRewardsIfAny(const std::shared_ptr<CityLockedSector>& sector) const;
    void PlayUnlockSound() const;
    void SortDepthOf(BusinessSectorsTypes type) const;

    // The completion's steps, each continuing the next on the main thread.
    void CreateModels(const std::shared_ptr<Completion>& completion);
    void RewardNextModel(const std::shared_ptr<Completion>& completion);
    void FinishCompletion(const std::shared_ptr<Completion>& completion);
    void Yield(std::function<void()> then);

    // Builds the record's building on its map; in the locked look when `lockedLook`.
    std::shared_ptr<IMapObject> SpawnBuilding(const std::shared_ptr<IMapObject>& record, bool lockedLook);
    void SetLockedLook(const std::shared_ptr<IMapObject>& live, bool on) const;
    void Reveal(const std::shared_ptr<IMapObject>& record);
    std::shared_ptr<IMapObject> LiveObjectOf(const IMapObject& record) const;

    std::set<std::shared_ptr<CityLockedSector>> m_hutLockedSectors;
    // The locked sectors' scene templates, by asset reference; released in Dispose.
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_addressableLockedSectorCache;
    MapObjectList m_hiddenBuildings;
    std::size_t m_runningCompletions = 0;
    signals::ScopedConnection m_changedState;
    signals::ScopedConnection m_sectorAdded;
    signals::ConnectionGroup m_afterStep;
    // False once disposed: answers and deferred steps still on their way belong to the old game.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
