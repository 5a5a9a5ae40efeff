/*
 * Turns an image's sprite and settings into quads and triangles in a VertexHelper. OnPopulateMesh
 * is the entry point: it leaves an image without a sprite to the Graphic base and otherwise picks
 * one Populate method by type, so those methods dereference the sprite without a check of their
 * own. Simple and Filled draw inside the rectangle that DrawingRect computes, while Sliced and
 * Tiled start from the whole pixel-adjusted rectangle and share FitBorder and AddNineSlice. Tiled
 * and Filled cut texture coordinates in step with positions, so a partly shown sprite is cropped,
 * not squeezed.
 */
#include "platform/ui/Image.h"

#include <array>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace fd::ui {

namespace {

constexpr float kMinimumFill = 0.001f;

// Maps a point of `rect` to the texture coordinate at the same relative place in `uv` (x, y the
// minimum, z, w the maximum). An axis without extent takes the minimum instead of dividing by
// zero.
engine::Vector2 Lerp2(const Rect& rect, const engine::Vector4& uv, engine::Vector2 point) {
    const float fx = rect.Width() > 0.0f ? (point.x - rect.min.x) / rect.Width() : 0.0f;
    const float fy = rect.Height() > 0.0f ? (point.y - rect.min.y) / rect.Height() : 0.0f;
    return {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy};
}

// Where a ray from `centre` along `direction` leaves `rect`.
engine::Vector2 RayExit(const Rect& rect, engine::Vector2 centre, engine::Vector2 direction) {
    float t = 1e30f;
    // Components within 1e-6 of zero count as parallel to that pair of edges. The cosine of 90
    // degrees is not exactly 0 in float, and for a centre on the left edge a tiny negative x would
    // give t = 0 and collapse the exit point onto the centre.
    if (direction.x > 1e-6f) {
        t = std::min(t, (rect.max.x - centre.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        t = std::min(t, (rect.min.x - centre.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        t = std::min(t, (rect.max.y - centre.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        t = std::min(t, (rect.min.y - centre.y) / direction.y);
    }
    // `t` stays at its huge start value only when both components were skipped; the centre then
    // stands in for a point far outside.
    return t < 1e29f ? centre + direction * t : centre;
}

}  // namespace

// Each axis is fitted on its own, and only ever shrinks. With left 30 and right 10 in a width of
// 20, k is 0.5 and the borders become 15 and 5, which meet without overlapping.
SpriteBorder FitBorder(SpriteBorder border, const Rect& rect) {
    const float width = rect.Width();
    const float height = rect.Height();
    if (border.left + border.right > width && border.left + border.right > 0.0f) {
        const float k = width / (border.left + border.right);
        border.left *= k;
        border.right *= k;
    }
    if (border.bottom + border.top > height && border.bottom + border.top > 0.0f) {
        const float k = height / (border.bottom + border.top);
        border.bottom *= k;
        border.top *= k;
    }
    return border;
}

void AddNineSlice(VertexHelper& mesh, const Rect& rect, const SpriteBorder& padding,
                  const SpriteBorder& border, const engine::Vector4& outer, const engine::Vector4& inner,
                  Color32 color, bool fillCenter) {
    const float x = rect.min.x;
    const float y = rect.min.y;
    const float w = rect.Width();
    const float h = rect.Height();
    // Border stops are measured from the rectangle's edge, not from the padding. For a rectangle
    // from 0 to 100 with padding 2 and border 10 on both sides the stops are 2, 10, 90 and 98.
    const std::array<float, 4> xs{x + padding.left, x + border.left, x + w - border.right,
                                  x + w - padding.right};
    const std::array<float, 4> ys{y + padding.bottom, y + border.bottom, y + h - border.top,
                                  y + h - padding.top};
    const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
    const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 0; row < 3; ++row) {
            if (!fillCenter && column == 1 && row == 1) {
                continue;
            }
            mesh.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, color, {us[column], vs[row]},
                         {us[column + 1], vs[row + 1]});
        }
    }
}

engine::Vector4 Image::DrawingRect(bool preserveAspect) const {
    Rect r = GetPixelAdjustedRect();
    if (!m_sprite) {
        return {r.min.x, r.min.y, r.max.x, r.max.y};
    }
    const Sprite& sprite = *m_sprite;
    const SpriteBorder& p = sprite.padding;
    const float sw = sprite.width;
    const float sh = sprite.height;
    const float W = std::nearbyint(sw);
    const float H = std::nearbyint(sh);
    // All four sizes must be positive, since the ratios below divide by them; otherwise the
    // rectangle keeps its shape.
    if (preserveAspect && sw > 0.0f && sh > 0.0f && r.Width() > 0.0f && r.Height() > 0.0f) {
        const engine::Vector2 pivot =
            GetRectTransform() != nullptr ? GetRectTransform()->Pivot() : engine::Vector2{0.5f, 0.5f};
        // A sprite relatively wider than the rectangle keeps the full width and gives up height;
        // otherwise it keeps the height and gives up width.
        if (sw / sh > r.Width() / r.Height()) {
            const float old = r.Height();
            const float height = r.Width() * sh / sw;
            // The pivot decides how the freed space is shared. A 200 x 100 sprite in a 100 x 100
            // rectangle gets height 50; with pivot y 0.5 the bottom moves up by 25, with pivot y 0
            // it stays in place.
            r.min.y += (old - height) * pivot.y;
            r.max.y = r.min.y + height;
        } else {
            const float old = r.Width();
            const float width = r.Height() * sw / sh;
            r.min.x += (old - width) * pivot.x;
            r.max.x = r.min.x + width;
        }
    }
    // A size that rounds to 0 cannot be a divisor below, so the rectangle is returned without
    // taking the padding off.
    if (W <= 0.0f || H <= 0.0f) {
        return {r.min.x, r.min.y, r.max.x, r.max.y};
    }
    // Padding is in sprite pixels, so it is applied as a fraction of the sprite's size: a left
    // padding of 10 on a sprite 100 wide insets a rectangle 50 wide by 5.
    return {r.min.x + r.Width() * p.left / W, r.min.y + r.Height() * p.bottom / H,
            r.min.x + r.Width() * (W - p.right) / W, r.min.y + r.Height() * (H - p.top) / H};
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    if (!m_sprite) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    switch (m_type) {
        case ImageType::Simple: PopulateSimple(mesh, m_preserveAspect); break;
        case ImageType::Sliced: PopulateSliced(mesh); break;
        case ImageType::Tiled: PopulateTiled(mesh); break;
        case ImageType::Filled: PopulateFilled(mesh); break;
    }
}

void Image::PopulateSimple(VertexHelper& mesh, bool preserveAspect) const {
    const engine::Vector4 d = DrawingRect(preserveAspect);
    const engine::Vector4 uv = m_sprite->OuterUv();
    mesh.AddQuad({d.x, d.y}, {d.z, d.w}, VertexColor(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::PopulateSliced(VertexHelper& mesh) const {
    const Sprite& sprite = *m_sprite;
    if (!sprite.border.Any()) {
        PopulateSimple(mesh, false);
        return;
    }
    const Rect r = GetPixelAdjustedRect();
    const auto scaled = [](SpriteBorder b) {
        b.left /= PixelsPerUnit();
        b.bottom /= PixelsPerUnit();
        b.right /= PixelsPerUnit();
        b.top /= PixelsPerUnit();
        return b;
    };
    // The border is scaled before it is fitted, because FitBorder compares it with the rectangle's
    // own units.
    AddNineSlice(mesh, r, scaled(sprite.padding), FitBorder(scaled(sprite.border), r), sprite.OuterUv(),
                 sprite.InnerUv(), VertexColor(), m_fillCenter);
}

void Image::PopulateTiled(VertexHelper& mesh) const {
    const Sprite& sprite = *m_sprite;
    const Rect r = GetPixelAdjustedRect();
    const SpriteBorder b = FitBorder(sprite.border, r);
    const engine::Vector4 outer = sprite.OuterUv();
    const engine::Vector4 inner = sprite.InnerUv();
    const Color32 color = VertexColor();
    if (b.Any()) {
        // The strips reach the rectangle's edges, as the padding passed is empty. The centre slice
        // is left out here because the tiles below cover it.
        AddNineSlice(mesh, r, SpriteBorder{}, b, outer, inner, color, false);
    }
    const Rect centre{{r.min.x + b.left, r.min.y + b.bottom}, {r.max.x - b.right, r.max.y - b.top}};
    // The tile size comes from the sprite's own border, not the fitted one, so a small rectangle
    // shows fewer or cut tiles rather than smaller ones.
    const float tileWidth = sprite.width - sprite.border.left - sprite.border.right;
    const float tileHeight = sprite.height - sprite.border.bottom - sprite.border.top;
    // The tile sizes must be positive, or the loops below would never advance.
    if (!m_fillCenter || tileWidth <= 0.0f || tileHeight <= 0.0f || centre.Width() <= 0.0f ||
        centre.Height() <= 0.0f) {
        return;
    }
    // Tiles start at the bottom left, and the last row and column are cut at the centre's edge. A
    // centre 50 wide with tiles 20 wide gets tiles at 0, 20 and 40; the last is 10 wide and its u1
    // lies halfway between the inner stops.
    for (float y = centre.min.y; y < centre.max.y; y += tileHeight) {
        const float y1 = std::min(y + tileHeight, centre.max.y);
        const float v1 = inner.y + (inner.w - inner.y) * (y1 - y) / tileHeight;
        for (float x = centre.min.x; x < centre.max.x; x += tileWidth) {
            const float x1 = std::min(x + tileWidth, centre.max.x);
            const float u1 = inner.x + (inner.z - inner.x) * (x1 - x) / tileWidth;
            mesh.AddQuad({x, y}, {x1, y1}, color, {inner.x, inner.y}, {u1, v1});
        }
    }
}

void Image::PopulateFilled(VertexHelper& mesh) const {
    if (m_fillAmount < kMinimumFill) {
        return;
    }
    const engine::Vector4 d = DrawingRect(m_preserveAspect);
    const Rect rect{{d.x, d.y}, {d.z, d.w}};
    const engine::Vector4 uv = m_sprite->OuterUv();
    const Color32 color = VertexColor();
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        Rect shown = rect;
        engine::Vector4 shownUv = uv;
        // The position and the texture coordinate are cut by the same fraction: at 0.25 a
        // rectangle 100 wide shows its left 25 units with the left quarter of the texture range.
        if (m_fillMethod == FillMethod::Horizontal) {
            shown.max.x = rect.min.x + rect.Width() * m_fillAmount;
            shownUv.z = uv.x + (uv.z - uv.x) * m_fillAmount;
        } else {
            shown.max.y = rect.min.y + rect.Height() * m_fillAmount;
            shownUv.w = uv.y + (uv.w - uv.y) * m_fillAmount;
        }
        mesh.AddQuad(shown.min, shown.max, color, {shownUv.x, shownUv.y}, {shownUv.z, shownUv.w});
        return;
    }
    // A fan from the centre over the swept part of the rectangle's edge, clockwise.
    engine::Vector2 centre = rect.Center();
    float start = 90.0f;  // degrees, counter-clockwise from +x
    float sweep = 360.0f;
    if (m_fillMethod == FillMethod::Radial90) {
        centre = rect.min;
        sweep = 90.0f;
    } else if (m_fillMethod == FillMethod::Radial180) {
        centre = {rect.Center().x, rect.min.y};
        start = 180.0f;
        sweep = 180.0f;
    }
    // Clockwise means falling angles. Radial360 at 0.25 runs from 90 down to 0 degrees.
    const float end = start - sweep * m_fillAmount;
    constexpr float kRad = 0.017453292f;
    // Edge points at the start, at each corner crossed and at the end.
    std::array<engine::Vector2, 8> points{};
    std::size_t count = 0;
    points[count++] = RayExit(rect, centre, {std::cos(start * kRad), std::sin(start * kRad)});
    std::array<float, 4> cornerAngles{};
    const std::array<engine::Vector2, 4> corners{rect.max, engine::Vector2{rect.max.x, rect.min.y}, rect.min,
                                                 engine::Vector2{rect.min.x, rect.max.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vector2 offset = corners[i] - centre;
        float angle = std::atan2(offset.y, offset.x) / kRad;
        // Brings each corner into the turn that ends at `start`, so that falling angles give the
        // clockwise order. With a start of 90, the top-left corner of a square at 135 becomes -225
        // and is met last.
        while (angle > start) {
            angle -= 360.0f;
        }
        cornerAngles[i] = angle;
    }
    for (float from = start;;) {
        float next = end;
        std::size_t nextCorner = 4;
        // Picks the corner with the largest angle strictly between `end` and `from`, the next one
        // clockwise. The tolerance skips corners that coincide with the start or end point, and as
        // `from` falls with each pass no corner is taken twice. At most four corners and two end
        // points are stored, which fits the array. On a square at fill 0.25, Radial360 yields the
        // top centre, the top-right corner and the middle of the right edge.
        for (std::size_t i = 0; i < 4; ++i) {
            if (cornerAngles[i] < from - 1e-4f && cornerAngles[i] > next + 1e-4f) {
                next = cornerAngles[i];
                nextCorner = i;
            }
        }
        if (nextCorner == 4) {
            break;
        }
        points[count++] = corners[nextCorner];
        from = next;
    }
    points[count++] = RayExit(rect, centre, {std::cos(end * kRad), std::sin(end * kRad)});
    // The mesh may already hold vertices, so the triangle indices are offset by the current count.
    const int first = mesh.CurrentVertCount();
    mesh.AddVert({centre.x, centre.y, 0.0f}, color, Lerp2(rect, uv, centre));
    for (std::size_t i = 0; i < count; ++i) {
        mesh.AddVert({points[i].x, points[i].y, 0.0f}, color, Lerp2(rect, uv, points[i]));
    }
    // The centre is vertex `first` and the points follow it, so `count` points make `count` - 1
    // triangles, and the last index used is `first` + `count`.
    for (int i = 1; i < static_cast<int>(count); ++i) {
        mesh.AddTriangle(first, first + i, first + i + 1);
    }
}

}  // namespace fd::ui
