/*
 * Carries a broken building from its deliveries to its repair. SetData brings in the requirement
 * list, and AddRequiredMapObject closes one requirement per delivery, then starts the timer or
 * asks for the repair bubble. Unlock confirms the timer, has the level raised, clears the lock and
 * sets the repaired flag before DispatchRepaired lets the derived kind announce it. The lock is
 * what lasts from one placement to the next: OnInitOnMap works the repaired flag out from it.
 */
#include "city/mapobjects/consumers/RepairableBuilding.h"

#include <string>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/FrameScheduler.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

RepairableBuilding::RepairableBuilding() : RepairableBuilding(true) {}

RepairableBuilding::RepairableBuilding(bool emptyIsFulfilled) : RepairConsumer(emptyIsFulfilled) {}

RepairableBuilding::~RepairableBuilding() = default;

// --- Placing and copying ---------------------------------------------------------------------------

void RepairableBuilding::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    // Read after the base step, so the lock as that step leaves it decides. The call is virtual:
    // the seaport also dispatches its signal when it is placed unlocked.
    SetRepairedOnInit(!IsLocked());
}

void RepairableBuilding::UpgradeMapObject() {
    Level(Level() + 1);
    FinishBuilding();
}

void RepairableBuilding::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* repairable = dynamic_cast<RepairableBuilding*>(&target)) {
        repairable->m_isAvailable.SetValue(m_isAvailable.Value());
    }
}

void RepairableBuilding::CopyRequirementsTo(RepairableBuilding& target) const {
    target.RequirementRecords() = requirements::Copy(RequirementRecords());
}

void RepairableBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    // A record of another kind leaves the present list alone; the base step runs either way.
    if (const auto* record = dynamic_cast<const RepairableBuilding*>(&building)) {
        RequirementRecords() = requirements::Copy(record->RequirementRecords());
    }
    MapBuilding::SetData(building, sectorId);
}

// --- Requirements ----------------------------------------------------------------------------------

void RepairableBuilding::AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add map object. Invalid object");
        return;
    }
    IMapObjectRequirement* requirement = FirstOpenRequirementFor(*mapObject);
    if (requirement == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Object not part of the requirements");
        return;
    }
    // Marked before IsFulfilled is asked below, so that the last delivery counts itself.
    requirement->Status(1);
    // Nothing waits for the answer.
    ReportDelivery(*mapObject, {});
    if (IsFulfilled() && !IsNeedWorkers()) {
        StartTimer();
        return;
    }
    // Reached while requirements are still open, and also when all are in but a worker is needed
    // first.
    ShowRepairBubbleNextFrame();
}

void RepairableBuilding::ShowRepairBubbleNextFrame() {
    auto* hooks = Service<engine::IFrameHooks>();
    auto* signal = Service<ShowRepairSeaportPanelSignal>();
    if (hooks == nullptr || signal == nullptr) {
        return;
    }
    // The wait holds the building weakly, so it does not keep it alive until the next frame; if
    // the building is gone by then, nothing is dispatched.
    const std::weak_ptr<IMapObject> weak = weak_from_this();
    // A new wait takes the place of a pending one, so several deliveries within one frame open the
    // bubble once.
    m_bubbleWait.Set(rx::NextFrame(*hooks).Subscribe([this, weak, signal](rx::Unit) {
        const std::shared_ptr<IMapObject> self = weak.lock();
        auto* game = Service<IGameManager>();
        if (self == nullptr || game == nullptr) {
            return;
        }
        if (MapObjectView* view = game->GetMapObjectView(self)) {
            signal->Dispatch(view);
        }
    }));
}

// --- The repair ----------------------------------------------------------------------------------

void RepairableBuilding::Unlock() {
    if (auto* timers = Service<ITimerService>()) {
        timers->ConfirmTimer(TimerType::UpgradeTimer, MapID().Value());
    }
    // The building is raised where it stands: on the global map, else on its sector's map.
    auto* game = Service<IGameManager>();
    IGlobalCityMap* global = game != nullptr ? game->GlobalCityMap() : nullptr;
    // A match by id is not enough, the object found must be this very one. With another object or
    // none under the id, the sector branch raises the building itself.
    if (global != nullptr && global->FindMapObject(MapID()).get() == this) {
        global->UpgradeObject(MapID());
    } else {
        // The level rises even without a game manager or a sector map; those are needed only to
        // refresh the view.
        UpgradeMapObject();
        if (ICityMap* map = game != nullptr
                                ? game->GetMap(static_cast<BusinessSectorsTypes>(SectorId().Value()))
                                : nullptr) {
            map->UpgradeMapObjectView(MapID(), false);
        }
    }
    // A lock left on would make the next OnInitOnMap take the building for a broken one again.
    IsLocked(false);
    FreeRepair(false);
    // The field is written directly, not through IsRepaired(true): the seaport's override would
    // dispatch its signal there, and DispatchRepaired would dispatch it a second time.
    m_isRepaired = true;
    DispatchRepaired();
}

void RepairableBuilding::DispatchRepairAction() {
    if (auto* action = Service<SignalOnRepairBuildingAction>()) {
        action->Dispatch(std::dynamic_pointer_cast<IMapBuilding>(Self()));
    }
    if (auto* repaired = Service<SignalOnBuildingRepaired>()) {
        repaired->Dispatch(ObjectTypeID(), MapID());
    }
}

}  // namespace fd
