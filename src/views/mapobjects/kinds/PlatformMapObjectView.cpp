/*
 * Draws a platform's slots as sprite groups, marks its polygon of cells on the city grid and
 * answers taps on it. Awake hands the template's materials to the groups; InitializeView then
 * binds a model, resets the state kept for the last one and rebuilds the groups from the slot
 * states. From there callers change the looks through ShowPreview, HidePreview, OnSelectionChanged
 * and UpdateGroup, while SetBuilding records a placed building and may swap in the fulfilled art.
 * The active-group list and the preview pointer point into _groups, so that vector must keep its
 * size once a model is shown.
 */
#include "views/mapobjects/kinds/PlatformMapObjectView.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PlatformRequirementsPopupSettings.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/KindTaps.h"

namespace fd {
namespace {

std::string InvalidIndexWarning(int index, std::size_t groups) {
    return "Invalid requirement Index: " + std::to_string(index) + ". A number between 0 and " +
           std::to_string(groups) + " is required";
}

// Type and level must both match exactly: a slot asking for id 7 at level 2 refuses id 7 at level
// 3. The slot's status is not part of the answer, so callers test for Available themselves.
bool Fits(const PlatformSlotState& slot, const IMapObject& building) {
    return slot.BuildingId == building.ObjectTypeID().Value() && slot.BuildingLevel == building.Level();
}

}  // namespace

// --- BuildingGroup ---

void BuildingGroup::ShowCustomMaterial(const engine::MaterialPtr& material, bool show) {
    // Hide comes through here too, so a hidden sprite also gets a material assigned. A handle that
    // reads null is skipped and the rest of the group still changes.
    for (const auto& sprite : sprites) {
        ui::SpriteRenderer* renderer = sprite.Get();
        if (renderer == nullptr) {
            continue;
        }
        renderer->SetSharedMaterial(material);
        renderer->GetGameObject().SetActive(show);
    }
}

// Copying a group takes only its sprites, so a cloned group has null materials until this runs. It
// must come before the first show or hide, because both assign one of these three.
void BuildingGroup::SetMaterials(engine::MaterialPtr defaultMaterial, engine::MaterialPtr preview,
                                 engine::MaterialPtr required) {
    m_materialDefault = std::move(defaultMaterial);
    m_materialPreview = std::move(preview);
    m_materialRequired = std::move(required);
}

// None means no slot state is attached to the group. Every status other than Complete, Available
// included, reads as InProgress.
RequirementStatus BuildingGroup::GetRequirementStatus() const {
    if (!m_requirement.has_value()) {
        return RequirementStatus::None;
    }
    return m_requirement->Status == PlatformSlotStatus::Complete ? RequirementStatus::Complete
                                                                 : RequirementStatus::InProgress;
}

engine::GameObject* BuildingGroup::GetGameObject() const {
    ui::SpriteRenderer* renderer = sprites.empty() ? nullptr : sprites.front().Get();
    return renderer != nullptr ? &renderer->GetGameObject() : nullptr;
}

bool BuildingGroup::IsShown() const {
    const engine::GameObject* object = GetGameObject();
    return object != nullptr && object->ActiveSelf();
}

const engine::MaterialPtr& BuildingGroup::ShownMaterial() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const engine::MaterialPtr kNone;
    ui::SpriteRenderer* renderer = sprites.empty() ? nullptr : sprites.front().Get();
    return renderer != nullptr ? renderer->SharedMaterial() : kNone;
}

// --- PlatformMapObjectView ---

PlatformMapObjectView::PlatformMapObjectView(const PlatformMapObjectView& other)
    : CloneableComponent(other),
      _groups(other._groups),
      _vertices(other._vertices),
      _center(other._center),
      _materialPreview(other._materialPreview),
      _materialRequired(other._materialRequired),
      _materialDefault(other._materialDefault),
      _replaceArtWhenFulfilled(other._replaceArtWhenFulfilled),
      _graphicToEnableOnFulfilled(other._graphicToEnableOnFulfilled),
      _graphicToDisableOnFulfilled(other._graphicToDisableOnFulfilled) {}

PlatformMapObjectView::~PlatformMapObjectView() = default;

// The handles copied by the constructor still refer to the template's objects; without the remap a
// clone would show and hide the template's sprites and graphics. The constructor leaves out the
// active groups and the preview for a like reason: their pointers would lead into the other view's
// _groups.
void PlatformMapObjectView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    for (BuildingGroup& group : _groups) {
        for (auto& sprite : group.sprites) {
            sprite = clones.Remap(sprite);
        }
    }
    _center = clones.Remap(_center);
    for (auto* list : {&_graphicToEnableOnFulfilled, &_graphicToDisableOnFulfilled}) {
        for (auto& object : *list) {
            object = clones.Remap(object);
        }
    }
}

void PlatformMapObjectView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    in(jPopupManager);
}

// The groups get their materials ahead of the base's creation step, so they are ready before a
// model can be drawn.
void PlatformMapObjectView::Awake() {
    for (BuildingGroup& group : _groups) {
        group.SetMaterials(_materialDefault, _materialPreview, _materialRequired);
    }
    AMapBuildingView::Awake();
}

std::span<const std::string_view> PlatformMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kPlatformMapObjectView;
}

// Both flags of the model must agree, and a view without a model does not move.
bool PlatformMapObjectView::IsMovable() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    return model != nullptr && model->IsMovable() && model->ManualUnblockMove();
}

engine::Vector3 PlatformMapObjectView::GetPosition() {
    if (const engine::GameObject* center = _center.Get()) {
        return center->GetTransform().Position();
    }
    return GetTransform().Position();
}

// With the view at (2, 0, 0) and its centre at (5, 1, 0) the offset is (3, 1, 0). Without a centre
// GetPosition falls back to the view's own position and the offset is zero.
engine::Vector3 PlatformMapObjectView::GetLookerOffset() {
    return GetPosition() - GetTransform().Position();
}

// A missing model, or one that does not implement IFulfillable, counts as not fulfilled.
bool PlatformMapObjectView::IsFulfilled() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(model.get());
    return fulfillable != nullptr && fulfillable->IsFulfilled();
}

// Asks the model afresh at each call, so callers see the current statuses, unlike the state stored
// in a group by SetRequirement. The list is empty without a model or when the model has no slots.
std::vector<PlatformSlotState> PlatformMapObjectView::Slots() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    const auto* slots = engine::CachedDynamicCast<const IPlatformSlots>(model.get());
    return slots != nullptr ? slots->SlotStates() : std::vector<PlatformSlotState>{};
}

void PlatformMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    // A pooled view serves one platform after another: the slots of the last one are not this one's.
    m_buildingsMap.clear();
    // The preview is forgotten rather than repainted: for a model with slots, InitGroupsGraphics
    // hides each group and draws it anew.
    m_previewGroup = nullptr;
    m_previewRequirement.reset();
    const std::shared_ptr<IMapObject> object = MapObjectModel();
    if (engine::CachedDynamicCast<const IPlatformSlots>(object.get()) != nullptr) {
        InitGroupsGraphics();
    }
    if (auto* timed = engine::CachedDynamicCast<ITimedRewards>(object.get())) {
        // A model that can be fulfilled starts its reward timer only once it is fulfilled; a model
        // with timed rewards that is not IFulfillable starts it at once.
        const bool isPlatform = engine::CachedDynamicCast<const IFulfillable>(object.get()) != nullptr;
        if (!isPlatform || IsFulfilled()) {
            timed->InitTimerForReward();
        }
    }
    CacheIndividualCells();
}

// Starts from a blank state, every group hidden and without a slot, so that groups the new model
// does not use keep nothing from the last one. Groups matched to a slot are then drawn and listed
// as active.
void PlatformMapObjectView::InitGroupsGraphics() {
    m_activeGroups.clear();
    for (BuildingGroup& group : _groups) {
        group.SetRequirement(std::nullopt);
        group.Hide();
    }
    if (_replaceArtWhenFulfilled) {
        // The art is set for both outcomes, since a reused view may still show the fulfilled art
        // of its last platform. When fulfilled, the return leaves the active list empty and the
        // groups without requirements, so no slot is drawn over the new art.
        const bool fulfilled = IsFulfilled();
        ShowFulfilledArt(fulfilled);
        if (fulfilled) {
            return;
        }
    }
    for (const PlatformSlotState& requirement : Slots()) {
        // Slot indices come from the model and group counts from the template, so they can
        // disagree. With 3 groups, index 3 or -1 is logged and skipped, and the other slots are
        // still drawn.
        if (requirement.Index < 0 || requirement.Index >= static_cast<int>(_groups.size())) {
            engine::Log::Warning(InvalidIndexWarning(requirement.Index, _groups.size()));
            continue;
        }
        BuildingGroup& group = _groups[static_cast<std::size_t>(requirement.Index)];
        group.SetRequirement(requirement);
        UpdateGroupByStatus(requirement, group);
        m_activeGroups.push_back(&group);
    }
}

// Called with false, it restores the unfulfilled graphics but shows no group; drawing the slots is
// left to InitGroupsGraphics. An object listed in both lists follows the enable list, which is
// applied last.
void PlatformMapObjectView::ShowFulfilledArt(bool fulfilled) {
    if (fulfilled) {
        for (BuildingGroup& group : _groups) {
            group.Hide();
        }
    }
    for (const auto& object : _graphicToDisableOnFulfilled) {
        if (engine::GameObject* target = object.Get()) {
            target->SetActive(!fulfilled);
        }
    }
    for (const auto& object : _graphicToEnableOnFulfilled) {
        if (engine::GameObject* target = object.Get()) {
            target->SetActive(fulfilled);
        }
    }
}

// Chooses the look from the slot state passed in, not from the one stored in the group, so
// HidePreview can pass a fresher state. Outside build mode only a Complete slot is visible.
void PlatformMapObjectView::UpdateGroupByStatus(const PlatformSlotState& requirement, BuildingGroup& group) {
    if (jServices->jConstructionController != nullptr &&
        jServices->jConstructionController->IsBuildModeEnabled()) {
        // While a building is dragged in build mode, the slots it fits and the filled ones show.
        const std::shared_ptr<IMapObject> dragged = jServices->jConstructionController->SelectedModel();
        const bool fits = dragged != nullptr && Fits(requirement, *dragged) &&
                          requirement.Status == PlatformSlotStatus::Available;
        // In build mode a filled slot takes the semi-transparent look instead of the default one.
        // An Available slot asking for another type or level is hidden, as it is when nothing is
        // selected.
        if (fits || requirement.Status == PlatformSlotStatus::Complete) {
            group.ShowSemiTransparent();
        } else {
            group.Hide();
        }
        return;
    }
    if (requirement.Status == PlatformSlotStatus::Complete) {
        group.ShowDefault();
    } else {
        group.Hide();
    }
}

// The pointers lead into _groups and hold until InitGroupsGraphics next rebuilds the list. Callers
// can hand them back to UpdateGroup.
std::vector<IBuildingGroup*> PlatformMapObjectView::ActiveGroups() const {
    return {m_activeGroups.begin(), m_activeGroups.end()};
}

// Redraws from the slot state stored in the group, without asking the model for a newer one. A
// group of another type is ignored, as is one with no requirement.
void PlatformMapObjectView::UpdateGroup(IBuildingGroup& group) {
    auto* own = engine::CachedDynamicCast<BuildingGroup>(&group);
    if (own == nullptr) {
        return;
    }
    // Once the art is swapped the groups must stay hidden, whatever their stored status says;
    // otherwise a Complete slot would be drawn together with the fulfilled art.
    if (_replaceArtWhenFulfilled && IsFulfilled()) {
        own->Hide();
        return;
    }
    if (const std::optional<PlatformSlotState>& requirement = own->GetRequirement()) {
        UpdateGroupByStatus(*requirement, *own);
    }
}

engine::GameObject* PlatformMapObjectView::GetGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(_groups.size())) {
        return nullptr;
    }
    return _groups[static_cast<std::size_t>(index)].GetGameObject();
}

BuildingGroup* PlatformMapObjectView::Group(int index) {
    if (index < 0 || index >= static_cast<int>(_groups.size())) {
        return nullptr;
    }
    return &_groups[static_cast<std::size_t>(index)];
}

std::optional<int> PlatformMapObjectView::BuildingInSlot(int index) const {
    const auto found = m_buildingsMap.find(index);
    return found != m_buildingsMap.end() ? std::optional<int>(found->second) : std::nullopt;
}

// Marks the first Available slot that fits the dragged building. If slot 0 is Complete and slots 1
// and 2 are both Available for it, only slot 1 is marked. The earlier preview is undone first, so
// at most one group has the preview look.
void PlatformMapObjectView::ShowPreview(MapObjectView& dragged) {
    HidePreview();
    const std::shared_ptr<IMapObject> model = dragged.MapObjectModel();
    if (model == nullptr) {
        return;
    }
    for (const PlatformSlotState& requirement : Slots()) {
        if (!Fits(requirement, *model) || requirement.Status != PlatformSlotStatus::Available) {
            continue;
        }
        m_previewGroup = Group(requirement.Index);
        // A fitting slot whose index has no group ends the search; later fitting slots are not
        // tried.
        if (m_previewGroup == nullptr) {
            break;
        }
        m_previewRequirement = requirement;
        m_previewGroup->ShowSelected();
        return;
    }
    m_previewGroup = nullptr;
    m_previewRequirement.reset();
}

// Puts the previewed group back to the look its slot calls for and forgets the preview. Calling it
// with no preview does nothing. If the model no longer lists the slot, the state remembered by
// ShowPreview is used.
void PlatformMapObjectView::HidePreview() {
    if (m_previewGroup != nullptr && m_previewRequirement.has_value()) {
        // The slot as it is now: the drop may have filled it since the preview began.
        PlatformSlotState current = *m_previewRequirement;
        for (const PlatformSlotState& requirement : Slots()) {
            if (requirement.Index == current.Index) {
                current = requirement;
                break;
            }
        }
        // A building recorded by SetBuilding outranks the slot's status. UpdateGroupByStatus would
        // give a filled slot the semi-transparent look while build mode is on, or hide it if its
        // status were not yet Complete.
        if (m_buildingsMap.contains(current.Index)) {
            m_previewGroup->ShowDefault();  // the slot took its building
        } else {
            UpdateGroupByStatus(current, *m_previewGroup);
        }
    }
    m_previewGroup = nullptr;
    m_previewRequirement.reset();
}

// Selecting the platform reveals its unfilled slots and deselecting hides them again. Complete
// slots keep their present look.
void PlatformMapObjectView::OnSelectionChanged(bool selected) {
    for (const PlatformSlotState& requirement : Slots()) {
        if (requirement.Status == PlatformSlotStatus::Complete) {
            continue;
        }
        if (requirement.Index < 0 || requirement.Index >= static_cast<int>(_groups.size())) {
            FD_LOG_WARNING(LoggingChannel::Debug, InvalidIndexWarning(requirement.Index, _groups.size()));
            continue;
        }
        BuildingGroup& group = _groups[static_cast<std::size_t>(requirement.Index)];
        // The previewed group keeps its look here; HidePreview restores it later.
        if (&group == m_previewGroup) {
            continue;
        }
        if (selected) {
            group.ShowSemiTransparent();
        } else {
            group.Hide();
        }
    }
}

// The first building recorded for a slot stays: a second call for the same index logs an error and
// changes nothing. Entries are dropped only when InitializeView binds a model.
void PlatformMapObjectView::SetBuilding(int index, int mapId) {
    if (m_buildingsMap.contains(index)) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Should not assign building to occupied slot!");
        return;
    }
    m_buildingsMap[index] = mapId;
    if (index < 0 || index >= static_cast<int>(_groups.size())) {
        FD_LOG_WARNING(LoggingChannel::Debug, InvalidIndexWarning(index, _groups.size()));
        return;
    }
    _groups[static_cast<std::size_t>(index)].ShowDefault();
    // This comes after ShowDefault because the swap to fulfilled art hides all groups, including
    // the one just shown.
    CheckComplete();
}

// The swap here goes one way only; the unfulfilled art comes back through InitGroupsGraphics.
void PlatformMapObjectView::CheckComplete() {
    if (_replaceArtWhenFulfilled && IsFulfilled()) {
        ShowFulfilledArt(true);
    }
}

// The cells are relative to the platform's map position, which CacheIndividualCells adds before it
// writes to the grid. OccupiesCell expects a cell in the same local coordinates.
std::vector<engine::Vector2Int> PlatformMapObjectView::GetOccupiedCells() const {
    return GetCellsInsidePolygon(_vertices);
}

bool PlatformMapObjectView::OccupiesCell(engine::Vector2Int cell) const {
    return IsCellInsidePolygon(_vertices, cell);
}

namespace {

// The box around the vertices (not empty).
struct PolygonBox {
    int minX;
    int maxX;
    int minY;
    int maxY;
};

PolygonBox BoxOf(std::span<const engine::Vector2Int> vertices) {
    PolygonBox box{vertices.front().x, vertices.front().x, vertices.front().y, vertices.front().y};
    for (const engine::Vector2Int& vertex : vertices) {
        box.minX = std::min(box.minX, vertex.x);
        box.maxX = std::max(box.maxX, vertex.x);
        box.minY = std::min(box.minY, vertex.y);
        box.maxY = std::max(box.maxY, vertex.y);
    }
    return box;
}

// The even-odd rule on the cell's corner (x, y).
bool InsidePolygon(std::span<const engine::Vector2Int> vertices, int x, int y) {
    // Each edge crossed to the right of the point flips the answer. In the square (0,0), (2,0),
    // (2,2), (0,2), the point (1,1) has only the edge at x = 2 to its right, so one flip puts it
    // inside. The point (2,1) fails 2 < 2 and 2 < 0, gets no flip and lies outside.
    bool inside = false;
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vector2Int& from = vertices[i];
        const engine::Vector2Int& to = vertices[(i + 1) % count];
        // Only an edge with exactly one end above the row y can be crossed. This also drops
        // horizontal edges, which would make the division below divide by zero.
        if ((y < from.y) == (y < to.y)) {
            continue;
        }
        // Integer division truncates toward zero, as the rule asks.
        if (x < from.x + ((to.x - from.x) * (y - from.y)) / (to.y - from.y)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

// Tests every corner of the bounding box, both ends included, and lets the even-odd rule drop the
// far edges. The square (0,0), (2,0), (2,2), (0,2) tests nine corners and yields (0,0), (0,1),
// (1,0), (1,1), in that order. No vertices give no cells, and BoxOf relies on that check.
std::vector<engine::Vector2Int> PlatformMapObjectView::GetCellsInsidePolygon(
    std::span<const engine::Vector2Int> vertices) {
    std::vector<engine::Vector2Int> cells;
    if (vertices.empty()) {
        return cells;
    }
    const PolygonBox box = BoxOf(vertices);
    for (int x = box.minX; x <= box.maxX; ++x) {
        for (int y = box.minY; y <= box.maxY; ++y) {
            if (InsidePolygon(vertices, x, y)) {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

bool PlatformMapObjectView::IsCellInsidePolygon(std::span<const engine::Vector2Int> vertices,
                                                engine::Vector2Int cell) {
    if (vertices.empty()) {
        return false;
    }
    const PolygonBox box = BoxOf(vertices);
    // The box test turns distant cells away before the walk over the edges. Both methods share
    // InsidePolygon, which keeps their answers in agreement.
    return cell.x >= box.minX && cell.x <= box.maxX && cell.y >= box.minY && cell.y <= box.maxY &&
           InsidePolygon(vertices, cell.x, cell.y);
}

// Makes the grid cells under the polygon point to this platform's model. Without a model, a game
// manager or a map for the model's sector, nothing is written.
void PlatformMapObjectView::CacheIndividualCells() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    ICityMap* map = model != nullptr && jServices->jGameManager != nullptr
                        ? jServices->jGameManager->GetMap(model->SectorId())
                        : nullptr;
    if (map == nullptr) {
        return;
    }
    ICityGrid& grid = map->CityGrid();
    const Vector2F position = model->MapPosition();
    // The cast cuts the fraction off, so a position of (10.0, 5.0) gives the origin (10, 5), and
    // the local cell (1, 0) is written at (11, 5).
    const engine::Vector2Int origin(static_cast<int>(position.X), static_cast<int>(position.Y));
    // One warning per call is enough, as a platform at the border may have many cells outside; it
    // names the first of them.
    bool reported = false;
    for (const engine::Vector2Int& cell : GetOccupiedCells()) {
        const engine::Vector2Int at = cell + origin;
        if (!grid.Contains(at.x, at.y)) {
            // A polygon that reaches past the grid keeps the cells inside it.
            if (!reported) {
                FD_LOG_WARNING(LoggingChannel::Debug,
                               "[PlatformMapObjectView] Platform " + std::to_string(model->MapID().Value()) +
                                   " reaches past the grid at " + std::to_string(at.x) + ", " +
                                   std::to_string(at.y) + ": such cells are skipped.");
                reported = true;
            }
            continue;
        }
        grid.SetMapCell(at, model);
    }
}

// A tap is dropped while the view is not interactable, has no model, a build confirmation is
// active or the model is veiled. A platform still under construction answers with the scale effect
// and a sound only; the rest is left to OnBuildingTap.
void PlatformMapObjectView::OnObjectTapInternal() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (!Interactable || model == nullptr || kinds::IsBuildConfirmActive(*jServices->jUIManager) ||
        model->GetVeiledType() != VeiledType::Open) {
        return;
    }
    PlayScaleTap();
    if (model->IsConstructed()) {
        OnBuildingTap();
        return;
    }
    jServices->jSoundManager->Play(SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX);
}

void PlatformMapObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (engine::CachedDynamicCast<const IPlatformSlots>(model.get()) == nullptr) {
        return;
    }
    if (IsFulfilled()) {
        // A fulfilled platform opens its panel only when no reward waits. Otherwise the tap goes
        // to claiming, so it takes another tap to reach the panel.
        if (!model->HasUnclaimedRewards()) {
            ShowWindow(typeid(IPlatformPanelView), MapBuildingModel());
        } else if (auto* rewards = engine::CachedDynamicCast<IRewardAttention>(model.get())) {
            rewards->TryClaimReward();
        }
        return;
    }
    // The placed buildings, those free of unclaimed rewards first (a building without timed
    // rewards counts as holding some), requirement order kept among equals.
    std::vector<std::shared_ptr<IMapObject>> placed;
    for (const PlatformSlotState& requirement : Slots()) {
        // Slots with no building are passed over, and so are map ids for which the game manager
        // finds no object.
        if (!requirement.MapId.has_value() || jServices->jGameManager == nullptr) {
            continue;
        }
        if (std::shared_ptr<IMapObject> building =
                jServices->jGameManager->GetMapObjectByMapId<IMapObject>(Id_IMapObject(*requirement.MapId))) {
            placed.push_back(std::move(building));
        }
    }
    const auto holdsRewards = [](const std::shared_ptr<IMapObject>& building) {
        return engine::CachedDynamicCast<const ITimedRewards>(building.get()) == nullptr ||
               building->HasUnclaimedRewards();
    };
    std::stable_partition(placed.begin(), placed.end(),
                          [&](const auto& building) { return !holdsRewards(building); });
    // A platform that swaps its art shows no requirements popup; before it is fulfilled, a tap
    // ends here.
    if (_replaceArtWhenFulfilled) {
        return;
    }
    // The front building can speak for the whole list because of the partition: if it has
    // unclaimed rewards, no placed building is free of them. With A holding rewards and B free,
    // the order becomes B, A and the popup opens; with A alone it does not. An empty list opens it
    // too.
    if (!placed.empty() && engine::CachedDynamicCast<const ITimedRewards>(placed.front().get()) != nullptr &&
        placed.front()->HasUnclaimedRewards()) {
        return;
    }
    auto popup = std::make_shared<PlatformRequirementsPopupSettings>();
    popup->MapObject = model;
    jPopupManager->Show(popup, {});
}

namespace {

// The component's own list decides which modes keep colliders on, so a mode added there is
// followed here as well.
bool CollidersOnIn(MaterialMode mode) {
    const auto& withColliders = MapObjectSemiTransparentComponent::kModesWithEnabledColliders;
    return std::find(withColliders.begin(), withColliders.end(), mode) != withColliders.end();
}

}  // namespace

// A view without the transparency component is treated as being in the Default mode.
MaterialMode PlatformMapObjectView::ShownMode() const {
    const MapObjectSemiTransparentComponent* modes = SemiTransparentComponent();
    return modes != nullptr ? modes->TransparencyCurrentMode() : MaterialMode::Default;
}

void PlatformMapObjectView::KeepDropAreaOpen(bool open) {
    // Repeating the present state changes nothing, so the listener is not connected again and the
    // colliders are left alone.
    if (open == m_dropAreaOpen) {
        return;
    }
    m_dropAreaOpen = open;
    m_dropAreaModes.Disconnect();
    if (open) {
        // Build mode's look leaves the colliders on while the area is open; every other mode that
        // takes them off (a blocked or locked platform, the dark mode, hidden buildings) still does.
        if (MapObjectSemiTransparentComponent* modes = SemiTransparentComponent()) {
            m_dropAreaModes = modes->SignalOnSemiTransparentChanged.AddListener(
                [this](MapObjectView* /*view*/, bool /*isDefault*/) { ApplyDropAreaColliders(); });
        }
    }
    // The signal reports only later mode changes, so the present mode has to be applied at once.
    // On closing, this takes back the exception for the construction mode.
    ApplyDropAreaColliders();
}

// In the construction mode, an open area forces the colliders on. In the other modes the
// component's list decides alone, whether the area is open or not.
void PlatformMapObjectView::ApplyDropAreaColliders() {
    const MaterialMode shown = ShownMode();
    SetColliderActive(CollidersOnIn(shown) || (m_dropAreaOpen && shown == MaterialMode::Construction));
}

void PlatformMapObjectView::DisposeView() {
    // A view going back to its pool is no drop area; its colliders are the pool's.
    m_dropAreaOpen = false;
    m_dropAreaModes.Disconnect();
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    AMapBuildingView::DisposeView();
}

}  // namespace fd
