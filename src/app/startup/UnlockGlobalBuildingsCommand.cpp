#include "app/startup/UnlockGlobalBuildingsCommand.h"

#include <algorithm>
#include <vector>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace {

// The same configured condition: a trigger carries a copy of the catalogue's condition.
bool SameCondition(const ConditionData& a, const ConditionData& b) {
    return a.ConditionId == b.ConditionId && a.ConditionType == b.ConditionType &&
           std::equal(a.ServerParams.begin(), a.ServerParams.end(), b.ServerParams.begin(),
                      b.ServerParams.end(),
                      [](const SerializebleKeyValuePair& x, const SerializebleKeyValuePair& y) {
                          return x.KeyName == y.KeyName && x.KeyValue == y.KeyValue;
                      });
}

void SetAvailable(IMapObject& building, bool available) {
    if (auto* unlockable = engine::CachedDynamicCast<IUnlockableByCondition>(&building)) {
        unlockable->IsAvailable().SetValue(available);
    }
}

}  // namespace

void UnlockGlobalBuildingsCommand::Inject(ioc::Injector& in) {
    in(jGameManager)(jMapObjectsData)(jConditionTriggeredSignal)(jTriggersService);
}

void UnlockGlobalBuildingsCommand::Execute() {
    AGameCommand::Execute();
    StartCheckingUnlockConditions();
    // Not retained: the chain goes on, and the listener keeps this command for the context's life.
    const auto self = std::static_pointer_cast<UnlockGlobalBuildingsCommand>(KeepAlive());
    m_triggeredConnection = jConditionTriggeredSignal->AddListener(
        [self](const std::shared_ptr<IConditionTrigger>& trigger) { self->OnConditionTriggered(trigger); });
    jTriggersService->ActivateHintTriggers(ConditionSource::GlobalBuildings);
}

void UnlockGlobalBuildingsCommand::StartCheckingUnlockConditions() {
    const GlobalCityMapView* view = jGameManager->GlobalCityMapView();
    if (view == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "[GlobalBuildings] No global map view: no global building waits for its conditions.");
    } else {
        // A copy: the views' list may change while the buildings are handled.
        const std::vector<engine::ObjectRef<MapObjectView>> views = view->Objects();
        for (const engine::ObjectRef<MapObjectView>& buildingView : views) {
            if (!buildingView) {
                continue;
            }
            const std::shared_ptr<IMapObject> building = buildingView->MapObjectModel();
            if (engine::CachedDynamicCast<IUnlockableByCondition>(building.get()) != nullptr) {
                StartListening(building);
            }
        }
    }
    // A global building placed in the Town (the castle's sector) waits for its conditions too;
    // without this it would stay closed for good.
    if (ICityMap* town = jGameManager->GetMap(BusinessSectorsTypes::Town)) {
        // A copy: listening may change the map's list.
        const ICityMap::MapObjects objects = town->GetMapObjects();
        for (const std::shared_ptr<IMapObject>& building : objects) {
            if (engine::CachedDynamicCast<IUnlockableByCondition>(building.get()) != nullptr) {
                StartListening(building);
            }
        }
    }
}

void UnlockGlobalBuildingsCommand::StartListening(const std::shared_ptr<IMapObject>& building) {
    const MapObjectId key = building->Id();
    m_idToBuildings[key] = building;
    SetAvailable(*building, false);

    const std::shared_ptr<IMapObject> entry = jMapObjectsData->GetByBuildingIdAndLevel(key.Id, key.Level);
    if (entry == nullptr) {
        // Without its catalogue entry nothing says how the building opens: it stays closed.
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "WRONG CONFIG! No catalogue entry for the global building " + key.ToString());
        return;
    }
    std::vector<ConditionGroup>& groups = entry->ConditionGroup();
    if (groups.empty()) {
        ExecuteAfterConditionsFulfilled(building);
        return;
    }
    for (ConditionGroup& group : groups) {
        for (ConditionData& condition : group.ConditionData) {
            // Written first: the trigger keeps a copy of the data as it is when it is made.
            condition.CacheSourceMapObjectId = key;
            condition.CacheGroupId = group.Id;
            if (jTriggersService->CreateConditionTrigger(condition, ConditionSource::GlobalBuildings) ==
                nullptr) {
                engine::Log::Error(kInvalidConditionMessage);
                return;
            }
        }
    }
}

void UnlockGlobalBuildingsCommand::ExecuteAfterConditionsFulfilled(
    const std::shared_ptr<IMapObject>& building) {
    SetAvailable(*building, true);
}

void UnlockGlobalBuildingsCommand::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::GlobalBuildings) {
        return;
    }
    trigger->Deactivate();
    const ConditionData& met = trigger->ConditionData();

    const auto found = m_idToBuildings.find(met.CacheSourceMapObjectId);
    const std::shared_ptr<IMapObject> building =
        found != m_idToBuildings.end() ? found->second.lock() : nullptr;
    if (building == nullptr) {
        return;
    }
    const MapObjectId key = building->Id();
    const std::shared_ptr<IMapObject> entry = jMapObjectsData->GetByBuildingIdAndLevel(key.Id, key.Level);
    if (entry == nullptr || entry->ConditionGroup().empty()) {
        return;
    }
    std::vector<ConditionGroup>& groups = entry->ConditionGroup();
    const auto group = std::find_if(groups.begin(), groups.end(), [&met](const ConditionGroup& each) {
        return each.Id == met.CacheGroupId;
    });
    if (group == groups.end()) {
        return;
    }
    std::vector<ConditionData>& open = group->ConditionData;
    const auto condition = std::find_if(
        open.begin(), open.end(), [&met](const ConditionData& each) { return SameCondition(each, met); });
    if (condition == open.end()) {
        // Already met and taken off the list: a repeated report must not open the building while
        // the group's other conditions are still open.
        return;
    }
    if (open.size() > 1) {
        open.erase(condition);
        return;
    }
    ExecuteAfterConditionsFulfilled(building);
}

}  // namespace fd
