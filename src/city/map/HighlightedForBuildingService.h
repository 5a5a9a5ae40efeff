#pragma once

#include <map>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGeneralTutorial;
class IHighlightController;
class IProductsData;
class SignalHighlightDebrisForQuest;
class SignalHighlightDebrisNeededForLockedSector;
class SignalUpdateLockedSectorHighlight;

// See IHighlightedForBuildingService. The glow is switched through the map's highlight controller;
// without one, the answers stay the same and nothing glows. The two "disable" switches live in the
// general tutorial; without a tutorial the service keeps them itself (both start false). Main
// thread only.
class HighlightedForBuildingService final : public IHighlightedForBuildingService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    void ChangeListNeedForQuestHighlightedDebris(int id, int level, bool actived) override;
    void UpdateBuildingForProductSector(int id, int sectorId, bool canBeAdd) override;
    void RemovedBuildingForProductSector(int idSector) override;
    bool NeedHighlightBuilding(int id, int level) const override;
    bool HighlightDebrisNeededForLockedSector(MapObjectView& view, bool activated) override;
    void QuestHighlightDebris(MapObjectView& view, bool activated) override;
    bool QuestHighlightDebrisFindListAfterInitializeView(MapObjectView& view, bool activated) override;
    void NeedDisableHighlightSector(bool needDisable) override;
    void NeedDisableHighlightProductForSector(bool needDisable) override;

    const std::map<int, int>& NeedForQuestHighlightedDebris() const {
        return m_needForQuestHighlightedDebris;
    }
    const std::map<int, std::vector<BuildingForProductData>>& BuildingForProductSector() const {
        return m_buildingForProductSector;
    }

    SignalHighlightDebrisForQuest* jSignalHighlightDebrisForQuest = nullptr;  // not owned
    SignalHighlightDebrisNeededForLockedSector* jSignalHighlightDebrisNeededForLockedSector =
        nullptr;                                                                      // not owned
    IProductsData* jProductsData = nullptr;                                           // not owned
    IGeneralTutorial* jGeneralTutorial = nullptr;                                     // not owned
    SignalUpdateLockedSectorHighlight* jSignalUpdateLockedSectorHighlight = nullptr;  // not owned
    IHighlightController* jHighlightController = nullptr;                             // not owned

private:
    bool DisableHighlightSector() const;
    bool DisableHighlightProductForSector() const;

    std::map<int, int> m_needForQuestHighlightedDebris;
    std::map<int, std::vector<BuildingForProductData>> m_buildingForProductSector;
    // The switches while no tutorial is bound.
    bool m_disableHighlightSector = false;
    bool m_disableHighlightProductForSector = false;
};

}  // namespace fd
