/*
 * Works out which cells the camera shows and keeps a larger window of cells around them.
 * GroundCornersOf casts the screen corners onto the ground, CellsUnder turns those points into a
 * cell rectangle, and MapViewWindow::Update takes such a rectangle and decides whether the window
 * has to move.
 */
#include "views/map/MapViewWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/input/Camera.h"

namespace fd {
namespace {

// Rays closer to level than this meet the ground too far away to count.
constexpr float kMinGroundSlope = 1e-4f;
// Far beyond any map's side: cells are clamped to it so they stay in range of an int.
constexpr float kCellLimit = 1'000'000.0f;

// Widened to 64 bits before the multiplication, since two int sides can overflow an int product.
std::int64_t Area(const CellRect& rect) {
    return rect.Empty() ? 0 : static_cast<std::int64_t>(rect.Width()) * rect.Height();
}

}  // namespace

CellRect CellRect::Of(engine::Vector2Int cell, engine::Vector2Int size) {
    return {cell.x, cell.y, cell.x + std::max(1, size.x), cell.y + std::max(1, size.y)};
}

// For visible cells (0, 0) to (40, 20) with the default settings, the margin is 20 and the centre
// (20, 10). The grown rectangle spans -20 to 60 by -20 to 40, and the least extent of 48 widens it
// to -28 to 68 by -38 to 58.
CellRect MapViewWindow::Around(const CellRect& visible) const {
    const int side = std::max(visible.Width(), visible.Height());
    const int margin = static_cast<int>(std::ceil(static_cast<float>(side) * m_settings.marginShare));
    CellRect window = visible.Grown(margin);
    const int centreX = visible.minX + visible.Width() / 2;
    const int centreY = visible.minY + visible.Height() / 2;
    const int least = m_settings.minHalfExtent;
    window.minX = std::min(window.minX, centreX - least);
    window.minY = std::min(window.minY, centreY - least);
    window.maxX = std::max(window.maxX, centreX + least);
    window.maxY = std::max(window.maxY, centreY + least);
    return window;
}

bool MapViewWindow::Update(const CellRect& visible) {
    m_visible = visible;
    const CellRect wanted = Around(visible);
    if (m_known && m_window.Covers(visible.Grown(m_settings.hysteresis)) &&
        Area(m_window) <= 4 * Area(wanted)) {
        return false;
    }
    m_known = true;
    m_window = wanted;
    m_centre = {visible.minX + visible.Width() / 2, visible.minY + visible.Height() / 2};
    return true;
}

std::optional<std::array<engine::Vector3, 4>> GroundCornersOf(const input::Camera& camera, float groundY) {
    if (camera.pixelWidth <= 0 || camera.pixelHeight <= 0) {
        return std::nullopt;
    }
    const auto width = static_cast<float>(camera.pixelWidth);
    const auto height = static_cast<float>(camera.pixelHeight);
    const std::array<engine::Vector3, 4> screen = {
        engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Vector3{width, 0.0f, 0.0f},
        engine::Vector3{0.0f, height, 0.0f}, engine::Vector3{width, height, 0.0f}};
    std::array<engine::Vector3, 4> ground{};
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const input::Ray ray = camera.ScreenPointToRay(screen[i]);
        const float above = ray.origin.y - groundY;
        // Written as a negation so that a NaN slope is refused too. The product is negative only
        // when the ray heads towards the plane: 10 above it with a slope of -0.5 gives -5, and the
        // hit lies at distance 20.
        if (!(std::fabs(ray.direction.y) > kMinGroundSlope) || above * ray.direction.y >= 0.0f) {
            return std::nullopt;
        }
        ground[i] = ray.GetPoint(-above / ray.direction.y);
        if (!std::isfinite(ground[i].x) || !std::isfinite(ground[i].z)) {
            return std::nullopt;
        }
    }
    return ground;
}

CellRect CellsUnder(const std::array<engine::Vector3, 4>& ground, const engine::Vector3& origin,
                    float cellScale) {
    const float scale = cellScale > 0.0f ? cellScale : 1.0f;
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const engine::Vector3& point : ground) {
        const float x = (point.x - origin.x) / scale;
        const float y = (point.z - origin.z) / scale;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const auto cell = [](float value) {
        // Clamped before the cast, because converting a float beyond int's range is undefined.
        // Floor puts -0.5 in cell -1, where a plain cast would give 0.
        return static_cast<int>(std::floor(std::clamp(value, -kCellLimit, kCellLimit)));
    };
    // The maximum is exclusive, hence the added one: points from 2.3 to 5.7 give 2 to 6.
    return {cell(minX), cell(minY), cell(maxX) + 1, cell(maxY) + 1};
}

}  // namespace fd
