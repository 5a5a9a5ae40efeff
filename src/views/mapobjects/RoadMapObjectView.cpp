#include "views/mapobjects/RoadMapObjectView.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

std::span<const std::string_view> RoadMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kRoadMapObjectView;
}

void RoadMapObjectView::SortObject() {
    if (TileRules().IsoSorting) {
        MapObjectView::SortObject();
    } else {
        const engine::Vector2 world = WorldSpacePosition();
        GetTransform().SetLocalPosition(engine::Vector3{world.x, 0.0f, world.y});
    }
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (auto* box = GetGameObject().GetComponentInChildren<input::BoxCollider>(true)) {
        const float scale = GridCellScale();
        box->size = engine::Vector3{scale, 0.1f * scale, scale};
        box->center = engine::Vector3{0.5f * scale, 0.0f, 0.5f * scale};
    }
}

bool RoadMapObjectView::IsSelected() const {
    const MapObjectSelect* select = SelectComponent();
    return m_selected || (select != nullptr && select->IsSelected());
}

void RoadMapObjectView::ShowRoadEnd(IWorldSpaceCanvas* /*canvas*/, bool visible, bool isHead,
                                    RoadTileSelectionState state) {
    const RoadTileSelectionState previous = m_selectionState;
    m_endVisible = visible;
    m_endIsHead = isHead;
    m_selectionState = visible && state == RoadTileSelectionState::Head ? RoadTileSelectionState::New : state;
    ApplyStateMaterial();
    if (m_selectionState == RoadTileSelectionState::New) {
        m_drawnSprite = TileRules().GetDirectionArrow().Sprite;
    } else if (previous == RoadTileSelectionState::New) {
        UpdateRoadView();
    }
}

void RoadMapObjectView::ApplyStateMaterial() {
    const auto model = MapObjectModel();
    if (model != nullptr && model->IsBlocked()) {
        return;
    }
    switch (m_selectionState) {
        case RoadTileSelectionState::Normal: m_stateMaterial = "NormalMaterial"; break;
        case RoadTileSelectionState::New:
        case RoadTileSelectionState::Head: m_stateMaterial = "NewMaterial"; break;
        case RoadTileSelectionState::Delete: m_stateMaterial = "DeleteMaterial"; break;
    }
}

const TileRulesSettings& RoadMapObjectView::TileRules() const {
    if (m_rules != nullptr) {
        return *m_rules;
    }
    const auto model = MapObjectModel();
    return RoadTileRulesFor(model != nullptr ? static_cast<int>(model->MapObjectType()) : 4);
}

void RoadMapObjectView::UpdateRoadTileType(std::uint32_t mask,
                                           const std::array<RoadMapObjectView*, 4>& adjacent) {
    m_adjacent = adjacent;
    m_mask = mask;
    m_tile = TileRules().GetTile(mask);
    m_isViewUpdated = false;
}

void RoadMapObjectView::UpdateRoadView() {
    if (m_selectionState != RoadTileSelectionState::New) {
        m_drawnSprite = m_tile.Sprite;
        m_drawnRotation = m_tile.Rotation;
    }
    ApplyStateMaterial();
    ++m_redraws;
    m_isViewUpdated = true;
}

void RoadMapObjectView::ShowDrawCue(const engine::Color& colour, const engine::Quaternion& rotation) {
    if (ui::SpriteRenderer* sprite = SpriteRenderer()) {
        sprite->SetColor(colour);
    }
    m_cueRotation = rotation;
}

std::vector<RoadMapObjectView*> RoadMapObjectView::SelectRoadSegment() {
    m_selected = true;
    return {this};
}

}  // namespace fd
