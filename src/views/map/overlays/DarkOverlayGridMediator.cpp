/*
 * Draws the dark mode overlay of one sector at a time, as a texture with one texel per cell plus
 * material values for a single larger region. Signals connected in OnRegister drive it: the state
 * signal turns the grid on or off, and the region signals open or refresh it. EnableGridAtSector
 * picks the map, places the view and resets the material, then Rebuild reads the regions and the
 * view fades in. Rebuild works on the map remembered by the last successful enabling, so it does
 * nothing before one. The enabled flag decides whether an added region opens the overlay or only
 * redraws it.
 */
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "core/logging/Logging.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/map/overlays/SectorGridVew.h"

namespace fd {

namespace {

// The names describe the cell, not the texel: a lit cell is written black and a dimmed one white.
constexpr engine::Color kDarkOverlayLit{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kDarkOverlayDimmed{1.0f, 1.0f, 1.0f, 1.0f};

std::string DarkOverlayRect(engine::Vector2Int position, engine::Vector2Int size) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ") of " +
           std::to_string(size.x) + " x " + std::to_string(size.y);
}

}  // namespace

DarkOverlayGridMediator::DarkOverlayGridMediator() = default;
DarkOverlayGridMediator::~DarkOverlayGridMediator() = default;

void DarkOverlayGridMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    // The dark mode service is the one optional dependency. Without it Rebuild finds no regions
    // and leaves every cell dimmed.
    in(jBuildingConstructor)(jOnDarkModeStateChanged)(jOnDarkModeRegionAdded)(jOnDarkModeRegionRemoved)(jGameManager)(jTweener)
        .IfBound(jDarkModeService);
}

DarkOverlayGridVew* DarkOverlayGridMediator::View() const {
    return dynamic_cast<DarkOverlayGridVew*>(GetView());
}

void DarkOverlayGridMediator::OnRegister() {
    if (const DarkOverlayGridVew* view = View(); view != nullptr && view->Grid != nullptr) {
        m_cellScale = view->Grid->LocalScale().x;
    }
    m_signals +=
        jOnDarkModeStateChanged->AddListener([this](bool active) { OnDarkModeStateChanged(active); });
    // The region's sector counts only while the grid is off, when the overlay opens there. If that
    // opening fails the flag stays false, and the next added region tries again.
    m_signals += jOnDarkModeRegionAdded->AddListener(
        [this](BusinessSectorsTypes sector, engine::Vector2Int, engine::Vector2Int) {
            if (!m_gridIsEnabled) {
                EnableGridAtSector(sector);
            } else {
                Rebuild();
            }
        });
    // Removing a region redraws but does not close the overlay, even when the last one goes;
    // closing is left to the state signal.
    m_signals += jOnDarkModeRegionRemoved->AddListener(
        [this](BusinessSectorsTypes, engine::Vector2Int, engine::Vector2Int) {
            if (m_gridIsEnabled) {
                Rebuild();
            }
        });
}

void DarkOverlayGridMediator::OnRemove() {
    // The listeners capture this, so they must be disconnected before the mediator goes.
    m_signals.DisconnectAll();
    if (DarkOverlayGridVew* view = View(); view != nullptr && view->GridMaterial != nullptr) {
        jTweener->Kill(view->GridMaterial.get());
    }
}

void DarkOverlayGridMediator::OnDarkModeStateChanged(bool active) {
    if (active) {
        EnableGrid();
    } else {
        DisableGrid();
    }
}

void DarkOverlayGridMediator::EnableGrid() {
    // Dark mode alone shows nothing without a selected building, since the building supplies the
    // sector. An added region can still open the grid later.
    if (const std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel()) {
        EnableGridAtSector(static_cast<BusinessSectorsTypes>(selected->SectorId().Value()));
    }
}

void DarkOverlayGridMediator::EnableGridAtSector(BusinessSectorsTypes sector) {
    DarkOverlayGridVew* view = View();
    CityMapView* mapView = jGameManager->GetMapView(sector);
    // All checks come before the first change, so a call that fails leaves the overlay, the
    // remembered map and the flag as they were.
    if (view == nullptr || view->Grid == nullptr || view->GridMaterial == nullptr || mapView == nullptr) {
        return;
    }
    const std::optional<engine::Vector3> position = view->PositionOf(sector);
    if (!position.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[DarkOverlayGridMediator] No grid position for sector " +
                                                std::to_string(static_cast<int>(sector)) +
                                                ": no overlay is shown.");
        return;
    }
    // This must precede Rebuild, which takes the sector and its size from here.
    m_mapView = mapView;
    m_cellScale = view->Grid->LocalScale().x;
    view->ShowAt(*position, m_cellScale, mapView->MapWidth, mapView->MapHeight);
    engine::Material& material = *view->GridMaterial;
    // A start value: Rebuild replaces it when there is a multi-cell region, and it stands when no
    // region list is available.
    material.SetVector(SectorOverlayGridView::kBuildingPosition, {1.0f, 0.0f, 0.0f, 0.0f});
    material.SetFloat(SectorOverlayGridView::kSectorResolutionX, static_cast<float>(mapView->MapWidth));
    material.SetFloat(SectorOverlayGridView::kSectorResolutionY, static_cast<float>(mapView->MapHeight));
    material.SetFloat(SectorOverlayGridView::kProgressIn, 0.0f);
    material.SetFloat(SectorOverlayGridView::kProgressOut, 0.0f);
    material.SetFloat(SectorOverlayGridView::kGridBase, 1.0f);
    Rebuild();
    view->FadeIn(*jTweener);
    m_gridIsEnabled = true;
}

void DarkOverlayGridMediator::Rebuild() {
    DarkOverlayGridVew* view = View();
    const CityMapView* mapView = m_mapView.Get();
    if (view == nullptr || mapView == nullptr) {
        return;
    }
    const int width = mapView->MapWidth;
    const int height = mapView->MapHeight;
    m_occupiedCells.clear();
    const std::vector<DarkModeRegion>* regions =
        jDarkModeService != nullptr ? jDarkModeService->GetRegions(mapView->BusinessSector) : nullptr;
    engine::Material& material = *view->GridMaterial;
    if (regions != nullptr) {
        bool bigRegion = false;
        for (const DarkModeRegion& region : *regions) {
            // Regions larger than one cell either way go to the material, single cells to the
            // texture. A 2 x 1 region is therefore a big one, and a 1 x 1 region at (5, 6)
            // blackens texel (5, 6).
            if (region.Size.x > 1 || region.Size.y > 1) {
                // The material holds one position and size, so the first big region in the list
                // wins and later ones are skipped.
                if (bigRegion) {
                    FD_LOG_WARNING(LoggingChannel::Debug, "A Big region was already provided");
                    continue;
                }
                bigRegion = true;
                // The position is passed negated, in both halves of the vector: a region at (3, 4)
                // gives (-3, -4, -3, -4).
                material.SetVector(
                    SectorOverlayGridView::kBuildingPosition,
                    {static_cast<float>(-region.Position.x), static_cast<float>(-region.Position.y),
                     static_cast<float>(-region.Position.x), static_cast<float>(-region.Position.y)});
                material.SetFloat(SectorOverlayGridView::kBuildingSizeX, static_cast<float>(region.Size.x));
                material.SetFloat(SectorOverlayGridView::kBuildingSizeY, static_cast<float>(region.Size.y));
                continue;
            }
            // A cell from data outside the sector lights nothing (the texture has no texel there).
            if (region.Position.x < 0 || region.Position.y < 0 || region.Position.x >= width ||
                region.Position.y >= height) {
                FD_LOG_WARNING(LoggingChannel::Debug, "[DarkOverlayGridMediator] The lit cell " +
                                                          DarkOverlayRect(region.Position, region.Size) +
                                                          " lies outside the sector: it is not drawn.");
                continue;
            }
            m_occupiedCells.push_back(region.Position);
        }
        // The material keeps its values between builds, so without this reset a big region that
        // was removed would still be drawn.
        if (!bigRegion) {
            material.SetVector(SectorOverlayGridView::kBuildingPosition, {1.0f, 0.0f, 0.0f, 0.0f});
            material.SetFloat(SectorOverlayGridView::kBuildingSizeX, 1.0f);
            material.SetFloat(SectorOverlayGridView::kBuildingSizeY, 1.0f);
        }
    }
    view->GridTexture(BuildDarkOverlayTexture(width, height, m_occupiedCells));
}

// Paints the whole texture dimmed and then overwrites the lit cells, so the order of the two
// passes matters. The cells are not checked here: callers pass only those inside width x height,
// as Rebuild does by filtering. Apply follows the last pixel, once for the whole picture.
engine::TexturePtr BuildDarkOverlayTexture(int width, int height,
                                           std::span<const engine::Vector2Int> litCells) {
    engine::TexturePtr texture = SectorOverlayGridView::NewCellTexture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, kDarkOverlayDimmed);
        }
    }
    for (const engine::Vector2Int cell : litCells) {
        texture->SetPixel(cell.x, cell.y, kDarkOverlayLit);
    }
    texture->Apply();
    return texture;
}

void DarkOverlayGridMediator::DisableGrid() {
    if (!m_gridIsEnabled) {
        return;
    }
    // The flag falls before the fade starts, so a region removed during the fade does not redraw,
    // and one added then opens the grid again.
    m_gridIsEnabled = false;
    if (DarkOverlayGridVew* view = View(); view != nullptr && view->GridMaterial != nullptr) {
        view->FadeOut(*jTweener);
    }
}

}  // namespace fd
