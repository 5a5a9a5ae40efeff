#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine
namespace tween {
class Tweener;
}

class CityMapView;
class IConstructionController;
class IGameManager;
class IGeneralTutorial;
class IGridBlockerService;
class IMapObject;
class IMapObjectPlacementService;
class MapObjectView;
class SignalDisableGrid;
class SignalEnableGrid;

// The placement grid over a business sector while a building is placed or moved: one grid mesh
// whose shader draws the cells from a few parameters and an occupancy texture of one texel per cell
// (white where something stands). Its mediator switches it on and off and feeds it. Main thread
// only.
class SectorGridVew final : public engine::CloneableComponent<SectorGridVew, ioc::View> {
public:
    static constexpr const char* kSectorResolutionX = "_SectorResolutionX";
    static constexpr const char* kSectorResolutionY = "_SectorResolutionY";
    static constexpr const char* kBuildingPosition = "_BuildingPosition";
    static constexpr const char* kBuildingSizeX = "_BuildingSizeX";
    static constexpr const char* kBuildingSizeY = "_BuildingSizeY";
    static constexpr const char* kProgressIn = "_ProgressIn";
    static constexpr const char* kProgressOut = "_ProgressOut";
    static constexpr const char* kGridBase = "_GridBase";

    struct SectorPosition {
        BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;
        engine::Vector3 Position;
    };

    SectorGridVew() = default;
    SectorGridVew(const SectorGridVew& other) = default;

    std::vector<SectorPosition> _gridPositions;
    // The grid mesh's object; its local scale x is the world size of a cell.
    engine::Transform* Grid = nullptr;
    engine::MaterialPtr GridMaterial;
    float ProgressInTime = 0.3f;
    float ProgressOutTime = 0.3f;

    const std::vector<SectorPosition>& GridPositions() const { return _gridPositions; }
    // The grid position of the sector; none without an entry.
    std::optional<engine::Vector3> PositionOf(BusinessSectorsTypes sector) const;
    // The mesh renderer on Grid; null without one.
    engine::MeshRenderer* MeshRenderer() const;
    void EnableGrid();
    void DisableGrid();
    bool IsGridActive() const;

    // The occupancy texture the material draws with (its main texture); null while there is none.
    const engine::TexturePtr& GridTexture() const { return m_texture; }
    void GridTexture(engine::TexturePtr texture) { m_texture = std::move(texture); }

private:
    engine::TexturePtr m_texture;
};

// Switches the placement grid on for the object of SignalEnableGrid and off on SignalDisableGrid:
// places the grid over the object's sector, builds the occupancy texture (map objects, locked
// sectors and blocked cells, less the object's own footprint), fades "_ProgressIn" in, follows the
// object's view cell by cell ("_BuildingPosition", and "_GridBase" 1 while the building may stand
// there) and fades "_ProgressOut" in when switched off, after which the grid object goes inactive
// and the texture goes. A sector without a grid position or without a map view is logged and no
// grid is shown. Main thread only.
class SectorGridMediator final : public ioc::Mediator {
public:
    SectorGridMediator();
    ~SectorGridMediator() override;

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void EnableGrid(const std::shared_ptr<IMapObject>& mapObject);
    void DisableGrid();
    bool GridIsEnabled() const { return m_gridIsEnabled; }

    SignalEnableGrid* jSignalEnableGrid = nullptr;
    SignalDisableGrid* jSignalDisableGrid = nullptr;
    IConstructionController* jBuildingConstructor = nullptr;
    IGameManager* jGameManager = nullptr;
    IGeneralTutorial* jTutorial = nullptr;  // when bound
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    IGridBlockerService* jGridBlockerService = nullptr;
    tween::Tweener* jTweener = nullptr;

private:
    SectorGridVew* View() const;
    void BuildTexture();
    void FollowCell(engine::Vector2Int cell, bool unlessHeld);
    bool ShouldNotFollow() const;
    bool IsConstructionAvailable() const;
    void OnPreviewVisibility(bool visible, const std::shared_ptr<IMapObject>& other);
    void RemoveTargetListeners();

    std::shared_ptr<IMapObject> m_target;
    engine::ObjectRef<MapObjectView> m_targetView;
    CityMapView* m_mapView = nullptr;
    float m_startPositionX = 0.0f;
    float m_startPositionY = 0.0f;
    bool m_gridIsEnabled = false;
    float m_cellScale = 1.0f;
    signals::ConnectionGroup m_signals;
    signals::ScopedConnection m_onCell;
    signals::ScopedConnection m_onPreview;
};

}  // namespace fd
