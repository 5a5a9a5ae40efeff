/*
 * Adds the seaport's signal to the shared repair steps: a true repaired flag announces itself,
 * whether it comes from placing, copying or a direct call, and a finished repair announces it
 * through DispatchRepaired.
 */
#include "city/mapobjects/consumers/SeaportBuilding.h"

#include "contracts/city/mapobjects/BuildingSignals.h"

namespace fd {

SeaportBuilding::SeaportBuilding() : RepairableBuilding(false) {}

SeaportBuilding::~SeaportBuilding() = default;

void SeaportBuilding::IsRepaired(bool value) {
    RepairableBuilding::IsRepaired(value);
    if (!value) {
        return;
    }
    if (auto* repaired = Service<SignalSeaportRepaired>()) {
        repaired->Dispatch();
    }
}

void SeaportBuilding::CopyMembersTo(IMapObject& target) const {
    RepairableBuilding::CopyMembersTo(target);
    if (auto* seaport = dynamic_cast<SeaportBuilding*>(&target)) {
        CopyRequirementsTo(*seaport);
        // The requirement list goes in first, because a true flag dispatches from within this
        // call.
        seaport->IsRepaired(IsRepaired());
    }
}

std::shared_ptr<IMapObject> SeaportBuilding::Clone() {
    return CloneAs<ISeaportBuilding>();
}

// Unlock sets the flag without the property, so the signal has to be dispatched here.
void SeaportBuilding::DispatchRepaired() {
    if (auto* repaired = Service<SignalSeaportRepaired>()) {
        repaired->Dispatch();
    }
    DispatchRepairAction();
}

}  // namespace fd
