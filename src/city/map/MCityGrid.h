#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "contracts/city/map/ICityGrid.h"

namespace fd {

namespace ioc {
class Injector;
}

class CityMapServices;
class ICityMapSettings;
class IMergeService;
class IPlatformsService;
class SignalMergeBuilding;
class SignalOnMapObjectMoved;

// The cell grid of one sector map (see ICityGrid). Cells are kept column by column; the tile size
// is read from the city map settings once the grid is injected. Without a merge service merging
// counts as off, so every other object in a tested rectangle is a conflict. A grid is made on a
// worker with its map (see CityMapServices): it injects the settings and its finder, and finds its
// signals, the merge service and the platforms registry the first time it acts.
class MCityGrid final : public ICityGrid {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();
    // Fills the services still null from the finder, once. Main thread only.
    void ResolveServices() const;

    int AddMapCellsChangedListener(CellsChangedListener listener) override;
    void RemoveMapCellsChangedListener(int handle) override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    engine::Vector2Int Dimensions() const override { return {m_width, m_height}; }

    void CreateGrid(int width, int height) override;

    CityGridCellRef Cell(int x, int y) const override;

    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override;
    void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override;
    void MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition,
                       const std::shared_ptr<IMapObject>& mapObject) override;
    void RemoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override;

    void ClearGrid() override;
    void CacheGrid() override;
    std::vector<std::shared_ptr<IMapObject>> RestoreGrid() override;

    bool ContainsOtherMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                 const SearchData& context, bool sendEvent) override;
    bool ContainsBlockingMapObjects(engine::Vector2Int startCell, engine::Vector2Int endCell,
                                    const ICityMap& cityMap, int exceptMapId) const override;
    void RefreshMergeBuildingState(const std::shared_ptr<IMapObject>& mapObject, bool isMergeable) override;

    bool Contains(int x, int y) const override;
    bool Contains(engine::Vector2Int leftBottomPos, engine::Vector2Int dimension) const override;

    void SetMapCell(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject) override;

    int OccupiedCellsCount() const override { return m_occupied; }

    // Whether `pos` lies in the object's footprint (its map position over its whole dimensions).
    static bool CellContainsPoint(const IMapObject& cellObject, engine::Vector2Int pos);

    float TileSize() const { return m_tileSize; }

    CityMapServices* jServices = nullptr;                               // not owned; null in unit tests
    ICityMapSettings* jCityMapSettings = nullptr;                       // not owned
    mutable SignalMergeBuilding* fSignalMergeBuilding = nullptr;        // not owned
    mutable SignalOnMapObjectMoved* fSignalOnMapObjectMoved = nullptr;  // not owned
    mutable IMergeService* fMergeService = nullptr;                     // may be null: merging is off
    mutable IPlatformsService* fPlatformsService = nullptr;             // not owned

private:
    mutable bool m_servicesResolved = false;
    using Listeners = std::vector<std::pair<int, CellsChangedListener>>;

    // The object entry of an inside cell, or null.
    const std::shared_ptr<IMapObject>* ValueAt(int x, int y) const;
    std::shared_ptr<IMapObject>* MutableValueAt(int x, int y);
    // Writes a cell's value, keeping the occupied count.
    void Write(std::shared_ptr<IMapObject>& cell, std::shared_ptr<IMapObject> value);
    void RaiseCellsChanged(engine::Vector2Int start, engine::Vector2Int end, CellTileType type) const;
    void Notify(const std::shared_ptr<IMapObject>& mapObject, bool value, bool sendEvent);
    void DispatchMerge(const std::shared_ptr<IMapObject>& mapObject, bool value) const;
    bool IsPartOfPlatform(const IMapObject& mapObject) const;

    int m_width = 0;
    int m_height = 0;
    float m_tileSize = 0.0f;  // until the settings are read
    float m_cellSize = 0.0f;  // the tile size when the grid was made: a cell's origin is its index times it
    // The object on each cell; column x holds entries x * Height .. x * Height + Height - 1.
    std::vector<std::shared_ptr<IMapObject>> m_cells;
    int m_occupied = 0;
    std::vector<std::pair<std::shared_ptr<IMapObject>, Vector2F>> m_cacheMapObjectPositions;
    std::shared_ptr<IMapObject> m_lastPositiveCell;

    mutable std::mutex m_listenersMutex;
    std::shared_ptr<const Listeners> m_listeners = std::make_shared<const Listeners>();
    int m_nextListenerHandle = 1;
};

}  // namespace fd
