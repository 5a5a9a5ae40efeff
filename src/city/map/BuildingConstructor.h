#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "city/map/BaseConstructor.h"

namespace fd {

class CityMapView;
class IBuildConfirmPanelModel;
class IEditModeService;
class IMapObjectPlacementService;
class IMergeService;
class IUIManager;
class SignalMoveMapObjectView;
class SignalOnConfirmConstractInView;
class SignalSimulateLongTap;

// Carries one building through the build mode: a new one bought in the shop, one taken back out
// of storage, or a placed one lifted to move it. It holds the model and its view, finds the first
// cell of a new building, has the map view create the view there, follows the drag cell by cell,
// answers whether the current cell is constructable, and on confirmation hands the building to its
// sector map (mount, restore or move). It owns none of what it holds: a new model comes from the
// generator's pool and goes back there when the placement is cancelled or finds no cell.
// Main thread only.
class BuildingConstructor final : public BaseConstructor {
public:
    using CellCallback = std::function<void(std::optional<engine::Vector2Int> cell)>;

    void Inject(ioc::Injector& in);

    bool IsCurrentlySelectObject() const override { return m_isCurrentlySelectObject; }
    void IsCurrentlySelectObject(bool value) override { m_isCurrentlySelectObject = value; }
    bool IsBuildModeEnabled() const override { return m_isBuildModeEnabled; }
    // Offers the game's selected view, and on a change tells the HUD (unless quick build) and the
    // merge service; off also drops the held object's new flag.
    void IsBuildModeEnabled(bool value) override;
    bool IsBuildNewBuilding() const override { return m_isBuildNewBuilding; }
    void IsBuildNewBuilding(bool value) override { m_isBuildNewBuilding = value; }
    MapObjectView* SelectedObjectView() const override { return m_selectedObjectView; }
    void SelectedObjectView(MapObjectView* value) override { m_selectedObjectView = value; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return m_selectedModel; }
    void SelectedModel(std::shared_ptr<IMapObject> value) override { m_selectedModel = std::move(value); }
    // Whether the held building may stand on the cell its view is dragged to.
    bool IsConstructionAvailable() override;
    using BaseConstructor::IsConstructionAvailable;

    bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                         BuildingSubCategories subCategory) override;
    void CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                         std::function<void(bool)> completion) override;
    bool CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) override;
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) override;
    // The building constructor deletes nothing.
    bool StartDeleteMapObject(Id_IMapObjectType, int, engine::Vector3) override { return false; }
    void OnSelectMapObject(MapObjectView* view, bool isSelected) override;
    void ConfirmChangeObject() override;
    void CancelChangeObject() override;

    // A long tap on a placed building: lifts it unless it is fixed, blocked or something is held.
    void ActivateBuildingMode(MapObjectView& pressedObject);
    // The held view moves to the cell (the model moves on confirmation).
    void PreMoveMapObject(engine::Vector2Int newPosition);
    // The first constructable cell for the object near the camera's centre; none when there is none.
    void FindConstructionGridPosAsync(const IMapObject& mapObject, CellCallback callback);
    // Width 1 or 3: one cell further along X; every other width keeps the cell.
    static engine::Vector2Int CorrectGridPosBasedOnGridSize(const IMapObject& mapObject,
                                                            engine::Vector2Int cell);
    // The cell of the object's sector map under the screen point (the zero point on a miss).
    engine::Vector2Int ConvertScreenToGridPos(const IMapObject& mapObject,
                                              const engine::Vector3& screenPoint) const;

    IUIManager* jUIManager = nullptr;                                           // not owned
    IMapObjectPlacementService* jPlacementService = nullptr;                    // not owned
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;                // not owned
    SignalSimulateLongTap* jSignalSimulateLongTap = nullptr;                    // not owned
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;  // not owned
    IEditModeService* jEditModeService = nullptr;                               // not owned
    IMergeService* jMergeService = nullptr;                                     // not owned
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;                 // not owned

private:
    bool IsQuickBuild() const;
    bool IsEditModeOn() const;
    CityMapView* MapViewOf(const IMapObject& mapObject) const;
    // Holds a new model and switches build mode on.
    void HoldNew(const std::shared_ptr<IMapObject>& model);
    // A model of the shop item from the pool, set up as the item says; null without a prototype.
    std::shared_ptr<IMapObject> ModelOf(const BuildingItemData& itemData);
    // Puts the held new model at the finger position or, without one, at its first cell, and has
    // the map view create its view; `completion` (may be none) gets whether it was put.
    void SetMapObjectAndSelectIt(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 screenPosition,
                                 std::function<void(bool)> completion);
    bool SetMapObjectAndSelectIt(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell);
    void AddToMap(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell, bool fromBar,
                  engine::Vector3 screenPosition);
    void OnMapObjectAdded(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell, bool fromBar,
                          engine::Vector3 screenPosition);
    // The creation of the held new model found no cell: it ends as a cancel does.
    void EndCreationWithoutCell(const std::shared_ptr<IMapObject>& mapObject);
    void DeselectObject();
    // While a standing building is held its model keeps the cell it stands on, however its view
    // moves under the finger: the confirmation moves it from there, a cancel takes it back there.
    void KeepHeldModelsCell();
    void ReleaseHeldModelsCell();

    bool m_isCurrentlySelectObject = false;
    bool m_isBuildNewBuilding = false;
    MapObjectView* m_selectedObjectView = nullptr;  // not owned: its scene object owns it
    std::shared_ptr<IMapObject> m_selectedModel;
    // The model whose view's moves KeepHeldModelsCell holds off its position; null when none.
    std::shared_ptr<IMapObject> m_cellKeptFor;
    // Outlives nothing: answers of searches that end after the constructor are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
