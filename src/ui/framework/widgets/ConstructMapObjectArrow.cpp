/*
 * Drives an arrow that follows a target building and tells whether the neighbouring cell would
 * take it. Show needs the target set beforehand; it finds the map view of the target's sector and
 * subscribes to the signals that lead to Refresh, while UpdatePosition places the arrow in the
 * world. Hide undoes all of this and drops the target as well, so the next Show needs a new one.
 */
#include "ui/framework/widgets/ConstructMapObjectArrow.h"

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/merge/IMergeService.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The listeners, the target's map view and the shown flag are not copied: the listeners capture
// the original's address, so a copy has to make its own in Show.
ConstructMapObjectArrow::ConstructMapObjectArrow(const ConstructMapObjectArrow& other)
    : CloneableComponent(other),
      _arrowVector2Int(other._arrowVector2Int),
      m_arrowRenderer(other.m_arrowRenderer),
      m_cameraDegrees(other.m_cameraDegrees) {}

ConstructMapObjectArrow::~ConstructMapObjectArrow() = default;

void ConstructMapObjectArrow::Inject(ioc::Injector& in) {
    MapObjectLooker::Inject(in);
    in(jMapObjectPlacementService)(jMergeService)(jGameManager)(jMapObjectMovedSignal)(jSignalOnConstructControllerChangeState);
}

void ConstructMapObjectArrow::OnCloned(const engine::CloneMap& clones) {
    MapObjectLooker::OnCloned(clones);
    // Until this remap the copied reference still names the renderer of the original, and the
    // clone would switch that one.
    m_arrowRenderer = clones.Remap(m_arrowRenderer);
}

engine::Renderer* ConstructMapObjectArrow::ArrowRenderer() const {
    return m_arrowRenderer.Get();
}

void ConstructMapObjectArrow::ArrowRenderer(engine::Renderer* renderer) {
    m_arrowRenderer = renderer;
}

void ConstructMapObjectArrow::SwitchRenderer(bool on) const {
    if (engine::Renderer* renderer = m_arrowRenderer.Get()) {
        renderer->SetEnabled(on);
    }
}

void ConstructMapObjectArrow::Show() {
    if (m_shown) {
        return;
    }
    // Set before the target is checked, so a Show without a target counts as shown too, and a
    // later Show returns at once until Hide is called.
    m_shown = true;
    const MapObjectView* target = Target();
    if (target == nullptr) {
        return;
    }
    if (const auto sector = target->SectorId(); sector.has_value() && jGameManager != nullptr) {
        m_mapView = jGameManager->GetMapView(*sector);
    }
    // The arrow is switched on unchecked; whether the cell ahead is free is settled by the next
    // Refresh.
    SwitchRenderer(true);
    m_listeners.DisconnectAll();
    if (jMapObjectMovedSignal != nullptr) {
        // The moved building is not compared with the target, so a move of another building brings
        // a fresh check as well.
        m_listeners += jMapObjectMovedSignal->AddListener([this](MapObjectView*) { Refresh(); });
    }
    if (jSignalOnConstructControllerChangeState != nullptr) {
        m_listeners += jSignalOnConstructControllerChangeState->AddListener([this](bool enabled) {
            if (enabled) {
                Refresh();
            }
        });
    }
}

void ConstructMapObjectArrow::Hide() {
    m_shown = false;
    SetTarget(nullptr);
    m_mapView = nullptr;
    SwitchRenderer(false);
    m_listeners.DisconnectAll();
}

void ConstructMapObjectArrow::Refresh() {
    const MapObjectView* target = Target();
    if (target == nullptr) {
        return;
    }
    const engine::Vector2Int size = target->GridDimensions();
    // A target at (4, 7) with an arrow cell of (1, 0) looks at (5, 7). The target's full size goes
    // into both checks below, not just this one cell.
    m_lastCell = target->GridPosition() + _arrowVector2Int;
    if (jMergeService != nullptr && jMergeService->CheckGridPositionInList(m_lastCell, size)) {
        SwitchRenderer(false);
        return;
    }
    if (jMapObjectPlacementService == nullptr) {
        // Without the placement service the renderer keeps the state it had.
        return;
    }
    const auto sector = target->SectorId();
    // A target without a sector is looked up as standing in the town.
    const auto business =
        sector.has_value() ? static_cast<BusinessSectorsTypes>(sector->Value()) : BusinessSectorsTypes::Town;
    const SearchData search = jMapObjectPlacementService->GetSearchData(business, size);
    SwitchRenderer(jMapObjectPlacementService->IsConstructable(m_lastCell, false, search));
}

void ConstructMapObjectArrow::UpdatePosition() {
    const MapObjectView* target = Target();
    if (target == nullptr) {
        return;
    }
    engine::Vector2 base = target->WorldSpacePosition();
    if (const CityMapView* mapView = m_mapView.Get()) {
        const engine::Vector3 origin = mapView->GetTransform().Position();
        // The grid plane is x and z in the world, so the y of the 2D position goes to the world's
        // z.
        base = base + engine::Vector2{origin.x, origin.z};
    }
    const engine::Vector2 size = target->WorldSpaceDimensions();
    const float w = size.x;
    const float h = size.y;
    engine::Vector2 offset;
    // Top, Left and Right lie on corners of the footprint, the combined names on the middle of an
    // edge: with w = 2 and h = 4, Top is (2, 4) and TopRight is (2, 2).
    switch (Pivot()) {
        case PivotModes::Center: offset = {w / 2.0f, h / 2.0f}; break;
        case PivotModes::Top: offset = {w, h}; break;
        case PivotModes::Left: offset = {0.0f, h}; break;
        case PivotModes::Right: offset = {w, 0.0f}; break;
        case PivotModes::BottomLeft: offset = {0.0f, h / 2.0f}; break;
        case PivotModes::BottomRight: offset = {w / 2.0f, 0.0f}; break;
        case PivotModes::TopLeft: offset = {w / 2.0f, h}; break;
        case PivotModes::TopRight: offset = {w, h / 2.0f}; break;
        default: break;
    }
    const float depth = target->Depth;
    const float k = MapObjectGeometry::GetHeightOffset(depth, m_cameraDegrees);
    engine::Transform& own = GetTransform();
    // The arrow stands at the target's depth, and the height offset comes off x and z alike to
    // make up for that depth under the camera's pitch.
    own.SetPosition({base.x + offset.x - k, depth, base.y + offset.y - k});
    own.SetRotation(target->GetTransform().Rotation());
}

}  // namespace fd
