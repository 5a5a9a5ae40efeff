/*
 * Draws one cell of road, wall or paving and handles its markers, taps and selection. A neighbour
 * update only stores the mask and the tile and clears the updated flag; UpdateRoadView later draws
 * the tile and sets the flag. ShowRoadEnd and Deselect change the selection state, which
 * UpdateStateMaterial turns into a ground colour and a material. Selecting for removal starts in
 * SelectRoadSegment, which marks the piece, fades its sprite and then announces the selection.
 */
#include "views/mapobjects/RoadMapObjectView.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileLayer.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

void RoadMapObjectView::Inject(ioc::Injector& in) {
    MapObjectView::Inject(in);
    in(jSignalOnMapObjectViewTap)(jSignalOnClickAdornmentItem)(jTileOfRoadEditedSignal)(jBuildingShopService);
}

std::span<const std::string_view> RoadMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kRoadMapObjectView;
}

bool RoadMapObjectView::IsModelBlocked() const {
    // A view without a model counts as unblocked, so its look still follows the selection state.
    const auto model = MapObjectModel();
    return model != nullptr && model->IsBlocked();
}

// --- Life and placement ---

void RoadMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    // Set ahead of the base call, so that the base initialisation already runs with the flag on.
    IgnoreDepthSort(true);
    MapObjectView::InitializeView(model);
    const auto mapObject = MapObjectModel();
    if (mapObject == nullptr) {
        return;
    }
    // Only these three kinds lose their mesh collider; an intercity road keeps its own as it is.
    const MapObjectintTypes kind = mapObject->MapObjectType();
    if (kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls ||
        kind == MapObjectintTypes::Tiles) {
        if (input::MeshCollider* collider = MeshCollider()) {
            collider->SetEnabled(false);
        }
    }
}

// Empty on purpose: it overrides the base version, so calling it gives a road piece no collider
// mesh.
void RoadMapObjectView::SetColliderMesh() {}

void RoadMapObjectView::OnPostConstruct() {
    // Without city map settings the transform keeps the scale it has.
    if (jServices->jCityMapSettings == nullptr) {
        return;
    }
    const float scale = jServices->jCityMapSettings->RoadViewScale() * CustomScale();
    GetTransform().SetLocalScale(engine::Vector3{scale, scale, scale});
}

void RoadMapObjectView::SetMapObjectGraphics() {
    UpdateStateMaterial();
    UpdatePlaceholderLook();
}

void RoadMapObjectView::UpdateIsometry() {
    // A road piece stands one and a half cells high.
    UseCustomHeight = true;
    // A footprint 2 cells wide gives a height of 3. Both custom values are set before the base
    // call that works out the isometry.
    CustomHeight = static_cast<float>(GridDimensions().x) * 1.5f;
    MapObjectView::UpdateIsometry();
}

void RoadMapObjectView::SortObject() {
    const TileRulesSettings& rules = TileRules();
    const auto model = MapObjectModel();
    // Without isometric sorting the piece lies on the ground plane, so the second world coordinate
    // goes into z and the height stays 0.
    if (!rules.IsoSorting) {
        const engine::Vector2 world = WorldSpacePosition();
        GetTransform().SetLocalPosition(engine::Vector3{world.x, 0.0f, world.y});
    } else if (model != nullptr && model->MapObjectType() == MapObjectintTypes::Walls) {
        engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(IzoPosition());
        // The local position has to be set first: the depth placement starts from the world
        // position that results from it.
        transform.SetPosition(MapObjectGeometry::PlaceObjectInDepth(transform.Position(), Depth, 0.0f));
    } else {
        MapObjectView::SortObject();
    }
    // This undoes any turn of the view itself, whichever branch placed it; the tile's rotation
    // belongs on the sprite's holder.
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (auto* box = GetGameObject().GetComponentInChildren<input::BoxCollider>(true)) {
        const float scale = GridCellScale();
        // The box covers the cell from its corner, not around it: at scale 2 it is 2 by 0.2 by 2
        // with its centre at (1, 0, 1), so it spans 0 to 2 in x and z.
        box->size = engine::Vector3{scale, 0.1f * scale, scale};
        box->center = engine::Vector3{0.5f * scale, 0.0f, 0.5f * scale};
    }
}

engine::Transform& RoadMapObjectView::SpriteTransform() const {
    // A sprite on the view's own object has no holder of its own within the view.
    const ui::SpriteRenderer* sprite = SpriteRenderer();
    // A missing sprite, or one without a parent object, also falls back to the view's own
    // transform. DrawTile compares the result with that transform before it rotates anything.
    if (sprite != nullptr && &sprite->GetTransform() != &GetTransform()) {
        if (engine::GameObject* parent = sprite->GetGameObject().Parent()) {
            return parent->GetTransform();
        }
    }
    return GetTransform();
}

// --- Taps ---

void RoadMapObjectView::AddListeners() {
    MapObjectView::AddListeners();
    // A view made without a context (a test's own) hears no taps.
    if (jSignalOnMapObjectViewTap != nullptr) {
        // The listener captures this view by raw pointer, so the connection must be cut before the
        // view goes; RemoveListeners does that.
        m_tapListener =
            jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnAnyViewTap(view); });
    }
}

void RoadMapObjectView::RemoveListeners() {
    m_tapListener.Disconnect();
    MapObjectView::RemoveListeners();
}

void RoadMapObjectView::OnAnyViewTap(MapObjectView* view) {
    // The signal carries the taps of other views too, so each road view picks out its own.
    if (view != this || jServices->jWorldSpaceCanvas == nullptr) {
        return;
    }
    if (IMapObjectEffect* effect = jServices->jWorldSpaceCanvas->GetTerrainRoadFxItem()) {
        effect->SetPosition(SpriteTransform().Position());
        effect->Play();
    }
}

void RoadMapObjectView::OnObjectTapInternal() {
    const auto model = MapObjectModel();
    if (!Interactable || model == nullptr || model->IsBlocked() ||
        model->MapObjectType() != MapObjectintTypes::Walls) {
        return;
    }
    const BuildingItemData* item =
        jBuildingShopService->GetAdornmentDataListById(model->ObjectTypeID().Value());
    if (item == nullptr || !item->IsAvailable) {
        return;
    }
    // An item without instance data counts as unlocked from level 0. With an unlock level of 5, a
    // player at level 4 is turned away and one at level 5 gets the offer.
    const int unlockLevel = item->Instance != nullptr ? item->Instance->UnlockLevel : 0;
    if (jServices->jPlayerProfile->CurrentLevel() < unlockLevel) {
        return;
    }
    // The wall the shop sells: its model's type (a view drawn on the map carries no type id of
    // its own).
    MapObjectId offered = VisualId();
    offered.Id = model->ObjectTypeID().Value();
    jSignalOnClickAdornmentItem->Dispatch(offered);
}

// --- Markers and looks ---

void RoadMapObjectView::ShowRoadEnd(IWorldSpaceCanvas* /*canvas*/, bool visible, bool isHead,
                                    RoadTileSelectionState state) {
    const RoadTileSelectionState previous = m_selectionState;
    m_endVisible = visible;
    m_endIsHead = isHead;
    // Only a visible Head becomes New. A hidden one stays Head, which has the same material but
    // does not bring up the arrow.
    m_selectionState = visible && state == RoadTileSelectionState::Head ? RoadTileSelectionState::New : state;
    UpdateStateMaterial();
    // The arrow replaces only the sprite name; the drawn rotation stays that of the last tile.
    // Going from New to Normal, for example, redraws the tile to bring its picture back.
    if (m_selectionState == RoadTileSelectionState::New) {
        m_drawnSprite = TileRules().GetDirectionArrow().Sprite;
    } else if (previous == RoadTileSelectionState::New) {
        UpdateRoadView();
    }
}

void RoadMapObjectView::ShowRoadDust() {
    // Counted before the canvas is checked, so requests made without a canvas count as well.
    ++m_roadDustShown;
    if (jServices->jWorldSpaceCanvas == nullptr) {
        return;
    }
    if (IMapObjectEffect* effect = jServices->jWorldSpaceCanvas->GetRoadFinishedItem()) {
        effect->SetTarget(this);
        effect->Play();
    }
}

void RoadMapObjectView::UpdateGroundTile() {
    const auto model = MapObjectModel();
    if (model == nullptr) {
        return;
    }
    engine::Color color{0.5f, 0.47f, 0.43f, 1.0f};
    switch (model->MapObjectType()) {
        case MapObjectintTypes::IntercityRoad: color = {0.32f, 0.32f, 0.35f, 1.0f}; break;
        case MapObjectintTypes::Walls: color = {0.62f, 0.6f, 0.56f, 1.0f}; break;
        case MapObjectintTypes::Tiles: color = {0.8f, 0.72f, 0.56f, 1.0f}; break;
        default: break;
    }
    if (m_selectionState == RoadTileSelectionState::New || m_selectionState == RoadTileSelectionState::Head) {
        // Keeps 60 percent of the kind's colour and adds mostly green: a plain road's (0.5, 0.47,
        // 0.43) becomes about (0.46, 0.64, 0.38).
        color = {color.r * 0.6f + 0.16f, color.g * 0.6f + 0.36f, color.b * 0.6f + 0.12f, 1.0f};
    } else if (m_selectionState == RoadTileSelectionState::Delete) {
        // Halves the colour and adds red: a plain road becomes about (0.7, 0.24, 0.22).
        color = {color.r * 0.5f + 0.45f, color.g * 0.5f, color.b * 0.5f, 1.0f};
    }
    if (const ui::SpriteRenderer* sprite = SpriteRenderer()) {
        const engine::Color& cue = sprite->GetColor();
        // The sprite's colour multiplies each channel, alpha included, so a cue with alpha 0.5
        // also halves the opacity of the ground tile.
        color = {color.r * cue.r, color.g * cue.g, color.b * cue.b, color.a * cue.a};
    }
    auto* layer = GetGameObject().GetComponent<ui::TileLayer>();
    if (layer == nullptr) {
        layer = &GetGameObject().AddComponent<ui::TileLayer>();
    }
    // Over the ground and the build grid.
    layer->order = 2;
    const float scale = GridCellScale();
    // A single tile that already spans the current cell scale is only recoloured; after a change
    // of scale it is built again.
    if (layer->Tiles().size() == 1 && layer->Max().x == scale) {
        layer->SetColor(0, color);
        return;
    }
    layer->Clear();
    layer->Add({0.0f, 0.0f}, {scale, scale}, color);
}

void RoadMapObjectView::UpdateStateMaterial() {
    UpdateGroundTile();
    // The ground colour above follows the state even on a blocked piece; only the material and its
    // name stay as they were.
    if (IsModelBlocked()) {
        return;
    }
    switch (m_selectionState) {
        case RoadTileSelectionState::Normal:
            // The name is set even when the view has no such material, in which case
            // SetStateMaterial changes nothing.
            m_stateMaterial = "NormalMaterial";
            SetStateMaterial(NormalMaterial);
            return;
        case RoadTileSelectionState::New:
        case RoadTileSelectionState::Head:
            m_stateMaterial = "NewMaterial";
            SetStateMaterial(NewMaterial);
            return;
        case RoadTileSelectionState::Delete:
            m_stateMaterial = "DeleteMaterial";
            SetStateMaterial(DeleteMaterial);
            return;
    }
    // The switch covers the four named states, so only a number cast from outside the enum gets
    // here.
    throw std::out_of_range("RoadTileSelectionState " + std::to_string(static_cast<int>(m_selectionState)));
}

void RoadMapObjectView::SetStateMaterial(const engine::MaterialPtr& material) {
    if (material == nullptr) {
        return;
    }
    // The default changes in any case, but the current material is left alone while the modes show
    // Dark or animate, so their look is not overwritten halfway.
    DefaultMaterial(material);
    const MapObjectSemiTransparentComponent* modes = SemiTransparentComponent();
    if (modes == nullptr ||
        (modes->TransparencyCurrentMode() != MaterialMode::Dark && !modes->IsAnimating())) {
        Material(material);
    }
}

// --- Tiles ---

const TileRulesSettings& RoadMapObjectView::TileRules() const {
    // Rules set on the view win over those of its kind; a view without a model uses the rules for
    // kind 4.
    if (m_rules != nullptr) {
        return *m_rules;
    }
    const auto model = MapObjectModel();
    return RoadTileRulesFor(model != nullptr ? static_cast<int>(model->MapObjectType()) : 4);
}

void RoadMapObjectView::UpdateRoadTileType(std::uint32_t mask,
                                           const std::array<RoadMapObjectView*, 4>& adjacent) {
    // The raw pointers serve Adjacent(), while NextSelection walks the references, which can tell
    // when a neighbour is gone.
    m_adjacent = adjacent;
    for (std::size_t slot = 0; slot < adjacent.size(); ++slot) {
        // A full pass mostly finds the neighbours it found before: their handles stay.
        if (m_adjacentRefs[slot].Get() != adjacent[slot]) {
            m_adjacentRefs[slot] = engine::ObjectRef<RoadMapObjectView>(adjacent[slot]);
        }
    }
    m_mask = mask;
    m_tile = TileRules().GetTile(mask);
    // Nothing is drawn yet: the new tile appears when UpdateRoadView or a deselection draws it.
    ResetView();
}

void RoadMapObjectView::ResetView() {
    IgnoreDepthSort(true);
    m_isViewUpdated = false;
}

void RoadMapObjectView::DrawTile() {
    // In the New state the arrow stays as the drawn sprite, and the stored tile waits until that
    // state ends.
    if (m_selectionState != RoadTileSelectionState::New) {
        m_drawnSprite = m_tile.Sprite;
        m_drawnRotation = m_tile.Rotation;
        engine::Transform& holder = SpriteTransform();
        // With no separate holder the rotation is skipped, since the view itself must stay
        // unturned. A separate holder also means a sprite was found, so the renderer used below is
        // not null.
        if (&holder != &GetTransform()) {
            holder.SetLocalRotation(m_tile.Rotation);
            SpriteRenderer()->GetTransform().SetLocalPosition(TileRules().Translation);
        }
    }
    UpdateStateMaterial();
}

void RoadMapObjectView::UpdateRoadView() {
    DrawTile();
    // Counts calls of this method only; the redraw in Deselect goes straight to DrawTile.
    ++m_redraws;
    m_isViewUpdated = true;
}

void RoadMapObjectView::ShowDrawCue(const engine::Color& colour, const engine::Quaternion& rotation) {
    if (ui::SpriteRenderer* sprite = SpriteRenderer()) {
        sprite->SetColor(colour);
    }
    // Must follow SetColor, because the ground tile reads its cue from the sprite. The rotation is
    // only stored for CueRotation and turns nothing here.
    UpdateGroundTile();
    m_cueRotation = rotation;
}

// --- Selection for removal ---

bool RoadMapObjectView::IsSelectionAllowed() const {
    const auto model = MapObjectModel();
    // A piece without a model may be selected; the city entry road, at level 200, may not.
    return model == nullptr || model->Level() == 0;
}

bool RoadMapObjectView::IsSelected() const {
    const MapObjectSelect* select = SelectComponent();
    return select != nullptr ? select->IsSelected() : m_selected;
}

std::vector<RoadMapObjectView*> RoadMapObjectView::SelectRoadSegment() {
    std::vector<RoadMapObjectView*> list;
    if (jServices->jConstructionController == nullptr ||
        !jServices->jConstructionController->IsRoadBuildingMode() || !IsSelectionAllowed() ||
        IsModelBlocked()) {
        return list;
    }
    // A piece that is already selected adds nothing, so the returned list is empty, yet the
    // selection is still announced again below.
    SelectMapObject(list);
    AnimateSelectionFx(list);
    DispatchConfirmPanel();
    return list;
}

void RoadMapObjectView::SelectMapObject(std::vector<RoadMapObjectView*>& list) {
    // The test for an earlier selection also keeps a piece from being listed twice.
    if (!IsSelectionAllowed() || IsModelBlocked() || IsSelected()) {
        return;
    }
    if (MapObjectSelect* select = SelectComponent()) {
        select->ChangeSelect(true);
    }
    // IsSelected reads this flag only when the view has no selection component.
    m_selected = true;
    list.push_back(this);
    if (jServices->jConstructionController->IsBuildModeEnabled()) {
        m_stateMaterial = "DeleteMaterial";
        // The delete look is applied directly and the selection state stays as it was, so the next
        // UpdateStateMaterial brings back the look of that state.
        SetStateMaterial(DeleteMaterial);
    }
}

void RoadMapObjectView::AnimateSelectionFx(const std::vector<RoadMapObjectView*>& list) const {
    const engine::Vector2Int here = GridPosition();
    for (RoadMapObjectView* view : list) {
        ui::SpriteRenderer* sprite = view != nullptr ? view->SpriteRenderer() : nullptr;
        if (sprite == nullptr) {
            continue;
        }
        const engine::Vector2Int at = view->GridPosition();
        const float dx = static_cast<float>(at.x - here.x);
        const float dy = static_cast<float>(at.y - here.y);
        // A piece 3 cells across and 4 down is 5 cells away and gets alpha 0.05; this piece itself
        // gets 0.
        sprite->SetColor(engine::Color{1.0f, 1.0f, 1.0f, std::sqrt(dx * dx + dy * dy) / 100.0f});
    }
}

void RoadMapObjectView::DispatchConfirmPanel() {
    if (MapObjectSelect* select = SelectComponent()) {
        // The flag has to be up during both calls: Deselect returns at once while it is set, so an
        // answer to the announced deselection cannot reset this piece.
        m_reselecting = true;
        select->ChangeSelect(false);
        select->ChangeSelect(true);
        m_reselecting = false;
    }
    // Sent even when the view has no selection component to toggle.
    if (jTileOfRoadEditedSignal != nullptr) {
        jTileOfRoadEditedSignal->Dispatch();
    }
}

void RoadMapObjectView::NextSelection(std::vector<RoadMapObjectView*>& list) {
    if (IsSelected() || IsModelBlocked()) {
        return;
    }
    // Selection comes before the walk: once selected, this piece is turned away by the test above
    // when a neighbour leads back to it.
    SelectMapObject(list);
    for (const engine::ObjectRef<RoadMapObjectView>& adjacent : m_adjacentRefs) {
        RoadMapObjectView* next = adjacent.Get();
        // The walk follows equal tile types only, so it stops where the type changes even if the
        // road goes on.
        if (next != nullptr && next->CurrentTileType() == CurrentTileType()) {
            next->NextSelection(list);
        }
    }
}

void RoadMapObjectView::Deselect() {
    if (m_reselecting) {
        return;
    }
    const RoadTileSelectionState previous = m_selectionState;
    m_selectionState = RoadTileSelectionState::Normal;
    UpdateStateMaterial();
    // The state is already Normal here, which lets DrawTile replace the arrow; while it was New
    // the tile would have been skipped.
    if (previous == RoadTileSelectionState::New) {
        DrawTile();
    }
    m_selected = false;
    if (MapObjectSelect* select = SelectComponent()) {
        select->ChangeSelect(false);
    }
}

void RoadMapObjectView::SelectToggle() {
    if (IsSelected()) {
        Deselect();
    } else {
        // Outside road building mode, or for a piece that may not be selected, this does nothing;
        // the returned list is not needed here.
        SelectRoadSegment();
    }
}

}  // namespace fd
