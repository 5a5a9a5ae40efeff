/*
 * Draws a sector's build grid and the coloured ground beneath it. GridDrawer turns map, unlock and
 * visibility signals into cell rectangles with a sheet tile, TileMapMulti splits them over its
 * chunks, and Chunk stores the texture rectangle of each quad and recolours the matching tile of
 * its layer. Building and painting need the city map, which arrives with the initialization signal
 * of the drawer's own sector. Quads are numbered column by column (x * rows + y), and the plane,
 * its mesh, its tile layer and the updates must all agree on that. The ground is a separate set of
 * layers made by the drawer itself.
 */
#include "views/map/overlays/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/TileLayer.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The inset is in texture coordinates, not in parts of a tile. On a sheet of 2 x 2 tiles, tile 1
// spans 0.5 to 1.0 and shrinks to 0.6 to 0.9.
constexpr float kLockedTileInset = 0.1f;
const engine::Vector2Int kFreeTile{0, 0};
const engine::Vector2Int kClosedTile{0, 1};
// The rectangle form of TileMapMulti::UpdateGrid tests for (1, 1) literally to apply the inset, so
// another value here would lose it unless that test changes too.
const engine::Vector2Int kLockedTile{1, 1};

// The drawing ranks of the tile layers: the ground under the build grid.
constexpr int kGroundLayerOrder = 0;
constexpr int kBuildGridLayerOrder = 1;
// Ground cells per side of one of its tile layers (a screen draws only the layers it shows).
constexpr int kGroundChunkCells = 16;

// What a sheet tile of the build grid is drawn as: free cells green, closed ones red, cells of a
// locked sector dark, the rest amber; all see-through, over the ground.
engine::Color SheetTileColor(int tileX, int tileY) {
    if (tileX == kFreeTile.x && tileY == kFreeTile.y) {
        return {0.35f, 0.85f, 0.35f, 0.35f};
    }
    if (tileX == kClosedTile.x && tileY == kClosedTile.y) {
        return {0.9f, 0.25f, 0.2f, 0.45f};
    }
    if (tileX == kLockedTile.x && tileY == kLockedTile.y) {
        return {0.1f, 0.1f, 0.12f, 0.45f};
    }
    return {0.95f, 0.7f, 0.2f, 0.4f};
}

// The ground's colour in a sector, by the sector's kind (greens near each other, so that sectors
// sharing a ground read as one); neighbouring cells differ a little, so the cells can be counted.
engine::Color GroundColor(BusinessSectorsTypes sector, int x, int y) {
    engine::Color base{0.42f, 0.6f, 0.34f, 1.0f};
    switch (sector) {
        case BusinessSectorsTypes::Town: base = {0.42f, 0.6f, 0.34f, 1.0f}; break;
        case BusinessSectorsTypes::Farm: base = {0.5f, 0.6f, 0.3f, 1.0f}; break;
        case BusinessSectorsTypes::HeavyIndustry: base = {0.44f, 0.54f, 0.4f, 1.0f}; break;
        default: base = {0.46f, 0.56f, 0.42f, 1.0f}; break;
    }
    // A checkerboard by the parity of x + y: cell (2, 3) has an odd sum, so a green of 0.6 becomes
    // 0.564.
    const float shade = (x + y) % 2 == 0 ? 1.0f : 0.94f;
    return {base.r * shade, base.g * shade, base.b * shade, 1.0f};
}

// Tiles per chunk side: the value rounded to the nearest whole number (halves to even), at least 1.
int GroundTilesPerChunk(float value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Values that round to zero or
    // below give 1, as does NaN, which fails the comparison; the result is used as a divisor, so
    // it must not be zero.
    const float rounded = std::nearbyint(value);
    return rounded >= 1.0f ? static_cast<int>(rounded) : 1;
}

}  // namespace

// --- Chunk ---

void Chunk::CreatePlane(float tileHeight, float tileWidth, int rows, int columns,
                        const engine::MaterialPtr& material) {
    // May be called again on the same object: the quads are replaced, while the renderer and the
    // tile layer are reused. The default tile and the sheet's size are read here, so they have to
    // be set before the call.
    m_hasPlane = true;
    m_tileHeight = tileHeight;
    m_tileWidth = tileWidth;
    m_rows = std::max(rows, 0);
    m_columns = std::max(columns, 0);
    const std::size_t tiles = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns);
    // A fresh plane shows the sheet's point (0.9, 0.9) on every corner.
    m_quads.assign(tiles, QuadUv{0.9f, 0.9f, 0.9f, 0.9f});
    m_quads.shrink_to_fit();
    // A negative default tile leaves the fresh corners as they are, which is how TileMapMulti
    // builds its chunks.
    if (DefaultTileX >= 0 && DefaultTileY >= 0) {
        for (std::size_t quad = 0; quad < tiles; ++quad) {
            SetTile(static_cast<int>(quad), DefaultTileX, DefaultTileY, false);
        }
    }
    auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = &GetGameObject().AddComponent<engine::MeshRenderer>();
    }
    renderer->SetSharedMaterial(material);
    // What a screen draws of the plane while the sheet holds no pixels: one tile per quad, in the
    // quads' order, coloured by the sheet tile it shows.
    auto* layer = GetGameObject().GetComponent<ui::TileLayer>();
    if (layer == nullptr) {
        layer = &GetGameObject().AddComponent<ui::TileLayer>();
    }
    layer->order = kBuildGridLayerOrder;
    layer->Clear();
    // Columns outside and rows inside give tile i * rows + j, the quad's own number. SetTile
    // relies on this when it recolours the layer by quad index.
    for (int i = 0; i < m_columns; ++i) {
        for (int j = 0; j < m_rows; ++j) {
            layer->Add({static_cast<float>(i) * m_tileWidth, static_cast<float>(j) * m_tileHeight},
                       {static_cast<float>(i + 1) * m_tileWidth, static_cast<float>(j + 1) * m_tileHeight},
                       SheetTileColor(0, 0));
        }
    }
}

// Builds a new mesh from the stored quads at each call, so the result shows the tiles set up to
// then and does not follow later changes. Null until CreatePlane has run.
std::shared_ptr<engine::Mesh> Chunk::BuildMesh() const {
    if (!m_hasPlane) {
        return nullptr;
    }
    auto made = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *made;
    mesh.name = GetGameObject().Name();
    const std::size_t tiles = m_quads.size();
    mesh.vertices.reserve(tiles * 4);
    mesh.triangles.reserve(tiles * 6);
    mesh.uv.reserve(tiles * 4);
    for (int i = 0; i < m_columns; ++i) {
        for (int j = 0; j < m_rows; ++j) {
            // The index of the quad's first corner: four vertices per quad, so the third quad
            // starts at 8.
            const int v = static_cast<int>(mesh.vertices.size());
            const float x0 = static_cast<float>(i) * m_tileWidth;
            const float x1 = static_cast<float>(i + 1) * m_tileWidth;
            const float z0 = static_cast<float>(j) * m_tileHeight;
            const float z1 = static_cast<float>(j + 1) * m_tileHeight;
            mesh.vertices.push_back({x0, 0.0f, z0});
            mesh.vertices.push_back({x1, 0.0f, z0});
            mesh.vertices.push_back({x1, 0.0f, z1});
            mesh.vertices.push_back({x0, 0.0f, z1});
            // Both triangles are wound so that the cross product of their edges points up for
            // positive tile sizes, in agreement with the normals set below. Reversing the order
            // would turn the faces down.
            mesh.triangles.insert(mesh.triangles.end(), {v + 2, v + 1, v, v, v + 3, v + 2});
        }
    }
    // The corners follow the order in which the vertices were pushed: (x0, z0), (x1, z0), (x1,
    // z1), (x0, z1). A different order here would mirror or rotate the tiles.
    for (const QuadUv& quad : m_quads) {
        mesh.uv.insert(mesh.uv.end(),
                       {{quad.u0, quad.v0}, {quad.u1, quad.v0}, {quad.u1, quad.v1}, {quad.u0, quad.v1}});
    }
    // Every triangle of the plane has the same face, so every vertex has its normal, and the
    // corners bound it: both are known without a pass over the mesh.
    mesh.normals.assign(mesh.vertices.size(),
                        engine::Vector3{0.0f, m_tileWidth * m_tileHeight, 0.0f}.Normalized());
    if (tiles == 0) {
        mesh.bounds = {};
    } else {
        const float width = static_cast<float>(m_columns) * m_tileWidth;
        const float depth = static_cast<float>(m_rows) * m_tileHeight;
        // The comparison with zero keeps the minimum below the maximum for negative tile sizes
        // too: 3 columns of -2 span -6 to 0.
        mesh.bounds = engine::Bounds::FromMinMax({std::min(width, 0.0f), 0.0f, std::min(depth, 0.0f)},
                                                 {std::max(width, 0.0f), 0.0f, std::max(depth, 0.0f)});
    }
    return made;
}

// The four corners of a quad in the order of the mesh's vertices, or an empty list when there is
// no such quad.
std::vector<engine::Vector2> Chunk::QuadUvs(int quad) const {
    if (quad < 0 || static_cast<std::size_t>(quad) >= m_quads.size()) {
        return {};
    }
    const QuadUv& uv = m_quads[static_cast<std::size_t>(quad)];
    return {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
}

void Chunk::SetTile(int quad, int tileX, int tileY, bool inset) {
    if (quad < 0 || static_cast<std::size_t>(quad) >= m_quads.size()) {
        return;
    }
    if (auto* layer = GetGameObject().GetComponent<ui::TileLayer>()) {
        layer->SetColor(static_cast<std::size_t>(quad), SheetTileColor(tileX, tileY));
    }
    const float sx = TilesInSpriteSheet.x;
    const float sy = TilesInSpriteSheet.y;
    float u0 = static_cast<float>(tileX) / sx;
    float v0 = static_cast<float>(tileY) / sy;
    float u1 = static_cast<float>(tileX + 1) / sx;
    float v1 = static_cast<float>(tileY + 1) / sy;
    if (inset) {
        u0 += kLockedTileInset;
        v0 += kLockedTileInset;
        u1 -= kLockedTileInset;
        v1 -= kLockedTileInset;
    }
    m_quads[static_cast<std::size_t>(quad)] = {u0, v0, u1, v1};
}

void Chunk::Upload() {
    // The tiles are written into the mesh's own coordinates; what is counted is each update.
    ++m_uvUploads;
}

void Chunk::UpdateGrid(engine::Vector2Int cell, engine::Vector2Int tile, int rowsPerColumn) {
    // The cell is local to the chunk, and rowsPerColumn has to be the row count the plane was made
    // with. With 16 rows, cell (2, 3) is quad 35; with another count the number would name a
    // different cell.
    SetTile(cell.x * rowsPerColumn + cell.y, tile.x, tile.y, false);
    Upload();
}

void Chunk::UpdateGrid(std::span<const engine::Vector2Int> cells, int tileX, int tileY, bool inset,
                       int rowsPerColumn) {
    for (const engine::Vector2Int cell : cells) {
        SetTile(cell.x * rowsPerColumn + cell.y, tileX, tileY, inset);
    }
    // One upload covers the whole batch, so a large rectangle counts as a single update of this
    // chunk.
    Upload();
}

void Chunk::UpdateGrid(std::span<const engine::Vector2Int> cells, std::span<const engine::Vector2Int> tiles,
                       int rowsPerColumn) {
    // Cells and tiles are paired by index, and the surplus of the longer list is ignored.
    const std::size_t count = std::min(cells.size(), tiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        SetTile(cells[i].x * rowsPerColumn + cells[i].y, tiles[i].x, tiles[i].y, false);
    }
    Upload();
}

void Chunk::ClearChank() {
    const int quads = QuadCount();
    for (int quad = 0; quad < quads; ++quad) {
        // Tile (0, 0) is the free tile, so a cleared chunk shows free cells and not the look of a
        // fresh plane.
        SetTile(quad, 0, 0, false);
    }
    Upload();
}

// --- Tile map ---

void TileMapMulti::BuildTileMap() {
    // The sizes, the material and the sheet are read only in the call that builds. Changing them
    // afterwards has no effect until ClearChunks has reset the flag.
    if (_startedOnce) {
        return;
    }
    _startedOnce = true;
    m_cw = GroundTilesPerChunk(TilesInChunk.x);
    m_ch = GroundTilesPerChunk(TilesInChunk.y);
    // Rounded up so that the last cells get a chunk too: 40 cells in chunks of 16 need 3. Chunks
    // are always full size, so those 3 hold 48 columns, 8 of them past the grid.
    _chunksPerGridX =
        TilesPerGridX > 0 ? static_cast<int>(std::ceil(static_cast<double>(TilesPerGridX) / m_cw)) : 0;
    _chunksPerGridY =
        TilesPerGridY > 0 ? static_cast<int>(std::ceil(static_cast<double>(TilesPerGridY) / m_ch)) : 0;
    const std::size_t count =
        static_cast<std::size_t>(_chunksPerGridX) * static_cast<std::size_t>(_chunksPerGridY);
    _chunks.assign(count, nullptr);
    m_cellsByChunk.assign(count, {});
    m_tilesByChunk.assign(count, {});
    for (int x = 0; x < _chunksPerGridX; ++x) {
        for (int y = 0; y < _chunksPerGridY; ++y) {
            engine::GameObject& part =
                GetGameObject().CreateChild("part_" + std::to_string(x) + "_" + std::to_string(y));
            part.AddComponent<engine::MeshRenderer>().SetSharedMaterial(GridMaterial);
            auto& chunk = part.AddComponent<Chunk>();
            // Set before CreatePlane, which reads the default tile; -1 leaves the quads at their
            // fresh corners.
            chunk.DefaultTileX = -1;
            chunk.DefaultTileY = -1;
            chunk.TilesInSpriteSheet = TilesInSpriteSheet;
            part.GetTransform().SetLocalPosition(
                {TileSize.x * static_cast<float>(m_cw * x), 0.0f, TileSize.y * static_cast<float>(m_ch * y)});
            SaveChunk(&chunk, x, y);
            // CreatePlane takes height before width and rows before columns, hence the Y values
            // first.
            chunk.CreatePlane(TileSize.y, TileSize.x, m_ch, m_cw, GridMaterial);
        }
    }
}

// Destroys the chunks' game objects and forgets all lists, then lowers the flag so that
// BuildTileMap runs again. A chunk that is already gone yields null from its reference and is
// skipped.
void TileMapMulti::ClearChunks() {
    for (const engine::ObjectRef<Chunk>& chunk : _chunks) {
        if (Chunk* live = chunk.Get()) {
            engine::Destroy(&live->GetGameObject());
        }
    }
    _chunks.clear();
    m_cellsByChunk.clear();
    m_tilesByChunk.clear();
    _chunksPerGridX = 0;
    _chunksPerGridY = 0;
    _startedOnce = false;
}

void TileMapMulti::SaveChunk(Chunk* chunk, int x, int y) {
    if (x < 0 || y < 0 || x >= _chunksPerGridX || y >= _chunksPerGridY) {
        return;
    }
    // Chunks are stored row by row (x + y * chunks across), unlike the quads inside them. GetChunk
    // and ChunkIndexOfCell use the same formula.
    _chunks[static_cast<std::size_t>(x + y * _chunksPerGridX)] = chunk;
}

Chunk* TileMapMulti::GetChunk(engine::Vector2Int position) const {
    // The index alone would wrap a column past the last into the next row.
    if (position.x < 0 || position.y < 0 || position.x >= _chunksPerGridX || position.y >= _chunksPerGridY) {
        return nullptr;
    }
    return _chunks[static_cast<std::size_t>(position.x + position.y * _chunksPerGridX)].Get();
}

// Finds the chunk's index and the cell's place in it. With chunks of 16 x 16, three across, cell
// (35, 20) lies in chunk (2, 1), index 5, at local (3, 4). On -1 the local value is left as it
// was.
int TileMapMulti::ChunkIndexOfCell(engine::Vector2Int cell, engine::Vector2Int& local) const {
    // Negative cells are refused before the division, which truncates toward zero: -5 / 16 is 0
    // and would land in the first chunk.
    if (cell.x < 0 || cell.y < 0) {
        return -1;
    }
    const int cx = cell.x / m_cw;
    const int cy = cell.y / m_ch;
    if (cx >= _chunksPerGridX || cy >= _chunksPerGridY) {
        return -1;
    }
    local = {cell.x % m_cw, cell.y % m_ch};
    return cx + cy * _chunksPerGridX;
}

Chunk* TileMapMulti::ChunkOfCell(engine::Vector2Int cell, engine::Vector2Int& local) const {
    const int index = ChunkIndexOfCell(cell, local);
    return index < 0 ? nullptr : _chunks[static_cast<std::size_t>(index)].Get();
}

std::vector<engine::Vector2> TileMapMulti::CellUvs(engine::Vector2Int cell) const {
    engine::Vector2Int local;
    const Chunk* chunk = ChunkOfCell(cell, local);
    if (chunk == nullptr) {
        return {};
    }
    return chunk->QuadUvs(local.x * m_ch + local.y);
}

void TileMapMulti::UpdateGrid(engine::Vector2Int cell, engine::Vector2Int tile) {
    engine::Vector2Int local;
    if (Chunk* chunk = ChunkOfCell(cell, local)) {
        chunk->UpdateGrid(local, tile, m_ch);
    }
}

// Paints a half-open rectangle, so the end column and row stay untouched. With chunks of 16,
// columns 10 to 20 become local 10 to 15 in the first chunk and 0 to 3 in the second. The limit is
// the chunk grid and not the map's size, so cells in the overhang of the last chunks can be
// painted.
void TileMapMulti::UpdateGrid(engine::Vector2Int start, engine::Vector2Int end, int tileX, int tileY) {
    // Only the cells of the chunk grid are visited, whatever the rectangle's size.
    const int x0 = std::max(start.x, 0);
    const int y0 = std::max(start.y, 0);
    const int x1 = std::min(end.x, _chunksPerGridX * m_cw);
    const int y1 = std::min(end.y, _chunksPerGridY * m_ch);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Only this form insets the locked tile; the single-cell and the list forms draw every tile at
    // full size.
    const bool inset = tileX == 1 && tileY == 1;
    std::vector<engine::Vector2Int> cells;
    const int firstChunkX = x0 / m_cw;
    // The end is exclusive, so the last cell is one less: an end of 32 gives 31 / 16 = 1, where 32
    // / 16 would visit a chunk too many.
    const int lastChunkX = (x1 - 1) / m_cw;
    const int firstChunkY = y0 / m_ch;
    const int lastChunkY = (y1 - 1) / m_ch;
    for (int cx = firstChunkX; cx <= lastChunkX; ++cx) {
        for (int cy = firstChunkY; cy <= lastChunkY; ++cy) {
            Chunk* chunk = GetChunk({cx, cy});
            if (chunk == nullptr) {
                continue;
            }
            cells.clear();
            const int fromX = std::max(x0, cx * m_cw);
            const int toX = std::min(x1, (cx + 1) * m_cw);
            const int fromY = std::max(y0, cy * m_ch);
            const int toY = std::min(y1, (cy + 1) * m_ch);
            for (int x = fromX; x < toX; ++x) {
                for (int y = fromY; y < toY; ++y) {
                    cells.push_back({x - cx * m_cw, y - cy * m_ch});
                }
            }
            chunk->UpdateGrid(cells, tileX, tileY, inset, m_ch);
        }
    }
}

void TileMapMulti::UpdateGrid(std::span<const engine::Vector2Int> points,
                              std::span<const engine::Vector2Int> tiles) {
    // The points are first sorted into one list per chunk, so each chunk is updated once and not
    // once per point. Within a chunk they keep their order, so when a cell occurs twice its later
    // tile wins.
    const std::size_t count = std::min(points.size(), tiles.size());
    std::vector<int> touched;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Vector2Int local;
        const int index = ChunkIndexOfCell(points[i], local);
        if (index < 0 || _chunks[static_cast<std::size_t>(index)].Get() == nullptr) {
            continue;
        }
        std::vector<engine::Vector2Int>& cells = m_cellsByChunk[static_cast<std::size_t>(index)];
        // An empty list marks a chunk not met yet in this call. That holds only because the lists
        // of each touched chunk are emptied again at the end.
        if (cells.empty()) {
            touched.push_back(index);
        }
        cells.push_back(local);
        m_tilesByChunk[static_cast<std::size_t>(index)].push_back(tiles[i]);
    }
    for (const int index : touched) {
        std::vector<engine::Vector2Int>& cells = m_cellsByChunk[static_cast<std::size_t>(index)];
        std::vector<engine::Vector2Int>& cellTiles = m_tilesByChunk[static_cast<std::size_t>(index)];
        if (Chunk* chunk = _chunks[static_cast<std::size_t>(index)].Get()) {
            chunk->UpdateGrid(cells, cellTiles, m_ch);
        }
        // A redraw of the whole map fills every chunk's lists: they are let go, not kept.
        std::vector<engine::Vector2Int>().swap(cells);
        std::vector<engine::Vector2Int>().swap(cellTiles);
    }
}

// Every cell falls back to the free tile, including those of locked sectors and closed areas,
// whose marks have to be painted again afterwards.
void TileMapMulti::ClearGrid() {
    for (const engine::ObjectRef<Chunk>& chunk : _chunks) {
        if (Chunk* live = chunk.Get()) {
            live->ClearChank();
        }
    }
}

// --- Grid drawer ---

GridDrawer::GridDrawer(const GridDrawer& other)
    : CloneableComponent(other),
      _sectorType(other._sectorType),
      _gridMaterial(other._gridMaterial),
      _tilesPerChunk(other._tilesPerChunk),
      _tileSize(other._tileSize),
      _tilesInSpriteSheet(other._tilesInSpriteSheet) {}

GridDrawer::~GridDrawer() = default;

void GridDrawer::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameManager)(jCityAreaData)(jCityMapSettings)(jSignalOnConstructControllerChangeState)(jOnFullClearMapSignal)(jFinishCityMapInitSignal)(jStartCityMapInitializationSignal)(jSignalOnSubSectorUnlockedVerified)(jFinishApplicationInitSignal)(jBuildingConstructor)(jEditModeService);
    // A repeated injection would otherwise connect each listener a second time and handle every
    // signal twice.
    m_signals.DisconnectAll();
    m_signals += jSignalOnConstructControllerChangeState->AddListener(
        this, &GridDrawer::OnGroundGridVisibilityChanged);
    m_signals += jOnFullClearMapSignal->AddListener(this, &GridDrawer::ClearGrid);
    m_signals += jFinishCityMapInitSignal->AddListener(this, &GridDrawer::RedrawGrid);
    m_signals += jFinishApplicationInitSignal->AddListener(this, &GridDrawer::OnFinishApplicationInitSignal);
    m_signals += jSignalOnSubSectorUnlockedVerified->AddListener(this, &GridDrawer::OnSubSectorUnlocked);
    // Held apart from the other connections because it is needed only until the map is known and
    // is dropped on its own.
    if (_cityMapModel == nullptr) {
        m_onStart =
            jStartCityMapInitializationSignal->AddListener(this, &GridDrawer::OnStartCityMapInitialization);
    }
    // The size is scaled in place, so the flag keeps a second injection from scaling again: with a
    // cell scale of 2, a size of 1 would go to 2 and then to 4.
    if (!m_tileSizeScaled) {
        m_tileSizeScaled = true;
        _tileSize = _tileSize * jCityMapSettings->GridCellScale();
    }
}

void GridDrawer::OnDestroy() {
    m_signals.DisconnectAll();
    m_onStart.Disconnect();
    ioc::View::OnDestroy();
}

void GridDrawer::OnStartCityMapInitialization(const std::shared_ptr<ICityMap>& map) {
    // Each drawer takes the map of its own sector and ignores the rest. After the match the
    // listener is dropped, so a later initialization signal does not replace the map.
    if (map == nullptr || map->BusinessSector() != _sectorType) {
        return;
    }
    m_onStart.Disconnect();
    _cityMapModel = map;
}

namespace {

// The sector's size in cells: its grid's, as the map views take it.
MapSize GroundGridSizeOf(const ICityMap& map) {
    return {map.CityGrid().Width(), map.CityGrid().Height()};
}

}  // namespace

// The first call adds the tile map component, and later ones empty it and build it anew. The city
// map must be known: callers check that before they get here.
void GridDrawer::CreateMapGrid() {
    const MapSize size = GroundGridSizeOf(*_cityMapModel);
    const bool first = !_isMapGridCreated;
    if (first) {
        _isMapGridCreated = true;
        _tilemap = &GetGameObject().AddComponent<TileMapMulti>();
    } else if (TileMapMulti* tilemap = _tilemap.Get()) {
        // BuildTileMap returns at once on a map that is already built, so the old chunks have to
        // go before the new sizes can take effect.
        tilemap->ClearChunks();
    }
    TileMapMulti* tilemap = _tilemap.Get();
    if (tilemap == nullptr) {
        return;
    }
    tilemap->TilesInChunk = _tilesPerChunk;
    tilemap->TileSize = _tileSize;
    tilemap->TilesInSpriteSheet = _tilesInSpriteSheet;
    tilemap->GridMaterial = _gridMaterial;
    tilemap->TilesPerGridX = size.Width;
    tilemap->TilesPerGridY = size.Height;
    tilemap->BuildTileMap();
    // The grid starts hidden; later builds keep its visibility.
    if (first) {
        GetGameObject().SetActive(false);
    }
}

void GridDrawer::RedrawGrid(const std::shared_ptr<ICityMap>& map) {
    // The map is compared by identity, so the signals of other sectors' maps pass by. The null
    // test also stops a null signal from matching a drawer that has no map yet.
    if (map == nullptr || map != _cityMapModel) {
        return;
    }
    CreateMapGrid();
    const MapSize size = GroundGridSizeOf(*_cityMapModel);
    std::vector<engine::Vector2Int> points;
    points.reserve(static_cast<std::size_t>(std::max(size.Width, 0)) *
                   static_cast<std::size_t>(std::max(size.Height, 0)));
    for (int x = 0; x < size.Width; ++x) {
        for (int y = 0; y < size.Height; ++y) {
            points.push_back({x, y});
        }
    }
    // Everything is painted free here; the marks of locked sectors and closed areas are laid on
    // top by later passes.
    const std::vector<engine::Vector2Int> tiles(points.size(), kFreeTile);
    if (TileMapMulti* tilemap = _tilemap.Get()) {
        tilemap->UpdateGrid(points, tiles);
    }
}

// Has to run after a pass that fills the grid, because the last tile painted on a cell is the one
// shown.
void GridDrawer::PaintLockedSectors() {
    TileMapMulti* tilemap = _tilemap.Get();
    if (tilemap == nullptr) {
        return;
    }
    CityMapView* mapView = jGameManager->GetMapView(_sectorType);
    if (mapView == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "LockedSectors building error. Locked sectors list is null.");
        return;
    }
    for (const std::shared_ptr<ICityLockedSector>& locked : mapView->LockedSubMapView().GetViews()) {
        const std::shared_ptr<ILockedSector> sector = locked != nullptr ? locked->GetLockedSector() : nullptr;
        if (sector == nullptr) {
            continue;
        }
        const engine::Vector2Int from = sector->LeftBottomGridPos();
        const engine::Vector2Int size = sector->GridDimensions();
        // The end is origin plus size and exclusive: a 3 x 2 sector at (4, 5) covers columns 4 to
        // 6 and rows 5 to 6.
        tilemap->UpdateGrid(from, {from.x + size.x, from.y + size.y}, kLockedTile.x, kLockedTile.y);
    }
}

void GridDrawer::PaintDisabledAreas() {
    TileMapMulti* tilemap = _tilemap.Get();
    if (tilemap == nullptr) {
        return;
    }
    for (const std::shared_ptr<ISectorArea>& area : jCityAreaData->Areas()) {
        if (area == nullptr || area->BusinessSectorId().Value() != static_cast<int>(_sectorType) ||
            !area->IsDisabled()) {
            continue;
        }
        const engine::Vector2Int from = area->LeftBottomGridPos();
        const engine::Vector2Int size = area->GridDimensions();
        tilemap->UpdateGrid(from, {from.x + size.x, from.y + size.y}, kClosedTile.x, kClosedTile.y);
    }
}

// The order decides overlaps: closed areas are painted after locked sectors, so a cell that
// belongs to both shows as closed.
void GridDrawer::OnFinishApplicationInitSignal() {
    PaintLockedSectors();
    PaintDisabledAreas();
    PaintGround();
}

// Repaints the whole ground from the current list of locked sectors, so it can be called again
// after an unlock. The layers are created on the first call that finds a map, a size and a scene;
// later calls refill them.
void GridDrawer::PaintGround() {
    if (_cityMapModel == nullptr) {
        return;
    }
    const MapSize size = GroundGridSizeOf(*_cityMapModel);
    engine::GameObject* parent = GetGameObject().Parent();
    engine::Scene* scene = GetGameObject().GetScene();
    if (size.Width <= 0 || size.Height <= 0 || scene == nullptr) {
        return;
    }
    // Cells of the locked sectors and the closed areas are darker.
    std::vector<std::uint8_t> dark(static_cast<std::size_t>(size.Width) *
                                   static_cast<std::size_t>(size.Height));
    // Rectangles are cut to the map, since a write past the mask would leave the vector. The mask
    // is indexed x * height + y, and the drawing loop below must read it the same way.
    const auto markDark = [&](engine::Vector2Int from, engine::Vector2Int extent) {
        for (int x = std::max(0, from.x); x < std::min(size.Width, from.x + extent.x); ++x) {
            for (int y = std::max(0, from.y); y < std::min(size.Height, from.y + extent.y); ++y) {
                dark[static_cast<std::size_t>(x) * static_cast<std::size_t>(size.Height) +
                     static_cast<std::size_t>(y)] = 1;
            }
        }
    };
    if (CityMapView* mapView = jGameManager->GetMapView(_sectorType)) {
        for (const std::shared_ptr<ICityLockedSector>& locked : mapView->LockedSubMapView().GetViews()) {
            const std::shared_ptr<ILockedSector> sector =
                locked != nullptr ? locked->GetLockedSector() : nullptr;
            if (sector != nullptr) {
                markDark(sector->LeftBottomGridPos(), sector->GridDimensions());
            }
        }
    }
    // The layers stand beside the grid, under the same parent and transform, so they show while
    // the grid is hidden.
    if (m_ground.empty()) {
        // Rounded up in whole numbers: a width of 40 gives (40 + 15) / 16 = 3 columns, the last of
        // them partly filled.
        const int columns = (size.Width + kGroundChunkCells - 1) / kGroundChunkCells;
        const int rows = (size.Height + kGroundChunkCells - 1) / kGroundChunkCells;
        const engine::Transform& own = GetTransform();
        engine::Engine& engine = scene->GetEngine();
        engine::GameObject& ground = engine.CreateGameObject("Ground " + GetGameObject().Name(), parent);
        ground.GetTransform().SetLocalPosition(own.LocalPosition());
        ground.GetTransform().SetLocalRotation(own.LocalRotation());
        ground.GetTransform().SetLocalScale(own.LocalScale());
        // The parts are numbered row by row, and the painting loop works out each part's place
        // from that number alone.
        for (int i = 0; i < columns * rows; ++i) {
            engine::GameObject& part = engine.CreateGameObject("Ground part " + std::to_string(i), &ground);
            m_ground.emplace_back(&part.AddComponent<ui::TileLayer>());
        }
        m_groundColumns = columns;
    }
    // Inject has already multiplied this by the grid's cell scale, so ground and build grid cells
    // have the same size.
    const engine::Vector2 tile = _tileSize;
    for (std::size_t i = 0; i < m_ground.size(); ++i) {
        ui::TileLayer* layer = m_ground[i].Get();
        if (layer == nullptr) {
            continue;
        }
        layer->order = kGroundLayerOrder;
        // Emptied before refilling, so a repaint does not stack tiles on the old ones, and cells
        // skipped below stay open.
        layer->Clear();
        // With 3 columns, part 5 is column 2, row 1, and holds cells from x = 32 and y = 16. The
        // floor of 1 keeps the division valid.
        const int cx = static_cast<int>(i) % std::max(1, m_groundColumns);
        const int cy = static_cast<int>(i) / std::max(1, m_groundColumns);
        for (int x = cx * kGroundChunkCells; x < std::min(size.Width, (cx + 1) * kGroundChunkCells); ++x) {
            for (int y = cy * kGroundChunkCells; y < std::min(size.Height, (cy + 1) * kGroundChunkCells);
                 ++y) {
                engine::Color color = GroundColor(_sectorType, x, y);
                if (dark[static_cast<std::size_t>(x) * static_cast<std::size_t>(size.Height) +
                         static_cast<std::size_t>(y)] != 0) {
                    // The sector maps may share one ground (the sample city lays them on the same
                    // cells): a locked cell is left to the others, and only the Town's map shows it
                    // darkened, under every sector's open cells.
                    if (_sectorType != BusinessSectorsTypes::Town) {
                        continue;
                    }
                    // Blue is reduced a little less than red and green: (0.42, 0.6, 0.34) becomes
                    // (0.21, 0.3, 0.187).
                    color = {color.r * 0.5f, color.g * 0.5f, color.b * 0.55f, 1.0f};
                }
                layer->Add({static_cast<float>(x) * tile.x, static_cast<float>(y) * tile.y},
                           {static_cast<float>(x + 1) * tile.x, static_cast<float>(y + 1) * tile.y}, color);
            }
        }
    }
}

void GridDrawer::OnGroundGridVisibilityChanged(bool visible) {
    // While an object is selected the signal is ignored, and the grid keeps both its tiles and its
    // visibility.
    if (jGameManager->CurrentSelectedObjectView() != nullptr) {
        return;
    }
    // The tiles are chosen before the object is activated, so the grid does not appear with the
    // colours of its last showing.
    SwapGridsColors(visible);
    GetGameObject().SetActive(visible);
}

void GridDrawer::SwapGridsColors(bool enabled) {
    TileMapMulti* tilemap = _tilemap.Get();
    // Hiding needs no repaint, since the next showing picks the tiles afresh.
    if (!enabled || tilemap == nullptr) {
        return;
    }
    // In build mode the grid shows closed unless the selected object belongs to this sector, and
    // having no selection counts as not belonging. Outside build mode it is free.
    const engine::Vector2Int tile =
        jBuildingConstructor->IsBuildModeEnabled() && !AreWeInSelectedSector() ? kClosedTile : kFreeTile;
    tilemap->UpdateGrid({0, 0}, {tilemap->TilesPerGridX, tilemap->TilesPerGridY}, tile.x, tile.y);
    // The fill above has covered the whole grid, locked cells included, so their marks are painted
    // again.
    PaintLockedSectors();
}

void GridDrawer::ClearGrid(const std::shared_ptr<ICityMap>& map) {
    // Edit mode keeps its tiles when the map is cleared, and a clear of another sector's map is
    // ignored.
    if (jEditModeService->IsEditModeEnable() || map == nullptr || map != _cityMapModel) {
        return;
    }
    if (TileMapMulti* tilemap = _tilemap.Get()) {
        tilemap->ClearGrid();
    }
}

void GridDrawer::OnSubSectorUnlocked(const std::shared_ptr<ILockedSector>& lockedSector) {
    if (lockedSector == nullptr ||
        lockedSector->BusinessSectorId().Value() != static_cast<int>(_sectorType)) {
        return;
    }
    const engine::Vector2Int from = lockedSector->LeftBottomGridPos();
    const engine::Vector2Int size = lockedSector->GridDimensions();
    // The free tile is written over the whole rectangle, which removes the locked mark from the
    // build grid. The ground is then repainted from the sectors the map view still lists.
    OnMapCellsChanged(from, {from.x + size.x, from.y + size.y}, CellTileType::Free);
    PaintGround();
}

// Paints the half-open rectangle from start to end in the tile for its type. Mine places look the
// same as free cells.
void GridDrawer::OnMapCellsChanged(engine::Vector2Int start, engine::Vector2Int end, CellTileType type) {
    if (_cityMapModel == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[GridDrawer] No city map of sector " +
                                                std::to_string(static_cast<int>(_sectorType)) +
                                                " yet: its ground cells are not drawn.");
        return;
    }
    const MapSize size = GroundGridSizeOf(*_cityMapModel);
    TileMapMulti* tilemap = _tilemap.Get();
    // The grid is built on demand here when a change arrives before the first redraw, and rebuilt
    // when the map's size no longer matches. Rebuilding replaces the chunks, so the pointer is
    // fetched again afterwards.
    if (tilemap == nullptr || tilemap->TilesPerGridX != size.Width || tilemap->TilesPerGridY != size.Height) {
        CreateMapGrid();
        tilemap = _tilemap.Get();
    }
    if (tilemap == nullptr) {
        return;
    }
    switch (type) {
        case CellTileType::Free:
        case CellTileType::MinePlace: tilemap->UpdateGrid(start, end, kFreeTile.x, kFreeTile.y); break;
        case CellTileType::Closed: tilemap->UpdateGrid(start, end, kClosedTile.x, kClosedTile.y); break;
    }
}

void GridDrawer::DrawAgroGrid(int xTile, int yTile) {
    if (_sectorType != BusinessSectorsTypes::Farm) {
        return;
    }
    if (TileMapMulti* tilemap = _tilemap.Get()) {
        // The end is exclusive, so this covers columns 0 to 22 and rows 0 to 3, 92 cells at most.
        // Tile (1, 1) would be drawn with the inset.
        tilemap->UpdateGrid({0, 0}, {23, 4}, xTile, yTile);
    }
}

// False when nothing is selected and when the selected view has no model, so callers need no check
// of their own.
bool GridDrawer::AreWeInSelectedSector() const {
    const MapObjectView* selected = jGameManager->CurrentSelectedObjectView();
    const std::shared_ptr<IMapObject> model = selected != nullptr ? selected->MapObjectModel() : nullptr;
    return model != nullptr && model->SectorId().Value() == static_cast<int>(_sectorType);
}

bool GridDrawer::IsAgro() const {
    const MapObjectView* selected = jGameManager->CurrentSelectedObjectView();
    const std::shared_ptr<IMapObject> model = selected != nullptr ? selected->MapObjectModel() : nullptr;
    // Goes by the type of the selected object alone; the drawer's own sector plays no part.
    return model != nullptr && model->ObjectTypeID().Value() == kAgroFieldId;
}

GridDrawer& BuildGroundGridDrawer(engine::Engine& engine, engine::GameObject& parent,
                                  BusinessSectorsTypes sector, const std::string& name) {
    engine::GameObject& object = engine.CreateGameObject("GridDrawer " + name, &parent);
    auto& drawer = object.AddComponent<GridDrawer>();
    // OnStartCityMapInitialization compares this value, so it must be set before that signal
    // arrives or the drawer misses its map.
    drawer._sectorType = sector;
    drawer._gridMaterial = std::make_shared<engine::Material>("GroundGrid", "Farrowdale/GroundGrid");
    return drawer;
}

}  // namespace fd
