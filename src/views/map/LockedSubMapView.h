#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

class ICityLockedSector;
class ILockedSector;
class SignalLockedSectorChangedState;

// The locked sub-sectors of one city map as the map shows them. It keeps the locked sectors added
// to the map, in order, one locked sector view for each sector with a record, and which cell
// belongs to which locked sector (the first sector added keeps a cell two sectors share). A
// sector's view goes when the sector is unlocked or the map cleared; its cells stay until the
// unlock service removes them. Their scene art, labels and unlock effects come with the locked
// sector views' look. Main thread only, except GetLockedSectorByGridPoint, which a worker may call
// while the main thread writes.
class LockedSubMapView {
public:
    using Views = std::vector<std::shared_ptr<ICityLockedSector>>;

    LockedSubMapView();
    ~LockedSubMapView();
    LockedSubMapView(const LockedSubMapView&) = delete;
    LockedSubMapView& operator=(const LockedSubMapView&) = delete;

    // The signal the views announce their changes of state with (may be null).
    void SetChangedStateSignal(SignalLockedSectorChangedState* signal) { m_changedState = signal; }
    // What decides whether a sector lies under a cloud or its veil (the clouds' side sets it while
    // the clouds are loaded): given to every view, those made later included. Without it every
    // view is Available. The views decide again at their next update.
    void SetCover(const LockedSectorView::Cover& cover);

    // Adds a locked sector (null is ignored; a sector already there is not added twice): its view
    // and its cells.
    void Add(const std::shared_ptr<ICityLockedSector>& sector);
    // The locked sectors on the map, in the order they were added.
    const Views& GetViews() const { return m_views; }
    // The view of the locked sector with that id; null when it has none.
    LockedSectorView* GetSectorView(int lockedSectorId) const;
    // The sector views, in the order their sectors were added.
    std::vector<LockedSectorView*> SectorViews() const;
    // The locked sector covering the cell; null when none does.
    std::shared_ptr<ILockedSector> GetLockedSectorByGridPoint(engine::Vector2Int cell) const;
    // Forgets every cell of the sector (the cells another sector holds stay).
    void RemoveLockedSectorGridPositions(const ILockedSector& sector);
    // The sector was opened: it and its view leave the map (its cells stay).
    void UnlockSector(const std::shared_ptr<ICityLockedSector>& sector);
    // The locked sectors changed: every view decides its state again.
    void UpdateMap();
    // Every sector and view leaves; the cells stay.
    void Clear();

    // How many refreshes UpdateMap asked for.
    std::size_t Updates() const { return m_updates; }

private:
    struct CellHash {
        std::size_t operator()(const engine::Vector2Int& cell) const noexcept {
            return std::hash<long long>{}((static_cast<long long>(cell.x) << 32) ^
                                          static_cast<unsigned>(cell.y));
        }
    };

    Views m_views;
    std::vector<std::pair<int, std::unique_ptr<LockedSectorView>>> m_sectorViews;
    mutable std::mutex m_cellsMutex;
    std::unordered_map<engine::Vector2Int, std::shared_ptr<ILockedSector>, CellHash> m_cells;
    SignalLockedSectorChangedState* m_changedState = nullptr;  // not owned
    LockedSectorView::Cover m_cover;
    std::size_t m_updates = 0;
};

// Draws the borders of a map's locked sub-sectors. Declared as far as the city map view uses it:
// it keeps the sectors of its last mesh; the strips and fence signs come with the border art.
class LockedSubSectorBorderGenerator {
public:
    // Builds the border mesh along every sector of the list.
    void CreateMesh(const LockedSubMapView::Views& views, bool depth) {
        m_meshSectors = views;
        m_depth = depth;
        ++m_meshes;
    }
    // Its scene object is shown.
    bool IsActive() const { return m_active; }
    void SetActive(bool value) { m_active = value; }

    // The sectors and depth flag of the last mesh; how many meshes were built.
    const LockedSubMapView::Views& MeshSectors() const { return m_meshSectors; }
    bool MeshDepth() const { return m_depth; }
    std::size_t Meshes() const { return m_meshes; }

private:
    LockedSubMapView::Views m_meshSectors;
    bool m_depth = false;
    bool m_active = false;
    std::size_t m_meshes = 0;
};

}  // namespace fd
