/*
 * Tells the rest of the game that a mine's run is confirmed: first the signal that carries the
 * slot, then the one with the mine's id alone.
 */
#include "city/mapobjects/production/MineObject.h"

#include "contracts/city/mapobjects/ProductionSignals.h"

namespace fd {

void MineObject::FinishVerifyProduceGood(const std::shared_ptr<IProduceSlot>& slot) {
    if (auto* ship = Service<SignalMineShipSlot>()) {
        ship->Dispatch(MapID(), slot);
    }
    if (auto* finished = Service<SignalOnMineProduceSlotFinished>()) {
        finished->Dispatch(MapID());
    }
}

std::shared_ptr<IMapObject> MineObject::Clone() {
    return CloneAs<IMineObject>();
}

}  // namespace fd
