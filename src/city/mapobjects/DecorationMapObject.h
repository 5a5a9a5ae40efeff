#pragma once

#include <memory>

#include "city/mapobjects/Mergeable.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A decoration: a mergeable building that adds to the city's looks. Its kind is always
// Decoration. It faces the front (direction 0) until rotations come with its panel.
class DecorationMapObject final : public Mergeable, public IDecorationMapObject {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Decoration; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    int Direction() const override { return 0; }
    int PreviewDirection() const override { return 0; }
    void UpdateUiPiece() override {}

    std::shared_ptr<IMapObject> Clone() override;
};

}  // namespace fd
