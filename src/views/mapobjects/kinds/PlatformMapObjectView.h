#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "contracts/city/mapobjects/IPlatformSlots.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/components/MaterialMode.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

namespace ui {
class SpriteRenderer;
}
class IPopupManager;

// One slot's sprites on a platform view, coloured by its slot's status.
class BuildingGroup final : public IBuildingGroup {
public:
    BuildingGroup() = default;
    // A template's group is copied into its clones (the sprites are remapped by the view).
    BuildingGroup(const BuildingGroup& other) : IBuildingGroup(), sprites(other.sprites) {}

    // Set in the template.
    std::vector<engine::ObjectRef<ui::SpriteRenderer>> sprites;

    // Every sprite takes `material` and is shown or hidden with its object.
    void ShowCustomMaterial(const engine::MaterialPtr& material, bool show) override;
    void ShowDefault() { ShowCustomMaterial(m_materialDefault, true); }
    void Hide() { ShowCustomMaterial(m_materialDefault, false); }
    void ShowSelected() { ShowCustomMaterial(m_materialPreview, true); }
    void ShowSemiTransparent() { ShowCustomMaterial(m_materialRequired, true); }
    void SetMaterials(engine::MaterialPtr defaultMaterial, engine::MaterialPtr preview,
                      engine::MaterialPtr required);
    void SetRequirement(std::optional<PlatformSlotState> requirement) {
        m_requirement = std::move(requirement);
    }
    const std::optional<PlatformSlotState>& GetRequirement() const { return m_requirement; }
    RequirementStatus GetRequirementStatus() const override;
    // The object of the first sprite; null without one.
    engine::GameObject* GetGameObject() const;
    // Whether the first sprite's object is shown.
    bool IsShown() const;
    const engine::MaterialPtr& ShownMaterial() const;

private:
    engine::MaterialPtr m_materialDefault;
    engine::MaterialPtr m_materialPreview;
    engine::MaterialPtr m_materialRequired;
    std::optional<PlatformSlotState> m_requirement;
};

// The view of a platform: a building whose footprint is a polygon of cells and whose slots take
// the buildings it asks for. Each slot is drawn by one group of sprites, coloured by the slot's
// status (and, while a building is dragged in build mode, by whether it fits); a fulfilled platform
// that swaps its art shows its fulfilled art instead. The polygon's cells point to the platform on
// the city grid. A tap opens the platform panel or claims its rewards when fulfilled, else shows
// the requirements popup (unless every placed building holds unclaimed rewards). Main thread only.
class PlatformMapObjectView final
    : public engine::CloneableComponent<PlatformMapObjectView, AMapBuildingView>,
      public IPlatformMapObjectView {
public:
    PlatformMapObjectView() = default;
    PlatformMapObjectView(const PlatformMapObjectView& other);
    PlatformMapObjectView& operator=(const PlatformMapObjectView&) = delete;
    ~PlatformMapObjectView() override;

    void Inject(ioc::Injector& in) override;
    void Awake() override;

    // Set in the template.
    std::vector<BuildingGroup> _groups;
    std::vector<engine::Vector2Int> _vertices;
    engine::ObjectRef<engine::GameObject> _center;
    engine::MaterialPtr _materialPreview;
    engine::MaterialPtr _materialRequired;
    engine::MaterialPtr _materialDefault;
    bool _replaceArtWhenFulfilled = false;
    std::vector<engine::ObjectRef<engine::GameObject>> _graphicToEnableOnFulfilled;
    std::vector<engine::ObjectRef<engine::GameObject>> _graphicToDisableOnFulfilled;

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;
    bool IsMovable() const override;
    // The world position of the centre (the view's own without one).
    engine::Vector3 GetPosition() override;
    engine::Vector3 GetLookerOffset();

    // IPlatformMapObjectView.
    std::vector<IBuildingGroup*> ActiveGroups() const override;
    void UpdateGroup(IBuildingGroup& group) override;
    bool IsNeighborhood() const override { return !_replaceArtWhenFulfilled; }
    engine::GameObject* GetGroup(int index) const override;
    std::vector<engine::Vector2Int> GetOccupiedCells() const override;
    bool OccupiesCell(engine::Vector2Int cell) const override;
    void SetBuilding(int index, int mapId) override;
    void ShowPreview(MapObjectView& dragged) override;
    void HidePreview() override;
    void OnSelectionChanged(bool selected) override;
    void KeepDropAreaOpen(bool open) override;
    bool IsDropAreaOpen() const { return m_dropAreaOpen; }

    // Swaps to the fulfilled art when the platform swaps art and its model is fulfilled.
    void CheckComplete();
    // The map id placed in the slot; none while it is empty.
    std::optional<int> BuildingInSlot(int index) const;
    BuildingGroup* Group(int index);

    // The cells inside the polygon, x-major within its bounding box (even-odd rule on the cell
    // corners: a cell on a right or top edge that runs along an axis lies outside).
    static std::vector<engine::Vector2Int> GetCellsInsidePolygon(
        std::span<const engine::Vector2Int> vertices);
    // Whether GetCellsInsidePolygon(vertices) lists `cell`, without listing them.
    static bool IsCellInsidePolygon(std::span<const engine::Vector2Int> vertices, engine::Vector2Int cell);

    IPopupManager* jPopupManager = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnObjectTapInternal() override;
    void OnBuildingTap() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    bool IsFulfilled() const;
    std::vector<PlatformSlotState> Slots() const;
    void InitGroupsGraphics();
    void ShowFulfilledArt(bool fulfilled);
    void UpdateGroupByStatus(const PlatformSlotState& requirement, BuildingGroup& group);
    void CacheIndividualCells();
    MaterialMode ShownMode() const;
    void ApplyDropAreaColliders();

    std::map<int, int> m_buildingsMap;
    std::vector<BuildingGroup*> m_activeGroups;
    BuildingGroup* m_previewGroup = nullptr;
    std::optional<PlatformSlotState> m_previewRequirement;
    // Held open as a drop target, the colliders stay on in the construction mode too; they are set
    // again at each change of material mode.
    bool m_dropAreaOpen = false;
    signals::ScopedConnection m_dropAreaModes;
};

}  // namespace fd
