/*
 * Shows the placement grid for one map object and keeps it under that object as it moves. Enabling
 * resolves the object's sector and views, sets the material's parameters, connects to the object's
 * view, builds the occupancy texture once and starts the fade; later moves rewrite only the
 * position and the base value. The material is shared by parameters and fades, and serves as the
 * tween target by which a new fade stops the one before it. The mediator's enabled flag goes up
 * last and gates both following and switching off.
 */
#include "views/map/overlays/SectorGridVew.h"

#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "views/map/CityMapView.h"
#include "views/map/overlays/GridOccupancy.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

namespace {

engine::Vector2Int SectorGridCellOf(Vector2F position) {
    return {position.intX(), position.intY()};
}

engine::Vector2Int SectorGridFootprintOf(const IMapObject& model) {
    return {model.Dimensions().intX(), model.Dimensions().intY()};
}

}  // namespace

// --- View ---

std::optional<engine::Vector3> SectorOverlayGridView::PositionOf(BusinessSectorsTypes sector) const {
    // A linear search: with two entries for one sector the first counts.
    for (const SectorPosition& entry : _gridPositions) {
        if (entry.Sector == sector) {
            return entry.Position;
        }
    }
    return std::nullopt;
}

engine::MeshRenderer* SectorOverlayGridView::MeshRenderer() const {
    return Grid != nullptr ? Grid->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

void SectorOverlayGridView::EnableGrid() {
    if (Grid != nullptr) {
        Grid->GetGameObject().SetActive(true);
    }
}

void SectorOverlayGridView::DisableGrid() {
    if (Grid != nullptr) {
        Grid->GetGameObject().SetActive(false);
    }
}

bool SectorOverlayGridView::IsGridActive() const {
    return Grid != nullptr && Grid->GetGameObject().ActiveSelf();
}

engine::TexturePtr SectorOverlayGridView::NewCellTexture(int width, int height) {
    auto texture = std::make_shared<engine::RuntimeTexture>(width, height, engine::TextureFormat::R8);
    // Point filtering keeps hard edges between cells; a blending filter would bleed an occupied
    // cell into its free neighbours.
    texture->filterMode = engine::FilterMode::Point;
    texture->anisoLevel = 0;
    return texture;
}

void SectorOverlayGridView::ShowAt(const engine::Vector3& position, float cellScale, int width, int height) {
    if (Grid == nullptr) {
        return;
    }
    Grid->SetPosition(position);
    EnableGrid();
    if (engine::MeshRenderer* renderer = MeshRenderer()) {
        const float halfWidth = cellScale * static_cast<float>(width) * 0.5f;
        const float halfHeight = cellScale * static_cast<float>(height) * 0.5f;
        // The position is a corner of the sector, so the centre lies half the extent further along
        // x and z. With a cell scale of 2 and 10 x 6 cells the halves are 10 and 6, the centre is
        // at x + 10 and z + 6, and the size is 20 x 12.
        renderer->SetBounds({{position.x + halfWidth, 0.0f, position.z + halfHeight},
                             {halfWidth * 2.0f, 0.0f, halfHeight * 2.0f}});
    }
}

void SectorOverlayGridView::FadeIn(tween::Tweener& tweener) {
    // The lambdas hold their own reference to the material, so it outlives the view for as long as
    // the tween needs it.
    const engine::MaterialPtr shared = GridMaterial;
    // Without this a fade-out still running would go on, and its completion would hide the grid
    // that has just been shown.
    tweener.Kill(shared.get());
    tweener
        .To([shared] { return shared->GetFloat(kProgressIn); },
            [shared](const float& value) { shared->SetFloat(kProgressIn, value); }, 1.0f, ProgressInTime)
        .SetTarget(shared.get());
}

void SectorOverlayGridView::FadeOut(tween::Tweener& tweener) {
    const engine::MaterialPtr shared = GridMaterial;
    tweener.Kill(shared.get());
    shared->SetFloat(kGridBase, 0.0f);
    // A fade-in stopped halfway, say at 0.4, jumps to 1 here so that only the fade-out parameter
    // still changes. That parameter is not reset here: it starts from the 0 that EnableGrid wrote.
    shared->SetFloat(kProgressIn, 1.0f);
    // The tween may end after the view is destroyed, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::ObjectRef<SectorOverlayGridView> alive(this);
    tweener
        .To([shared] { return shared->GetFloat(kProgressOut); },
            [shared](const float& value) { shared->SetFloat(kProgressOut, value); }, 1.0f, ProgressOutTime)
        .SetTarget(shared.get())
        .OnComplete([alive] {
            if (SectorOverlayGridView* grid = alive.Get()) {
                grid->DisableGrid();
                // The texture is kept until the fade ends because the grid is still drawn with it
                // until then.
                grid->GridTexture(nullptr);
            }
        });
}

// --- Mediator ---

SectorGridMediator::SectorGridMediator() = default;
SectorGridMediator::~SectorGridMediator() = default;

void SectorGridMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    // The tutorial is the one optional dependency; it stays null when unbound, and
    // IsConstructionAvailable tests for that.
    in(jSignalEnableGrid)(jSignalDisableGrid)(jBuildingConstructor)(jGameManager)(jMapObjectPlacementService)(jGridBlockerService)(jTweener)
        .IfBound(jTutorial);
}

// Gives null when the attached view is of another type, so callers that can run without a checked
// view must test the result.
SectorGridVew* SectorGridMediator::View() const {
    return dynamic_cast<SectorGridVew*>(GetView());
}

void SectorGridMediator::OnRegister() {
    if (const SectorGridVew* view = View(); view != nullptr && view->Grid != nullptr) {
        // The scale is read once, at registration; a later change to the grid's scale is not
        // picked up. Without a grid the default of 1 stays.
        m_cellScale = view->Grid->LocalScale().x;
    }
    m_signals += jSignalEnableGrid->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { EnableGrid(mapObject); });
    m_signals += jSignalDisableGrid->AddListener([this] { DisableGrid(); });
}

void SectorGridMediator::OnRemove() {
    m_signals.DisconnectAll();
    // These callbacks capture the mediator as well and are held outside the signal group, so they
    // need their own disconnect.
    RemoveTargetListeners();
    if (SectorGridVew* view = View(); view != nullptr && view->GridMaterial != nullptr) {
        // Both fades carry the material as their target, so this one call stops whichever is
        // running.
        jTweener->Kill(view->GridMaterial.get());
    }
}

// Every check comes before the first change of state, so a refused request leaves an earlier
// target, its listeners and a grid already on show as they were.
void SectorGridMediator::EnableGrid(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Invalid map Object to enable grid!");
        return;
    }
    SectorGridVew* view = View();
    if (view == nullptr || view->Grid == nullptr || view->GridMaterial == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Invalid sector grid view!");
        return;
    }
    const int sectorId = mapObject->SectorId().Value();
    const auto sector = static_cast<BusinessSectorsTypes>(sectorId);
    CityMapView* mapView = jGameManager->GetMapView(sector);
    // A missing map view also ends up as a null object view, so one test and one log entry cover
    // both failures.
    MapObjectView* targetView = mapView != nullptr ? mapView->GetMapObjectById(mapObject->MapID()) : nullptr;
    if (targetView == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Invalid map Object view from " +
                                                std::to_string(mapObject->MapID().Value()) + ":" +
                                                mapObject->MapPosition().ToString() + ":" +
                                                std::to_string(sectorId) + " to enable grid!");
        return;
    }
    // Scene data must place the grid for every sector it can be asked for; one without is not
    // guessed at.
    const std::optional<engine::Vector3> position = view->PositionOf(sector);
    if (!position.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[SectorGridMediator] No grid position for sector " +
                                                std::to_string(sectorId) + ": no grid is shown.");
        return;
    }
    // Needed when the grid is enabled again without being disabled. The preview connection is
    // replaced below only if the new view has an animations component; otherwise the previous
    // object could still move the grid.
    RemoveTargetListeners();
    m_target = mapObject;
    m_targetView = targetView;
    m_mapView = mapView;

    view->ShowAt(*position, m_cellScale, mapView->MapWidth, mapView->MapHeight);
    const engine::Vector2Int cell = SectorGridCellOf(mapObject->MapPosition());
    // The start position is stored negated and fills the last two components of the building
    // position, which stay fixed while the first two follow the object. An object at (12, 7) gives
    // (-12, -7, -12, -7); after a move to cell (13, 7) FollowCell writes (-13, -7, -12, -7).
    m_startPositionX = -mapObject->MapPosition().X;
    m_startPositionY = -mapObject->MapPosition().Y;
    engine::Material& material = *view->GridMaterial;
    const engine::Vector2Int size = SectorGridFootprintOf(*mapObject);
    material.SetVector(
        SectorGridVew::kBuildingPosition,
        {static_cast<float>(-cell.x), static_cast<float>(-cell.y), m_startPositionX, m_startPositionY});
    material.SetFloat(SectorGridVew::kSectorResolutionX, static_cast<float>(mapView->MapWidth));
    material.SetFloat(SectorGridVew::kSectorResolutionY, static_cast<float>(mapView->MapHeight));
    material.SetFloat(SectorGridVew::kBuildingSizeX, static_cast<float>(size.x));
    material.SetFloat(SectorGridVew::kBuildingSizeY, static_cast<float>(size.y));
    // Both fade values go back to 0 since an earlier fade-out leaves its parameter at 1. The base
    // value starts at 1 without a placement check; the first followed move replaces it.
    material.SetFloat(SectorGridVew::kProgressIn, 0.0f);
    material.SetFloat(SectorGridVew::kProgressOut, 0.0f);
    material.SetFloat(SectorGridVew::kGridBase, 1.0f);

    // The object's own moves respect the hold in ShouldNotFollow, hence the true.
    m_onCell = targetView->OnGridPositionChanged.AddListener(
        [this](engine::Vector2Int moved) { FollowCell(moved, true); });
    if (BuildingAnimationsComponent* animations = targetView->BuildingAnimationsComponent()) {
        m_onPreview = animations->OnChangedPreviewVisibility.AddListener(
            [this](bool visible, const std::shared_ptr<IMapObject>& other) {
                OnPreviewVisibility(visible, other);
            });
    }
    // Must come after the target and map view are stored, since the texture is built from those
    // members.
    BuildTexture();

    view->FadeIn(*jTweener);
    // Raised last: a move reported while the grid is still being set up is ignored by FollowCell.
    m_gridIsEnabled = true;
}

// Takes a snapshot of the sector's occupancy at the moment of enabling. It relies on EnableGrid
// having checked the view and stored the target and map view, and does not test them again.
void SectorGridMediator::BuildTexture() {
    SectorGridVew* view = View();
    GridOccupancySources sources;
    sources.width = m_mapView->MapWidth;
    sources.height = m_mapView->MapHeight;
    // Objects waiting for their views (outside the camera's window) cover their footprints.
    for (const std::shared_ptr<IMapObject>& model : m_mapView->PlacedModels()) {
        // Tiles do not count as occupying their cells.
        if (model->MapObjectType() == MapObjectintTypes::Tiles) {
            continue;
        }
        const engine::Vector2Int at = SectorGridCellOf(model->MapPosition());
        // A model without a shown view gives a null cast too and falls through to its full
        // footprint below.
        const auto* platform =
            dynamic_cast<const IPlatformMapObjectView*>(m_mapView->GetShownMapObjectById(model->MapID()));
        if (platform != nullptr) {
            // A platform covers just the cells it lists, each an offset from its own position: at
            // (5, 3) an offset of (1, 0) adds a single-cell area at (6, 3). Its full footprint is
            // not added.
            for (const engine::Vector2Int offset : platform->GetOccupiedCells()) {
                sources.covers.push_back({{at.x + offset.x, at.y + offset.y}, {1, 1}});
            }
            continue;
        }
        sources.covers.push_back({at, SectorGridFootprintOf(*model)});
    }
    for (const std::shared_ptr<ICityLockedSector>& locked : m_mapView->LockedSubMapView().GetViews()) {
        // Both the list entry and the locked sector behind it may be null; either way nothing is
        // covered.
        if (const std::shared_ptr<ILockedSector> sector =
                locked != nullptr ? locked->GetLockedSector() : nullptr) {
            sources.covers.push_back(
                {{sector->GetX(), sector->GetY()}, {sector->GetWidth(), sector->GetHeight()}});
        }
    }
    // The reasons are ignored: a cell blocked for any reason is marked the same way.
    jGridBlockerService->ForEachBlockedCell(m_target->SectorId(),
                                            [&sources](engine::Vector2Int cell, BlockReasonMask /*reasons*/) {
                                                sources.blocked.push_back(cell);
                                            });
    sources.target = {SectorGridCellOf(m_target->MapPosition()), SectorGridFootprintOf(*m_target)};

    const GridOccupancy occupancy(sources);
    if (occupancy.ClippedSources() > 0) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[SectorGridMediator] " +
                                                  std::to_string(occupancy.ClippedSources()) +
                                                  " occupied areas reach outside sector " +
                                                  std::to_string(m_target->SectorId().Value()) +
                                                  ": only their cells inside it are drawn.");
    }
    auto texture =
        std::make_shared<engine::RuntimeTexture>(sources.width, sources.height, engine::TextureFormat::R8);
    texture->filterMode = engine::FilterMode::Point;
    texture->anisoLevel = 0;
    occupancy.WriteTo(*texture);
    // Handed over only once its texels are written, replacing the texture of an earlier enabling.
    view->GridTexture(std::move(texture));
}

// True while the grid should keep its place although the target's view reports a move. A view that
// is gone does not hold it.
bool SectorGridMediator::ShouldNotFollow() const {
    const MapObjectView* view = m_targetView.Get();
    if (view == nullptr) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    // A building under construction or ready for pick-up is followed even when its animations
    // component reports the target as not visible.
    if (const auto* consumer = dynamic_cast<const IBaseConsumer*>(model.get());
        consumer != nullptr && (consumer->IsConstructionInProgress() || consumer->ReadyToPickUp())) {
        return false;
    }
    const BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent();
    return animations != nullptr && !animations->IsTargetVisible();
}

// Judges the object selected in the constructor, at that object's own current cell. Neither the
// mediator's target nor the cell given to FollowCell enters into it.
bool SectorGridMediator::IsConstructionAvailable() const {
    const std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel();
    const MapObjectView* selectedView = jBuildingConstructor->SelectedObjectView();
    if (selected == nullptr || selectedView == nullptr) {
        return false;
    }
    const MapObjectDrag* drag = selectedView->DragComponent();
    // The drag component's position takes precedence; the view's grid position serves when there
    // is no drag component.
    const engine::Vector2Int cell =
        drag != nullptr ? drag->CurrentGridPosition() : selectedView->GridPosition();
    // A bound tutorial can veto the cell before the placement service is asked.
    if (jTutorial != nullptr && !jTutorial->IsBuildingApprovedByTutorial(cell)) {
        return false;
    }
    return jMapObjectPlacementService->IsConstructable(cell, false,
                                                       jMapObjectPlacementService->GetSearchData(*selected));
}

// Moves the shader's building rectangle to the cell and re-evaluates whether the building may
// stand. With `unlessHeld` false the move goes through even while ShouldNotFollow is true.
void SectorGridMediator::FollowCell(engine::Vector2Int cell, bool unlessHeld) {
    SectorGridVew* view = View();
    if (!m_gridIsEnabled || view == nullptr || (unlessHeld && ShouldNotFollow())) {
        return;
    }
    view->GridMaterial->SetVector(
        SectorGridVew::kBuildingPosition,
        {static_cast<float>(-cell.x), static_cast<float>(-cell.y), m_startPositionX, m_startPositionY});
    view->GridMaterial->SetFloat(SectorGridVew::kGridBase, IsConstructionAvailable() ? 1.0f : 0.0f);
}

void SectorGridMediator::OnPreviewVisibility(bool visible, const std::shared_ptr<IMapObject>& other) {
    FD_LOG(LoggingChannel::Buildings,
           "[SectorGridMediator] <color=orange>OnChangedPreviewVisibility</color> " +
               (m_target != nullptr ? std::to_string(m_target->InstanceIndex()) : std::string()) +
               " visible = " + (visible ? "True" : "False") +
               " other = " + (other != nullptr ? std::to_string(other->InstanceIndex()) : std::string()));
    if (visible) {
        if (other != nullptr) {
            // The grid jumps to the previewed object's cell, past the hold, which would otherwise
            // refuse the move while the target is not visible.
            FollowCell(SectorGridCellOf(other->MapPosition()), false);
        }
        // A preview shown without an object leaves the grid where it is.
        return;
    }
    if (const MapObjectView* view = m_targetView.Get()) {
        // Once the preview is gone the grid returns to the target's own cell, unless it is still
        // held.
        FollowCell(view->GridPosition(), true);
    }
}

void SectorGridMediator::RemoveTargetListeners() {
    m_onCell.Disconnect();
    m_onPreview.Disconnect();
}

void SectorGridMediator::DisableGrid() {
    // A repeated request would otherwise restart the fade-out on a grid that is already going
    // away.
    if (!m_gridIsEnabled) {
        return;
    }
    SectorGridVew* view = View();
    // Lowered before the view is tested, so the state is off even when there is no view left to
    // fade.
    m_gridIsEnabled = false;
    RemoveTargetListeners();
    if (view == nullptr || view->GridMaterial == nullptr) {
        return;
    }
    view->FadeOut(*jTweener);
}

}  // namespace fd
