#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Quaternion.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"

namespace fd {

class IBuildingShopService;
class IWorldSpaceCanvas;
class SignalOnClickAdornmentItem;
class SignalOnMapObjectViewTap;
class TileOfRoadEditedSignal;

// The marker a road view shows while roads are drawn or removed.
enum class RoadTileSelectionState : int { Normal = 0, New = 1, Delete = 2, Head = 3 };

// The view of a road, wall, intercity road or paving tile: one cell, its picture chosen from its
// neighbours by the road view grid and drawn flat on the ground; the markers and selection of the
// road constructor swap its materials. A tap on a wall offers the wall's terrain item; a tap on any
// road plays the terrain road effect at its sprite. Main thread only.
class RoadMapObjectView : public engine::CloneableComponent<RoadMapObjectView, MapObjectView> {
public:
    // The level of the city entry road, never selectable.
    static constexpr int kCityEntryLevel = 200;

    RoadMapObjectView() = default;
    RoadMapObjectView(const RoadMapObjectView& other)
        : CloneableComponent(other),
          NormalMaterial(other.NormalMaterial),
          NewMaterial(other.NewMaterial),
          DeleteMaterial(other.DeleteMaterial),
          m_rules(other.m_rules) {}

    void Inject(ioc::Injector& in) override;

    // The looks of the selection states (template values; a view without them keeps its
    // material and only names the state's look).
    engine::MaterialPtr NormalMaterial;
    engine::MaterialPtr NewMaterial;
    engine::MaterialPtr DeleteMaterial;

    // The end marker: shown or hidden, at the head or the tail, in a state. A visible Head is shown
    // as New; New shows the direction arrow of the tile rules; leaving New redraws the tile.
    void ShowRoadEnd(IWorldSpaceCanvas* canvas, bool visible, bool isHead, RoadTileSelectionState state);
    bool RoadEndVisible() const { return m_endVisible; }
    bool RoadEndIsHead() const { return m_endIsHead; }
    RoadTileSelectionState SelectionState() const { return m_selectionState; }
    // The dust of a road just built, from the canvas's road-finished effects; counts how often it
    // was asked for.
    void ShowRoadDust();
    int RoadDustShown() const { return m_roadDustShown; }
    // The name of the look the view shows: "NormalMaterial", "NewMaterial" (New, Head) or
    // "DeleteMaterial"; kept while the model is blocked.
    const std::string& StateMaterial() const { return m_stateMaterial; }
    // The state's look (nothing while the model is blocked).
    virtual void UpdateStateMaterial();

    // --- Tiles ---

    // The rule set the view's look comes from: the one set, else the shipped one of its kind.
    const TileRulesSettings& TileRules() const;
    void TileRules(const TileRulesSettings* rules) { m_rules = rules; }
    // The grid's neighbour mask and the four direct neighbours that count: the look is looked up,
    // the view waits for its redraw and is left out of the depth sort until reset.
    void UpdateRoadTileType(std::uint32_t mask, const std::array<RoadMapObjectView*, 4>& adjacent);
    std::uint32_t NewRoadTileType() const { return m_mask; }
    const RoadTileResponce& TileVisualData() const { return m_tile; }
    void TileVisualData(const RoadTileResponce& tile) { m_tile = tile; }
    const std::array<RoadMapObjectView*, 4>& Adjacent() const { return m_adjacent; }
    bool IsViewUpdated() const { return m_isViewUpdated; }
    // Not drawn yet, and out of the depth sort.
    void ResetView();
    // Draws the tile (unless the state is New, which shows the arrow) and marks it drawn.
    void UpdateRoadView();
    // What the view shows: the sprite's name and the rotation of the sprite's holder.
    const std::string& DrawnSprite() const { return m_drawnSprite; }
    const engine::Quaternion& DrawnRotation() const { return m_drawnRotation; }
    int Redraws() const { return m_redraws; }
    // The parent of the sprite renderer, which carries the tile's rotation (the view's own
    // transform without one).
    engine::Transform& SpriteTransform() const;

    // The drawing cue of a cell being drawn: the colour its sprite gets (turn value, turn-tile flag,
    // 1, 0.5) and the rotation of the sprite's holder.
    void ShowDrawCue(const engine::Color& colour, const engine::Quaternion& rotation);
    const engine::Quaternion& CueRotation() const { return m_cueRotation; }
    // The tile type of the look the view shows.
    RoadTileType CurrentTileType() const { return m_tile.TileType; }

    // Roads, walls and tiles get no collider from their sprite: their mesh collider is switched off
    // and they are touched on a box of a child object on the ground layer, sized to the cell.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void SetColliderMesh() override;
    // Road tiles lie flat on the ground at their cell (walls whose rules sort them isometrically
    // stand where the depth sort puts them, other pieces with sorting rules where the plain view
    // would), never turned: only the sprite's holder carries the tile's rotation.
    void SortObject() override;
    // The child object whose box collider covers the cell.
    static constexpr const char* kCellColliderName = "RoadCell";
    std::span<const std::string_view> GetComponentsNames() const override;
    // Road pieces are drawn and removed, never moved.
    bool IsMovable() const override { return false; }

    // Whether the road constructor may select this road: only pieces of level 0.
    virtual bool IsSelectionAllowed() const;
    // Selected through its selection component (or, without one, by its own flag).
    bool IsSelected() const;

    // --- Selection for removal ---

    // In road building mode, a level-0, unblocked piece selects itself, shows the delete look in
    // build mode, fades in and announces the selection; returns what it selected (itself), empty
    // otherwise.
    virtual std::vector<RoadMapObjectView*> SelectRoadSegment();
    // Selects an unselected level-0, unblocked piece and appends it (with the delete look in build
    // mode).
    void SelectMapObject(std::vector<RoadMapObjectView*>& list);
    // Each listed piece's sprite turns white with alpha = its distance in cells from this one / 100.
    void AnimateSelectionFx(const std::vector<RoadMapObjectView*>& list) const;
    // Deselects and selects again (the selection is announced anew) and tells the build confirm
    // panel that a tile was edited.
    void DispatchConfirmPanel();
    // Selects this piece and, recursively, its live neighbours of the same tile type.
    void NextSelection(std::vector<RoadMapObjectView*>& list);
    // Back to Normal with its look (a New tile is drawn again), deselected.
    virtual void Deselect();
    // Deselects a selected piece, otherwise selects its segment.
    void SelectToggle();
    // Whether DispatchConfirmPanel is selecting the piece again: the deselection it announces
    // meanwhile cancels no road selection.
    bool IsReselecting() const { return m_reselecting; }

    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnClickAdornmentItem* jSignalOnClickAdornmentItem = nullptr;
    TileOfRoadEditedSignal* jTileOfRoadEditedSignal = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    // Scale = the settings' road view scale times the view's custom scale.
    void OnPostConstruct() override;
    // The state's look only.
    void SetMapObjectGraphics() override;
    void OnSelectChanged(bool /*isActive*/) override {}
    // Iso position (cell, 0), size (footprint, footprint width x 1.5).
    void UpdateIsometry() override;
    // A wall with an available terrain item the player's level unlocks offers it.
    void OnObjectTapInternal() override;
    // Makes the material the default one, and the current one unless the material modes show
    // Dark or animate.
    void SetStateMaterial(const engine::MaterialPtr& material);
    bool IsModelBlocked() const;

private:
    void OnAnyViewTap(MapObjectView* view);
    void DrawTile();
    // The cell's tile of the road a screen draws (its own tile layer on the view, the cell from
    // (0, 0) to one cell scale across the view's ground plane): road-coloured by kind (a road, the
    // intercity road or highway, a wall, paving), tinted by the selection state and the draw cue.
    void UpdateGroundTile();

    bool m_selected = false;
    // Set while DispatchConfirmPanel selects the piece again: the deselection it announces cancels
    // no road selection (the map views would answer it by deselecting every road), so no piece
    // loses its delete look or its place in the removal selection.
    bool m_reselecting = false;
    signals::ScopedConnection m_tapListener;
    bool m_endVisible = false;
    bool m_endIsHead = false;
    RoadTileSelectionState m_selectionState = RoadTileSelectionState::Normal;
    int m_roadDustShown = 0;
    void ApplyStateMaterial();

    const TileRulesSettings* m_rules = nullptr;  // not owned
    RoadTileResponce m_tile;
    std::uint32_t m_mask = 0;
    std::array<RoadMapObjectView*, 4> m_adjacent{};
    // The same, read only while the neighbour lives.
    std::array<engine::ObjectRef<RoadMapObjectView>, 4> m_adjacentRefs{};
    bool m_isViewUpdated = false;
    std::string m_drawnSprite;
    engine::Quaternion m_drawnRotation = engine::Quaternion::Identity();
    int m_redraws = 0;
    std::string m_stateMaterial = "NormalMaterial";
    engine::Quaternion m_cueRotation = engine::Quaternion::Identity();
};

}  // namespace fd
