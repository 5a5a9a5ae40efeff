#pragma once

#include "city/mapobjects/IMapObject.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

// A map building; also the model of every map object kind without a class of its own.
// Members the building models override; until they do, a building has a footprint of one cell,
// is never finished and grants nothing.
class IMapBuilding : public virtual IMapObject {
public:
    // Why a building grants its experience.
    enum class ExperienceType { Placing };

    // The footprint in whole cells.
    virtual engine::Vector2Int Dimensions() const { return {1, 1}; }
    virtual bool IsConstructFinished() const { return false; }
    virtual void IsConstructFinished(bool /*value*/) {}
    // Grants the experience of `type` that the building's balance gives.
    virtual void AddRewardAfterCreatedBuilding(ExperienceType /*type*/) {}
};

}  // namespace fd
