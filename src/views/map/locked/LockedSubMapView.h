#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}
namespace tween {
class Tweener;
}

class ICityLockedSector;
class ICityMapSettings;
class ICityPopulation;
class IUIManager;
class ILockedSectorLabel;
class IWorldSpaceCanvas;
class ILockedSector;
class IUnlockSectorService;
class SignalLockedSectorChangedState;
class ShowWindowSignal;
class SignalOnCityPopulationUpdated;
class UnlockedHutsSignal;
class SignalOnLockedSubSectorTap;

// The locked sub-sectors of one city map as the map shows them. It keeps the locked sectors added
// to the map, in order, one locked sector view for each sector with a record, and which cell
// belongs to which locked sector (the first sector added keeps a cell two sectors share). A
// sector's view goes when the sector is unlocked or the map cleared; its cells stay until the
// unlock service removes them.
//
// In the scene (SetScene) the views are scene objects under the map's object, taken from one pool
// per kind of sector (multi-level, hut, and plain for the others; the reward pool is kept but not
// drawn from) and cloned from the registered view templates; each carries a copy of its sector's
// art, whose template the city map settings name by the sector's art name. A sector whose art has
// no template gets no view (logged); its cells are still recorded. Without a scene the views are
// plain objects that keep only their sector and state (the map's services in unit tests).
//
// Main thread only, except GetLockedSectorByGridPoint, which the block service's worker calls
// while the main thread writes: the cell map is guarded by its own lock.
class LockedSubMapView {
public:
    using Views = std::vector<std::shared_ptr<ICityLockedSector>>;

    // What the views in the scene need; every pointer not owned.
    struct Scene {
        engine::GameObject* root = nullptr;  // the parent of the views
        assets::TemplateRegistry* templates = nullptr;
        ICityMapSettings* settings = nullptr;
        tween::Tweener* tweener = nullptr;                // may be null: no bounce
        IUnlockSectorService* unlockService = nullptr;    // may be null: taps do nothing
        SignalOnLockedSubSectorTap* tapSignal = nullptr;  // may be null
        IWorldSpaceCanvas* canvas = nullptr;              // may be null: no labels
        // What opens the huts: the city's population as it changes, and the news that a hut is
        // to open (each may be null: the huts then stay shut).
        ICityPopulation* population = nullptr;
        SignalOnCityPopulationUpdated* populationUpdated = nullptr;
        UnlockedHutsSignal* unlockedHuts = nullptr;
        // The panel road: a priced multi-level sector at its last state opens the locked sector
        // panel, and while that panel shows its taps do nothing (each may be null).
        ShowWindowSignal* showWindow = nullptr;
        IUIManager* uiManager = nullptr;
        float gridCellScale = 1.0f;
    };

    LockedSubMapView();
    ~LockedSubMapView();
    LockedSubMapView(const LockedSubMapView&) = delete;
    LockedSubMapView& operator=(const LockedSubMapView&) = delete;

    // Views made from now on are scene objects (see the class comment).
    void SetScene(const Scene& scene);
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
    // The lock label of the locked sector with that id; null when it has none (no view, or the
    // canvas gave none).
    ILockedSectorLabel* GetSectorLabel(int lockedSectorId) const;
    // The labels of the sector views, in the same order (views without one left out).
    std::vector<ILockedSectorLabel*> Labels() const;
    // The locked sector covering the cell; null when none does. Any thread.
    std::shared_ptr<ILockedSector> GetLockedSectorByGridPoint(engine::Vector2Int cell) const;
    // Forgets every cell of the sector (the cells another sector holds stay).
    void RemoveLockedSectorGridPositions(const ILockedSector& sector);
    // The nearest view of that business sector whose sector is unlockable (by the squared distance
    // of its centre to the point; the first of equals); null when none is.
    LockedSectorView* GetClosestAvailableSector(BusinessSectorsTypes businessSector,
                                                const engine::Vector3& point) const;
    // The sector was opened: it and its view leave the map (its cells stay).
    void UnlockSector(const std::shared_ptr<ICityLockedSector>& sector);
    // A tap on a sector that cannot be opened by a tap: its label gives the hint of the sector's
    // kind and shows it, then the tap signal. Nothing for a sector without a view.
    void TapSector(const std::shared_ptr<ICityLockedSector>& sector);
    // A click on a sector's label: the tap signal alone.
    void OnLabelClick(const std::shared_ptr<ICityLockedSector>& sector);
    // The locked sectors changed: every view decides its state again.
    void UpdateMap();
    // Every sector and view leaves; the cells stay.
    void Clear();

    // How many refreshes UpdateMap asked for.
    std::size_t Updates() const { return m_updates; }
    // The idle views of a pool (scene views only).
    std::size_t IdleViews(LockedSectorView::Kind kind) const;

    // The names of the view templates of each kind.
    static const char* TemplateName(LockedSectorView::Kind kind);

private:
    struct CellHash {
        std::size_t operator()(const engine::Vector2Int& cell) const noexcept {
            return std::hash<long long>{}((static_cast<long long>(cell.x) << 32) ^
                                          static_cast<unsigned>(cell.y));
        }
    };
    struct Entry {
        int id = 0;
        LockedSectorView* view = nullptr;
        std::unique_ptr<LockedSectorView> owned;  // a view without a scene
        ILockedSectorLabel* label = nullptr;      // not owned: the canvas's pool holds it
    };

    void RecordCells(const std::shared_ptr<ILockedSector>& record);
    // A view of the kind from its pool (cloned from its template when none is idle); null when the
    // template is missing.
    LockedSectorView* TakeView(LockedSectorView::Kind kind);
    void FreeView(Entry& entry);
    // Plays the canvas's unlock effect over the view of a sector that opened.
    void PlayUnlockEffect(LockedSectorView* view);
    // The template of the sector's art; null (logged by the settings) when none is named or built.
    const engine::GameObject* AreaTemplate(std::string_view artName);
    void OnViewTapped(LockedSectorView& view);
    void DispatchTap(int lockedSectorId);
    // The hut views whose sectors the city's population reaches open (each once: only the first
    // removal from the unlock service's hut list opens it).
    void OnPopulationUpdated();
    // The hut of that sector opens (once, as above).
    void OnHutUnlocked(int lockedSectorId);
    void UnlockHut(int lockedSectorId);

    Views m_views;
    std::vector<Entry> m_sectorViews;
    mutable std::mutex m_cellsMutex;
    std::unordered_map<engine::Vector2Int, std::shared_ptr<ILockedSector>, CellHash> m_cells;
    SignalLockedSectorChangedState* m_changedState = nullptr;  // not owned
    LockedSectorView::Cover m_cover;
    std::size_t m_updates = 0;

    Scene m_scene;
    signals::ScopedConnection m_populationListener;
    signals::ScopedConnection m_hutsListener;
    std::array<std::unique_ptr<engine::GameObject>, 4> m_viewTemplates;
    std::array<std::vector<engine::ObjectRef<LockedSectorView>>, 4> m_pools;
    std::map<std::string, std::unique_ptr<engine::GameObject>, std::less<>> m_areaTemplates;
};

}  // namespace fd
