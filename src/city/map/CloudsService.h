#pragma once

#include <map>
#include <memory>
#include <vector>

#include "city/map/CloudData.h"
#include "contracts/city/map/ICloudsService.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class GameObject;
}
namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class AddRewardItemSignal;
class CloudMediator;
class ICityMapEndpoints;
class IGameManager;
class IPlayerResources;
class IUnlockSectorService;
class LockedSector;
class LockedSectorView;
class SignalCloudRemoved;
class SignalOnInitHidingMapElement;
class SignalOnSubSectorsUpdated;

// The clouds over the city's locked sectors. It keeps the records the start-up loaded
// (GET "/v1/user/cloud", through SetClouds), makes one CloudMediator per valid cloud, decides
// which clouds lie next to revealed ground, keeps the veil candidates (locked sectors bordering a
// locked sector that no cloud covers), shows and hides the scene elements standing on covered
// sectors and opens a cloud: PUT "/v1/user/cloud/<id>", SignalCloudRemoved, its free sectors
// opened through the unlock-sector service and its reward granted.
//
// A record without sectors is logged and skipped; a sector id that is not on the map is logged
// and dropped from its record, and a record left without any is skipped.
//
// While loaded it decides the state of the locked sector views of the maps its clouds lie on: a
// sector under a cloud is Cloud, or Veil once the cloud lies next to revealed ground with every
// condition met; a sector no cloud covers (an opened cloud's included) is Available. The hidden
// buildings of a veiled sector then stand in the locked look (see UnlockSectorService). A game service of the
// fixed list. Main thread only.
class CloudsService : public ICloudsService, public IGameService {
public:
    CloudsService();
    ~CloudsService() override;

    void Inject(ioc::Injector& in);
    ioc::InjectionBinder* jInjectionBinder = nullptr;
    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    IGameManager* jGameManager = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalOnSubSectorsUpdated* jSignalOnSubSectorsUpdated = nullptr;
    SignalCloudRemoved* jSignalCloudRemoved = nullptr;
    SignalOnInitHidingMapElement* jSignalOnInitHidingMapElement = nullptr;
    // When bound: the unlock-sector service comes with the sector unlocking; without it an opened
    // cloud's sectors stay locked (logged).
    IUnlockSectorService* jUnlockSectorService = nullptr;

    // IGameService.
    void Init() override;
    void PostInit() override;
    void Dispose() override;

    void SetClouds(std::vector<CloudData> clouds) { m_cloudDatas = std::move(clouds); }
    const std::vector<CloudData>& CloudDatas() const { return m_cloudDatas; }
    // The mediator of the covering cloud with that id; null once it has been opened.
    virtual CloudMediator* GetCloud(int cloudId) const;
    // The population row of the cloud's label; null without the cloud or its label.
    engine::GameObject* GetLockedLabelPopulationRoot(int cloudId) const;
    void AddVailCandidate(const std::shared_ptr<LockedSector>& sector);
    void RemoveVailCandidate(int lockedSectorId) { m_veilCandidates.erase(lockedSectorId); }
    void UpdateRevealedGroups();
    // Shows or hides every registered element standing on a covered sector.
    void HidingMapElement(bool active);
    // The covering clouds' ids, in order.
    std::vector<int> CloudIds() const;
    // The state a locked sector view of a cloud's map is in (see the class comment).
    LockedSectorState SectorState(const LockedSectorView& view) const;

    // ICloudsService.
    bool IsInited() const override { return m_isInited; }
    bool HasCloud(int cloudId) const override { return GetCloud(cloudId) != nullptr; }
    bool IsNearRevealedArea(int cloudId) const override;
    bool ContainsLockedSector(Id<ILockedSector> sectorId, int& cloudId) const override;
    bool IsVailCandidate(int lockedSectorId) const override {
        return m_veilCandidates.contains(lockedSectorId);
    }
    void UpdateVeilCandidates(const ILockedSector& sector, BusinessSectorsTypes type) override;
    void AddToHidingMapElementList(fd::HidingMapElement& element) override;

private:
    bool IsDataValid(CloudData& data) const;
    void OnCloudUnlockedHandler(CloudMediator& mediator);
    void ShowElementsOn(const CloudData& data, bool active);
    // Gives the sector views of the clouds' maps this service's cover (none: the views' own).
    void CoverSectorViews(bool covered);

    std::vector<CloudData> m_cloudDatas;
    // The covering clouds in the order of their records.
    std::vector<std::pair<int, std::unique_ptr<CloudMediator>>> m_clouds;
    std::map<int, std::shared_ptr<LockedSector>> m_veilCandidates;
    std::vector<engine::ObjectRef<fd::HidingMapElement>> m_hidingMapElements;
    bool m_isInited = false;
    // The business sectors the clouds lie on, in the order of the records.
    std::vector<BusinessSectorsTypes> m_coveredTypes;
    signals::ScopedConnection m_subSectorsUpdated;
    // False once disposed: a map view that outlives the service no longer asks it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
