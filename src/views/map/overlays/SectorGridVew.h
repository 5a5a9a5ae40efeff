#pragma once

#include <memory>
#include <optional>
#include <span>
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
class DarkModeRegionAddedSignal;
class DarkModeRegionRemovedSignal;
class DarkModeStateChangedSignal;
class IDarkModeService;
class SignalDisableGrid;
class SignalEnableGrid;

// A grid mesh over one business sector whose shader draws it from a few parameters and a texture of
// one texel per cell: the scene data of where it stands for each sector, the material and the fade
// times. The placement grid and the dark overlay are two of them. Main thread only.
class SectorOverlayGridView : public ioc::View {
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

    // The texture the material draws with (its main texture); null while there is none.
    const engine::TexturePtr& GridTexture() const { return m_texture; }
    void GridTexture(engine::TexturePtr texture) { m_texture = std::move(texture); }

    // A texture of one 8-bit texel per cell, point filtered, without mipmaps.
    static engine::TexturePtr NewCellTexture(int width, int height);
    // Puts the grid over a sector of `width` x `height` cells at `position` (made active), with
    // the mesh renderer's bounds around the sector.
    void ShowAt(const engine::Vector3& position, float cellScale, int width, int height);
    // Stops the material's tweens and fades "_ProgressIn" in.
    void FadeIn(tween::Tweener& tweener);
    // Stops the material's tweens, "_GridBase" 0 and "_ProgressIn" 1, then fades "_ProgressOut" in;
    // at its end the grid goes inactive and the texture goes.
    void FadeOut(tween::Tweener& tweener);

private:
    engine::TexturePtr m_texture;
};

// The placement grid over a business sector while a building is placed or moved: white texels
// where something stands.
class SectorGridVew final : public engine::CloneableComponent<SectorGridVew, SectorOverlayGridView> {};

// The overlay that dims a business sector in dark mode: black texels where the mode keeps a cell
// lit, and the one lit rectangle larger than a cell as the "building" of the shader.
class DarkOverlayGridVew final
    : public engine::CloneableComponent<DarkOverlayGridVew, SectorOverlayGridView> {};

// The dark overlay's texture of a sector of `width` x `height` cells: every texel dimmed (white) but
// the lit cells (black); cells outside the texture are skipped.
engine::TexturePtr BuildDarkOverlayTexture(int width, int height,
                                           std::span<const engine::Vector2Int> litCells);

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

// Dims the sector while dark mode is on, leaving the cells the mode lights clear: on the mode's
// switch it shows over the sector of the building being placed (or waits for the first lit region,
// whose sector it then shows) and fades out when the mode ends; each region change rebuilds the
// texture from the service's regions. One-cell regions are black texels; the first larger one is
// the shader's rectangle, a further one is logged and ignored. Regions reaching outside the sector
// are logged and drawn only inside it. Main thread only.
class DarkOverlayGridMediator final : public ioc::Mediator {
public:
    DarkOverlayGridMediator();
    ~DarkOverlayGridMediator() override;

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    bool GridIsEnabled() const { return m_gridIsEnabled; }
    // The lit single cells of the texture last built.
    const std::vector<engine::Vector2Int>& OccupiedCells() const { return m_occupiedCells; }

    IConstructionController* jBuildingConstructor = nullptr;
    DarkModeStateChangedSignal* jOnDarkModeStateChanged = nullptr;
    DarkModeRegionAddedSignal* jOnDarkModeRegionAdded = nullptr;
    DarkModeRegionRemovedSignal* jOnDarkModeRegionRemoved = nullptr;
    IGameManager* jGameManager = nullptr;
    IDarkModeService* jDarkModeService = nullptr;  // when bound
    tween::Tweener* jTweener = nullptr;

private:
    DarkOverlayGridVew* View() const;
    void OnDarkModeStateChanged(bool active);
    void EnableGrid();
    void EnableGridAtSector(BusinessSectorsTypes sector);
    void DisableGrid();
    void Rebuild();

    engine::ObjectRef<CityMapView> m_mapView;
    std::vector<engine::Vector2Int> m_occupiedCells;
    bool m_gridIsEnabled = false;
    float m_cellScale = 1.0f;
    signals::ConnectionGroup m_signals;
};

}  // namespace fd
