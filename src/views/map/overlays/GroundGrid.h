#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "contracts/city/map/ICityGrid.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace ui {
class TileLayer;
}

namespace engine {
class Engine;
class GameObject;
struct Mesh;
}  // namespace engine

class FinishApplicationInitSignal;
class FinishCityMapInitSignal;
class ICityAreaData;
class ICityMap;
class ICityMapSettings;
class IConstructionController;
class IEditModeService;
class IGameManager;
class ILockedSector;
class SignalOnConstructControllerChangeState;
class SignalOnFullClearMap;
class SignalOnSubSectorUnlockedVerified;
class StartCityMapInitializationSignal;

// One chunk of the ground's tile mesh: a plane of tiles (four vertices each) whose texture
// coordinates pick a tile of the sprite sheet. Tile (i, j) of the chunk is quad i × rows + j. The
// chunk keeps only what differs between chunks, the sheet rectangle of each quad; the positions,
// normals and triangles every plane of its size shares are made with the mesh, on request
// (BuildMesh). Every update call counts as one upload (UvUploads). Main thread only.
class Chunk final : public engine::CloneableComponent<Chunk> {
public:
    int DefaultTileX = -1;
    int DefaultTileY = -1;
    engine::Vector2 TilesInSpriteSheet{2.0f, 2.0f};

    float TileSizeX() const { return 1.0f / TilesInSpriteSheet.x; }
    float TileSizeY() const { return 1.0f / TilesInSpriteSheet.y; }

    // A new mesh of columns × rows tiles of the given world size, drawn with `material` by the
    // chunk object's mesh renderer (added when missing).
    void CreatePlane(float tileHeight, float tileWidth, int rows, int columns,
                     const engine::MaterialPtr& material);
    // One local cell to sheet tile `tile`.
    void UpdateGrid(engine::Vector2Int cell, engine::Vector2Int tile, int rowsPerColumn);
    // Local cells to tile (tileX, tileY); `inset` draws the tile 0.1 inside its edges.
    void UpdateGrid(std::span<const engine::Vector2Int> cells, int tileX, int tileY, bool inset,
                    int rowsPerColumn);
    // Each local cell to the tile at the same index.
    void UpdateGrid(std::span<const engine::Vector2Int> cells, std::span<const engine::Vector2Int> tiles,
                    int rowsPerColumn);
    // Every tile to sheet tile (0, 0).
    void ClearChank();

    // The plane's mesh as it stands now (named after the chunk's object: vertices, triangles,
    // texture coordinates, normals and bounds), made anew at each call; null before CreatePlane.
    std::shared_ptr<engine::Mesh> BuildMesh() const;
    // How many quads the plane has.
    int QuadCount() const { return static_cast<int>(m_quads.size()); }
    // The four texture coordinates of a quad, in vertex order; empty outside the plane.
    std::vector<engine::Vector2> QuadUvs(int quad) const;
    int UvUploads() const { return m_uvUploads; }

private:
    // The sheet rectangle a quad shows: its corners take (u0, v0), (u1, v0), (u1, v1), (u0, v1).
    struct QuadUv {
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
    };

    void SetTile(int quad, int tileX, int tileY, bool inset);
    void Upload();

    bool m_hasPlane = false;
    float m_tileHeight = 0.0f;
    float m_tileWidth = 0.0f;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<QuadUv> m_quads;
    int m_uvUploads = 0;
};

// The ground's tile mesh of one sector, split into chunks, so that a change of a few cells uploads
// only their chunks' texture coordinates. Chunk (x, y) is at index x + y × ChunksPerGridX(). Cells
// outside the chunk grid (negative, or past its last chunk) are skipped. Main thread only.
class TileMapMulti final : public engine::CloneableComponent<TileMapMulti> {
public:
    engine::Vector2 TilesInChunk{20.0f, 20.0f};
    engine::Vector2 TileSize{1.0f, 1.0f};
    int TilesPerGridX = 100;
    int TilesPerGridY = 100;
    engine::Vector2 TilesInSpriteSheet{2.0f, 2.0f};
    engine::MaterialPtr GridMaterial;

    // Builds the chunks once; nothing when built.
    void BuildTileMap();
    // Destroys every chunk and allows a new build.
    void ClearChunks();
    // One cell to one sheet tile.
    void UpdateGrid(engine::Vector2Int cell, engine::Vector2Int tile);
    // The cells from `start` (inclusive) to `end` (exclusive) to tile (tileX, tileY); tile (1, 1)
    // is drawn 0.1 inside its edges.
    void UpdateGrid(engine::Vector2Int start, engine::Vector2Int end, int tileX, int tileY);
    // Each cell of `points` to the tile at the same index of `tiles` (the shorter list counts).
    void UpdateGrid(std::span<const engine::Vector2Int> points, std::span<const engine::Vector2Int> tiles);
    // Every cell of every chunk to sheet tile (0, 0).
    void ClearGrid();
    // The chunk at (x, y) of the chunk grid; null outside it.
    Chunk* GetChunk(engine::Vector2Int position) const;
    void SaveChunk(Chunk* chunk, int x, int y);

    bool IsBuilt() const { return _startedOnce; }
    int ChunksPerGridX() const { return _chunksPerGridX; }
    int ChunksPerGridY() const { return _chunksPerGridY; }
    int TilesPerChunkX() const { return m_cw; }
    int TilesPerChunkY() const { return m_ch; }
    // The chunk that holds a map cell; null outside the chunk grid. `local` gets the cell in it.
    Chunk* ChunkOfCell(engine::Vector2Int cell, engine::Vector2Int& local) const;
    // The four texture coordinates of a map cell's quad, in vertex order; empty outside the grid.
    std::vector<engine::Vector2> CellUvs(engine::Vector2Int cell) const;

private:
    // The chunk index of a cell; -1 outside the chunk grid.
    int ChunkIndexOfCell(engine::Vector2Int cell, engine::Vector2Int& local) const;

    int _chunksPerGridX = 0;
    int _chunksPerGridY = 0;
    int m_cw = 20;
    int m_ch = 20;
    std::vector<engine::ObjectRef<Chunk>> _chunks;
    bool _startedOnce = false;
    // Per chunk, the local cells (and tiles) of a list update under way; empty between updates.
    std::vector<std::vector<engine::Vector2Int>> m_cellsByChunk;
    std::vector<std::vector<engine::Vector2Int>> m_tilesByChunk;
};

// The ground grid of one business sector: makes its tile map when the sector's map has been
// initialised (hidden), paints the locked sectors and the closed areas when the application has
// started, shows every cell but the locked ones closed while build mode is on with no building
// selected elsewhere, and frees the cells of an unlocked sub-sector of its sector. Main thread
// only.
class GridDrawer final : public engine::CloneableComponent<GridDrawer, ioc::View> {
public:
    static constexpr int kAgroFieldId = 127;

    GridDrawer() = default;
    GridDrawer(const GridDrawer& other);
    ~GridDrawer() override;

    void Inject(ioc::Injector& in) override;

    // Scene values.
    BusinessSectorsTypes _sectorType = BusinessSectorsTypes::Town;
    engine::MaterialPtr _gridMaterial;
    engine::Vector2 _tilesPerChunk{20.0f, 20.0f};
    engine::Vector2 _tileSize{1.0f, 1.0f};
    engine::Vector2 _tilesInSpriteSheet{2.0f, 2.0f};

    void OnGroundGridVisibilityChanged(bool visible);
    void ClearGrid(const std::shared_ptr<ICityMap>& map);
    void RedrawGrid(const std::shared_ptr<ICityMap>& map);
    void OnFinishApplicationInitSignal();
    void OnStartCityMapInitialization(const std::shared_ptr<ICityMap>& map);
    void OnSubSectorUnlocked(const std::shared_ptr<ILockedSector>& lockedSector);
    void OnMapCellsChanged(engine::Vector2Int start, engine::Vector2Int end, CellTileType type);
    void DrawAgroGrid(int xTile, int yTile);
    bool AreWeInSelectedSector() const;
    bool IsAgro() const;

    // The tile map; null before the sector's map was initialised.
    TileMapMulti* TileMap() const { return _tilemap.Get(); }
    const std::shared_ptr<ICityMap>& CityMapModel() const { return _cityMapModel; }

    IGameManager* jGameManager = nullptr;
    ICityAreaData* jCityAreaData = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnFullClearMap* jOnFullClearMapSignal = nullptr;
    FinishCityMapInitSignal* jFinishCityMapInitSignal = nullptr;
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;
    SignalOnSubSectorUnlockedVerified* jSignalOnSubSectorUnlockedVerified = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    IConstructionController* jBuildingConstructor = nullptr;
    IEditModeService* jEditModeService = nullptr;

protected:
    void OnDestroy() override;

private:
    void CreateMapGrid();
    void PaintLockedSectors();
    void PaintDisabledAreas();
    // The ground a screen draws under the map: every cell of the sector as a tile of the sector's
    // colour, darker on the locked sectors; made at the first call, repainted at each.
    void PaintGround();
    void SwapGridsColors(bool enabled);

    bool _isMapGridCreated = false;
    bool m_tileSizeScaled = false;
    engine::ObjectRef<TileMapMulti> _tilemap;
    std::vector<engine::ObjectRef<ui::TileLayer>> m_ground;
    int m_groundColumns = 0;
    std::shared_ptr<ICityMap> _cityMapModel;
    signals::ConnectionGroup m_signals;
    signals::ScopedConnection m_onStart;
};

// Makes the scene's ground grid of `sector` ("GridDrawer <name>", under `parent`).
GridDrawer& BuildGroundGridDrawer(engine::Engine& engine, engine::GameObject& parent,
                                  BusinessSectorsTypes sector, const std::string& name);

}  // namespace fd
