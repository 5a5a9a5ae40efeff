/*
 * Finishes road pieces without the server and lets each kind clone itself through its own type.
 */
#include "city/mapobjects/RoadPieces.h"

namespace fd {

void RoadPiece::FinishBuildingLocal() {
    ConstructTimeLeft(-1);
    FinishBuilding();
    DropBuildTimer();
}

void RoadPiece::FinishBuilding() {
    // The event goes out before the flags are set, so a listener called during it still sees their
    // old values.
    EventOnMapObjectBuildFinished().Dispatch(*this);
    IsVerificated(true);
    IsConstructFinished(true);
}

std::shared_ptr<IMapObject> MRoad::Clone() {
    return CloneAs<IRoad>();
}

std::shared_ptr<IMapObject> MTile::Clone() {
    return CloneAs<MTile>();
}

std::shared_ptr<IMapObject> MWall::Clone() {
    return CloneAs<MWall>();
}

std::shared_ptr<IMapObject> MIntercityRoad::Clone() {
    return CloneAs<IIntercityRoad>();
}

}  // namespace fd
