#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "core/types/Id_IMapObject.h"
#include "views/map/IMapObjectsGenerator.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class MapObjectModelsPull;

// The map object factory, its model half (see IMapObjectsGenerator): one model pool per
// catalogue prototype. Prototypes are keyed by their MapObjectId; a model pool is found by
// (type id, level): the first pool, in the order they were added, of that type id whose Level is
// that level.
//
// The prototypes are the catalogue's, shared; the pools own their idle clones; a handed-out clone
// belongs to whoever took it. Main thread only.
class VantorMapObjectsGenerator final : public IMapObjectsGenerator {
public:
    struct KeyLess {
        bool operator()(const MapObjectId& a, const MapObjectId& b) const {
            return std::tie(a.Id, a.Level, a.ArtId) < std::tie(b.Id, b.Level, b.ArtId);
        }
    };
    using Prototypes = std::map<MapObjectId, std::shared_ptr<IMapObject>, KeyLess>;
    using ModelPulls = std::vector<std::pair<Id_IMapObjectType, std::shared_ptr<MapObjectModelsPull>>>;

    VantorMapObjectsGenerator();
    ~VantorMapObjectsGenerator() override;

    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override;
    // A prototype whose key is registered already is logged as "WRONG CONFIG!" (error, Map
    // channel) and left out, with no pool; the first stays. A null prototype is logged too.
    void AddObjectModel(std::shared_ptr<IMapObject> prototype) override;
    int GetMaxLevel(const IMapBuilding& building) override;
    void Clear() override;
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override;
    MapObjectId CalculateBuildingVisualStyleLevel(const MapObjectId& id) override;

    // Forgets `prototype` and the model pools of its type id and level, when it is the prototype
    // registered under its key (a left-out duplicate removes nothing).
    void RemoveObjectModel(const std::shared_ptr<IMapObject>& prototype);

    const Prototypes& ObjectModelsPrototypes() const { return m_objectModelsPrototypes; }
    const ModelPulls& ObjectModelsPulls() const { return m_objectModelsPulls; }

private:
    MapObjectModelsPull* FindModelPull(Id_IMapObjectType id, int level) const;

    Prototypes m_objectModelsPrototypes;
    ModelPulls m_objectModelsPulls;
};

}  // namespace fd
