#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace fd {

class ICityLockedSector;

// The locked sub-sectors of one city map as the map shows them. Declared as far as the city map
// view and its mediator use it: it keeps the locked sectors added to the map, in order; their
// scene views, labels and unlock effects come with the locked sector views. Main thread only.
class LockedSubMapView {
public:
    using Views = std::vector<std::shared_ptr<ICityLockedSector>>;

    // Adds a locked sector (null is ignored; a sector already there is not added twice).
    void Add(const std::shared_ptr<ICityLockedSector>& sector);
    // The locked sectors on the map, in the order they were added.
    const Views& GetViews() const { return m_views; }
    // The sector was opened: it leaves the map.
    void UnlockSector(const std::shared_ptr<ICityLockedSector>& sector);
    // The locked sectors changed: the views refresh.
    void UpdateMap() { ++m_updates; }
    void Clear() { m_views.clear(); }

    // How many refreshes UpdateMap asked for.
    std::size_t Updates() const { return m_updates; }

private:
    Views m_views;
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
