#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"

namespace fd {

class IWorldSpaceCanvas;

// The marker a road view shows while roads are drawn or removed.
enum class RoadTileSelectionState : int { Normal = 0, New = 1, Delete = 2, Head = 3 };

// The view of a road, wall, intercity road or paving tile: one cell, its picture chosen from its
// neighbours by the road view grid. Declared as far as the city map views use it: the selection of
// the road constructor. The tile shapes come with the road views themselves. Main thread only.
class RoadMapObjectView : public engine::CloneableComponent<RoadMapObjectView, MapObjectView> {
public:
    RoadMapObjectView() = default;
    RoadMapObjectView(const RoadMapObjectView& other)
        : CloneableComponent(other), m_selectionAllowed(other.m_selectionAllowed), m_rules(other.m_rules) {}

    // The end marker: shown or hidden, at the head or the tail, in a state. A visible Head is shown
    // as New; New shows the direction arrow of the tile rules; leaving New redraws the tile.
    void ShowRoadEnd(IWorldSpaceCanvas* canvas, bool visible, bool isHead, RoadTileSelectionState state);
    bool RoadEndVisible() const { return m_endVisible; }
    bool RoadEndIsHead() const { return m_endIsHead; }
    RoadTileSelectionState SelectionState() const { return m_selectionState; }
    // The dust of a road just built; counts how often it was shown.
    void ShowRoadDust() { ++m_roadDustShown; }
    int RoadDustShown() const { return m_roadDustShown; }
    // The material of the state: "NormalMaterial", "NewMaterial" (New, Head) or "DeleteMaterial";
    // kept while the model is blocked.
    const std::string& StateMaterial() const { return m_stateMaterial; }

    // --- Tiles ---

    // The rule set the view's look comes from: the one set, else the shipped one of its kind.
    const TileRulesSettings& TileRules() const;
    void TileRules(const TileRulesSettings* rules) { m_rules = rules; }
    // The grid's neighbour mask and the four direct neighbours that count: the look is looked up,
    // the view waits for its redraw.
    void UpdateRoadTileType(std::uint32_t mask, const std::array<RoadMapObjectView*, 4>& adjacent);
    std::uint32_t NewRoadTileType() const { return m_mask; }
    const RoadTileResponce& TileVisualData() const { return m_tile; }
    const std::array<RoadMapObjectView*, 4>& Adjacent() const { return m_adjacent; }
    bool IsViewUpdated() const { return m_isViewUpdated; }
    void ResetView() { m_isViewUpdated = false; }
    // Draws the tile (unless the state is New, which shows the arrow) and marks it drawn.
    void UpdateRoadView();
    // What the view shows: the sprite's name and the rotation of the sprite's holder.
    const std::string& DrawnSprite() const { return m_drawnSprite; }
    const engine::Quaternion& DrawnRotation() const { return m_drawnRotation; }
    int Redraws() const { return m_redraws; }

    // The drawing cue of a cell being drawn: the colour its sprite gets (turn value, turn-tile flag,
    // 1, 0.5) and the rotation of the sprite's holder.
    void ShowDrawCue(const engine::Color& colour, const engine::Quaternion& rotation);
    const engine::Quaternion& CueRotation() const { return m_cueRotation; }
    // The tile type of the look the view shows.
    RoadTileType CurrentTileType() const { return m_tile.TileType; }

    // Road tiles lie flat on the ground at their cell (or, when the rules sort them isometrically,
    // where the plain view would stand), never turned: only the sprite's holder carries the tile's
    // rotation. A box collider of a child object on the ground layer covers the cell.
    void SortObject() override;
    // The child object whose box collider covers the cell.
    static constexpr const char* kCellColliderName = "RoadCell";
    std::span<const std::string_view> GetComponentsNames() const override;
    // Road pieces are drawn and removed, never moved.
    bool IsMovable() const override { return false; }

    // Whether the road constructor may select this road.
    virtual bool IsSelectionAllowed() const { return m_selectionAllowed; }
    void IsSelectionAllowed(bool value) { m_selectionAllowed = value; }
    // Selected by the road constructor (its own flag, or its selection component's).
    bool IsSelected() const;

    // Selects the segment of roads this road belongs to and returns it; a road without neighbours
    // to follow is a segment of one.
    virtual std::vector<RoadMapObjectView*> SelectRoadSegment();
    virtual void Deselect() { m_selected = false; }

private:
    bool m_selectionAllowed = true;
    bool m_selected = false;
    bool m_endVisible = false;
    bool m_endIsHead = false;
    RoadTileSelectionState m_selectionState = RoadTileSelectionState::Normal;
    int m_roadDustShown = 0;
    void ApplyStateMaterial();

    const TileRulesSettings* m_rules = nullptr;  // not owned
    RoadTileResponce m_tile;
    std::uint32_t m_mask = 0;
    std::array<RoadMapObjectView*, 4> m_adjacent{};
    bool m_isViewUpdated = false;
    std::string m_drawnSprite;
    engine::Quaternion m_drawnRotation = engine::Quaternion::Identity();
    int m_redraws = 0;
    std::string m_stateMaterial = "NormalMaterial";
    engine::Quaternion m_cueRotation = engine::Quaternion::Identity();
};

}  // namespace fd
