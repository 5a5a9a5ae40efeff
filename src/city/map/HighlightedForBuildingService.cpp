/*
 * Keeps two lists that decide which map objects glow: one level per object type for quests, and
 * building records per sector for locked-sector prices. Changes to the quest list are signalled at
 * once, while changes to the sector lists are silent and show when a view is next checked. View
 * methods look up the view's model by type and level, then pass the result to the highlight
 * controller. Two switches can turn highlighting off, and each signals only when its value really
 * changes.
 */
#include "city/map/HighlightedForBuildingService.h"

#include <algorithm>
#include <memory>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IHighlightController.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

bool SameRecord(const BuildingForProductData& a, const BuildingForProductData& b) {
    return a.BuildingId == b.BuildingId && a.Level == b.Level;
}

}  // namespace

// The four on the first line are used without a null check and must be bound; the two optional
// ones are tested at each use.
void HighlightedForBuildingService::Inject(ioc::Injector& in) {
    in(jSignalHighlightDebrisForQuest)(jSignalHighlightDebrisNeededForLockedSector)(jProductsData)(jSignalUpdateLockedSectorHighlight)
        .IfBound(jGeneralTutorial)
        .IfBound(jHighlightController);
}

void HighlightedForBuildingService::ChangeListNeedForQuestHighlightedDebris(int id, int level, bool actived) {
    if (actived) {
        // Keeps the level already stored when the id is listed: after (7, 1), a call with (7, 2)
        // leaves 1, though the signal below carries 2.
        m_needForQuestHighlightedDebris.try_emplace(id, level);
    } else {
        m_needForQuestHighlightedDebris.erase(id);
    }
    jSignalHighlightDebrisForQuest->Dispatch(id, level, actived);
}

// Adds or removes the building record of product `id` in one sector's list. A product that is
// unknown or has no building data changes nothing, in either direction.
void HighlightedForBuildingService::UpdateBuildingForProductSector(int id, int sectorId, bool canBeAdd) {
    const std::shared_ptr<Product> product = jProductsData->GetProduct(id);
    if (product == nullptr || !product->BuildingData.has_value()) {
        return;
    }
    const BuildingForProductData record = *product->BuildingData;
    const auto matches = [&record](const BuildingForProductData& listed) {
        return SameRecord(listed, record);
    };
    if (canBeAdd) {
        std::vector<BuildingForProductData>& list = m_buildingForProductSector[sectorId];
        // Several products can share one building and level; it is listed once, so a single
        // removal clears it.
        if (std::none_of(list.begin(), list.end(), matches)) {
            list.push_back(record);
        }
        return;
    }
    const auto found = m_buildingForProductSector.find(sectorId);
    if (found == m_buildingForProductSector.end()) {
        return;
    }
    std::erase_if(found->second, matches);
    // Drops the emptied sector, so that an empty map means no sector needs anything, which
    // NeedHighlightBuilding tests first.
    if (found->second.empty()) {
        m_buildingForProductSector.erase(found);
    }
}

void HighlightedForBuildingService::RemovedBuildingForProductSector(int idSector) {
    m_buildingForProductSector.erase(idSector);
}

bool HighlightedForBuildingService::NeedHighlightBuilding(int id, int level) const {
    if (DisableHighlightProductForSector() || m_buildingForProductSector.empty()) {
        return false;
    }
    const BuildingForProductData wanted{id, level};
    return std::any_of(
        m_buildingForProductSector.begin(), m_buildingForProductSector.end(), [&wanted](const auto& entry) {
            return std::any_of(
                entry.second.begin(), entry.second.end(),
                [&wanted](const BuildingForProductData& listed) { return SameRecord(listed, wanted); });
        });
}

// `activated` is the view's present glow, so the controller is called only on a difference; the
// caller gets the new state back. With true passed and no match left, the glow goes off and false
// returns. A view without a model counts as not needed.
bool HighlightedForBuildingService::HighlightDebrisNeededForLockedSector(MapObjectView& view,
                                                                         bool activated) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    const bool need =
        model != nullptr && NeedHighlightBuilding(model->ObjectTypeID().Value(), model->Level());
    if (need != activated && jHighlightController != nullptr) {
        jHighlightController->ChangeHighlightForProduct(view, need);
    }
    return need;
}

void HighlightedForBuildingService::QuestHighlightDebris(MapObjectView& view, bool activated) {
    if (jHighlightController != nullptr) {
        jHighlightController->ChangeHighlightForQuest(view, activated);
    }
}

bool HighlightedForBuildingService::QuestHighlightDebrisFindListAfterInitializeView(MapObjectView& view,
                                                                                    bool activated) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return false;
    }
    const auto found = m_needForQuestHighlightedDebris.find(model->ObjectTypeID().Value());
    // The level must match exactly: with type 7 listed at level 1, a level 2 object is left alone.
    if (found == m_needForQuestHighlightedDebris.end() || found->second != model->Level()) {
        return false;
    }
    QuestHighlightDebris(view, activated);
    // True means the object is listed, even if `activated` is false or no controller is bound.
    return true;
}

void HighlightedForBuildingService::NeedDisableHighlightSector(bool needDisable) {
    if (needDisable == DisableHighlightSector()) {
        return;
    }
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->NeedDisableHighlightSector(needDisable);
    } else {
        m_disableHighlightSector = needDisable;
    }
    // Sent after the switch is stored, so listeners that read it back see the new value.
    jSignalUpdateLockedSectorHighlight->Dispatch();
}

void HighlightedForBuildingService::NeedDisableHighlightProductForSector(bool needDisable) {
    if (needDisable == DisableHighlightProductForSector()) {
        return;
    }
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->NeedDisableHighlightProductForSector(needDisable);
    } else {
        m_disableHighlightProductForSector = needDisable;
    }
    // NeedHighlightBuilding reads this switch, so views checked again on this signal get the new
    // answer; the sector lists stay intact for when it is switched back.
    jSignalHighlightDebrisNeededForLockedSector->Dispatch();
}

bool HighlightedForBuildingService::DisableHighlightSector() const {
    return jGeneralTutorial != nullptr ? jGeneralTutorial->NeedDisableHighlightSector()
                                       : m_disableHighlightSector;
}

bool HighlightedForBuildingService::DisableHighlightProductForSector() const {
    return jGeneralTutorial != nullptr ? jGeneralTutorial->NeedDisableHighlightProductForSector()
                                       : m_disableHighlightProductForSector;
}

}  // namespace fd
