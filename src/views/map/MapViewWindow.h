#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"

namespace fd {
namespace input {
class Camera;
}

// A rectangle of grid cells, its minimum corner included and its maximum excluded.
struct CellRect {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;

    bool Empty() const { return maxX <= minX || maxY <= minY; }
    int Width() const { return maxX - minX; }
    int Height() const { return maxY - minY; }
    bool Contains(engine::Vector2Int cell) const {
        return cell.x >= minX && cell.x < maxX && cell.y >= minY && cell.y < maxY;
    }
    bool Covers(const CellRect& inner) const {
        return inner.minX >= minX && inner.maxX <= maxX && inner.minY >= minY && inner.maxY <= maxY;
    }
    bool Intersects(const CellRect& other) const {
        return other.minX < maxX && minX < other.maxX && other.minY < maxY && minY < other.maxY;
    }
    CellRect Grown(int cells) const { return {minX - cells, minY - cells, maxX + cells, maxY + cells}; }
    // The cells of an object standing on `cell` with a footprint of `size` (at least one cell).
    static CellRect Of(engine::Vector2Int cell, engine::Vector2Int size);
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// How far around what the camera shows a city map keeps the views of its map objects.
struct MapViewWindowSettings {
    // Added on every side of the visible cells, as a share of their larger side (buildings stand
    // above their cells and a pan should find the views made already).
    float marginShare = 0.5f;
    // The window reaches at least this many cells from the centre of the visible cells on every
    // side, so a small city stays whole in it at any zoom (the sample city is 40 cells wide).
    int minHalfExtent = 48;
    // The window moves only once the visible cells come this close to its edge, so a small pan
    // keeps it where it is.
    int hysteresis = 8;
    // Views a city map makes per frame as the window reaches their objects, nearest first.
    int viewsPerFrame = 48;
    // A view goes back to its pool (its object waits again) once its object lies this many cells
    // beyond the window, so objects near its edge do not lose and regain their views as it moves.
    int returnMargin = 16;
    // Views a city map hands back per frame once the window has left them behind.
    int returnsPerFrame = 48;
};

// The window of a city map: the cells whose map objects get their views; the views of objects
// beyond Kept() go back to their pools. It follows the cells the camera shows with hysteresis:
// Update moves it only when those cells come within `hysteresis` of its edge (or leave it), or when
// it has grown to more than four times the window they would need (after a zoom in); it then sets
// it around them again.
class MapViewWindow {
public:
    explicit MapViewWindow(MapViewWindowSettings settings = {}) : m_settings(settings) {}

    // Takes the cells the camera shows now; true when the window moved.
    bool Update(const CellRect& visible);
    // The window for these visible cells, without hysteresis.
    CellRect Around(const CellRect& visible) const;
    bool Known() const { return m_known; }
    // Empty while unknown.
    const CellRect& Cells() const { return m_window; }
    // The cells whose objects keep the views they have: the window grown by `returnMargin`
    // (empty while unknown).
    CellRect Kept() const {
        return m_known ? m_window.Grown(std::max(0, m_settings.returnMargin)) : CellRect{};
    }
    engine::Vector2Int Centre() const { return m_centre; }
    // The cells the camera showed at the last Update (empty while unknown).
    const CellRect& Visible() const { return m_visible; }
    const MapViewWindowSettings& Settings() const { return m_settings; }
    void Forget() {
        m_known = false;
        m_window = {};
        m_visible = {};
    }

private:
    MapViewWindowSettings m_settings;
    bool m_known = false;
    CellRect m_window;
    CellRect m_visible;
    engine::Vector2Int m_centre;
};

// The four points where the rays through the corners of the camera's screen meet the horizontal
// plane at `groundY`, or none when a ray runs level with it or away from it.
std::optional<std::array<engine::Vector3, 4>> GroundCornersOf(const input::Camera& camera, float groundY);

// The cells of a map whose origin is `origin` (cells of `cellScale` world units along X and Z) that
// hold the quadrilateral of the ground points: their bounding rectangle.
CellRect CellsUnder(const std::array<engine::Vector3, 4>& ground, const engine::Vector3& origin,
                    float cellScale);

}  // namespace fd
