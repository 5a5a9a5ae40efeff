#pragma once

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// Which object it is: its process-local identity and its catalogue key.
class IMapObjectKey : public virtual IMapObjectFacet {
public:
    // The process-local identity, drawn from UniqIdGenerator on first read.
    virtual Id_IMapObject LocalID() = 0;
    // The catalogue key (type id, level, art id); a change of the art id alone keeps it.
    virtual MapObjectId Id() = 0;
    virtual Id_IMapObjectType ObjectTypeID() const = 0;  // "building_id"
    virtual void ObjectTypeID(Id_IMapObjectType value) = 0;
    // 0 marks an object whose first level is not built yet.
    virtual int Level() const = 0;  // "building_level"
    virtual void Level(int value) = 0;
    virtual int ArtId() const = 0;  // "art_id"
    virtual void ArtId(int value) = 0;
};

}  // namespace fd
