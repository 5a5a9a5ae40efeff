/*
 * Builds the mesh of an image whose parts mirror each other across its centre lines.
 * OnPopulateMesh picks the path by image type: plain quads, nine-slices, or the base image's own
 * mesh. Both mirrored paths work the same way, by giving a reflected part the same geometry with
 * its texture stops exchanged, so neighbouring parts share the same stop at the seam.
 */
#include "ui/framework/widgets/ImageMirror.h"

#include <utility>

namespace fd {

namespace {

struct MirrorQuadCorner {
    float x;
    float y;
    float u;
    float v;
};

// Corners must come in the order bottom left, top left, top right, bottom right, as the two
// triangles share the diagonal from the first to the third. The vertex count is read before
// adding, so a second quad gets indices 4, 5, 6 and 6, 7, 4.
void AddMirrorQuad(ui::VertexHelper& mesh, ui::Color32 color, const MirrorQuadCorner (&corners)[4]) {
    const int first = mesh.CurrentVertCount();
    for (const MirrorQuadCorner& corner : corners) {
        mesh.AddVert({corner.x, corner.y, 0.0f}, color, {corner.u, corner.v});
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
}

// Divides pixel insets by the image's pixels per unit: 20 pixels at a ratio of 2 become 10.
ui::SpriteBorder OverPixelsPerUnit(ui::SpriteBorder border) {
    const float ppu = ui::Image::PixelsPerUnit();
    return {border.left / ppu, border.bottom / ppu, border.right / ppu, border.top / ppu};
}

}  // namespace

void ImageMirror::mirrorType(MirrorType value) {
    if (m_MirrorType != value) {
        m_MirrorType = value;
        SetVerticesDirty();
    }
}

void ImageMirror::flipType(MirrorType value) {
    if (m_FlipType != value) {
        m_FlipType = value;
        SetVerticesDirty();
    }
}

void ImageMirror::OnPopulateMesh(ui::VertexHelper& mesh) {
    // Both populate methods dereference the sprite, so a missing one has to be handled before the
    // switch.
    if (!GetSprite()) {
        ui::Image::OnPopulateMesh(mesh);
        return;
    }
    switch (Type()) {
        case ui::ImageType::Simple: PopulateMirroredSimple(mesh, PreserveAspect()); break;
        case ui::ImageType::Sliced: PopulateMirroredSliced(mesh); break;
        case ui::ImageType::Tiled:
        case ui::ImageType::Filled: ui::Image::OnPopulateMesh(mesh); break;
    }
}

void ImageMirror::PopulateMirroredSimple(ui::VertexHelper& mesh, bool preserveAspect) const {
    const engine::Vector4 d = DrawingRect(preserveAspect);
    const float X0 = d.x;
    const float Y0 = d.y;
    const float X1 = d.z;
    const float Y1 = d.w;
    const engine::Vector4 uv = GetSprite()->OuterUv();
    float U0 = uv.x;
    float V0 = uv.y;
    float U1 = uv.z;
    float V1 = uv.w;
    // The flip exchanges the stops before any quad is built, so it reaches every part alike and
    // the seams still match.
    if (m_FlipType == MirrorType::Horizontal || m_FlipType == MirrorType::Both) {
        std::swap(U0, U1);
    }
    if (m_FlipType == MirrorType::Vertical || m_FlipType == MirrorType::Both) {
        std::swap(V0, V1);
    }
    const float cx = X0 + (X1 - X0) / 2.0f;
    const float cy = Y0 + (Y1 - Y0) / 2.0f;
    const ui::Color32 c = VertexColor();
    switch (m_MirrorType) {
        case MirrorType::None:
            AddMirrorQuad(mesh, c, {{X0, Y0, U0, V0}, {X0, Y1, U0, V1}, {X1, Y1, U1, V1}, {X1, Y0, U1, V0}});
            break;
        case MirrorType::Horizontal:
            // With X from 0 to 100 and U from 0 to 1, the left quad runs u from 0 to 1 over 0 to
            // 50, and the right one from 1 back to 0 over 50 to 100. Both have U1 at the centre.
            AddMirrorQuad(mesh, c, {{X0, Y0, U0, V0}, {X0, Y1, U0, V1}, {cx, Y1, U1, V1}, {cx, Y0, U1, V0}});
            AddMirrorQuad(mesh, c, {{cx, Y0, U1, V0}, {cx, Y1, U1, V1}, {X1, Y1, U0, V1}, {X1, Y0, U0, V0}});
            break;
        case MirrorType::Vertical:
            AddMirrorQuad(mesh, c, {{X0, Y0, U0, V0}, {X0, cy, U0, V1}, {X1, cy, U1, V1}, {X1, Y0, U1, V0}});
            AddMirrorQuad(mesh, c, {{X0, cy, U0, V1}, {X0, Y1, U0, V0}, {X1, Y1, U1, V0}, {X1, cy, U1, V1}});
            break;
        case MirrorType::Both:
            // The upper pair keeps V0 at the bottom and V1 at the top, and the lower pair has them
            // exchanged, so all four quads meet at the centre point with U1 and V0.
            AddMirrorQuad(mesh, c, {{X0, cy, U0, V0}, {X0, Y1, U0, V1}, {cx, Y1, U1, V1}, {cx, cy, U1, V0}});
            AddMirrorQuad(mesh, c, {{cx, cy, U1, V0}, {cx, Y1, U1, V1}, {X1, Y1, U0, V1}, {X1, cy, U0, V0}});
            AddMirrorQuad(mesh, c, {{X0, Y0, U0, V1}, {X0, cy, U0, V0}, {cx, cy, U1, V0}, {cx, Y0, U1, V1}});
            AddMirrorQuad(mesh, c, {{cx, Y0, U1, V1}, {cx, cy, U1, V0}, {X1, cy, U0, V0}, {X1, Y0, U0, V1}});
            break;
    }
}

void ImageMirror::PopulateMirroredSliced(ui::VertexHelper& mesh) const {
    const ui::Sprite& sprite = *GetSprite();
    if (!sprite.border.Any()) {
        PopulateMirroredSimple(mesh, false);
        return;
    }
    ui::Rect r = GetPixelAdjustedRect();
    const ui::SpriteBorder padding = OverPixelsPerUnit(sprite.padding);
    // The border is fitted once against the whole rect, before it is split; each part starts from
    // this result.
    const ui::SpriteBorder border = ui::FitBorder(OverPixelsPerUnit(sprite.border), r);
    const engine::Vector4 outer = sprite.OuterUv();
    const engine::Vector4 inner = sprite.InnerUv();
    const ui::Color32 c = VertexColor();
    const bool centre = FillCenter();
    const bool halveWidth = m_MirrorType == MirrorType::Horizontal || m_MirrorType == MirrorType::Both;
    const bool halveHeight = m_MirrorType == MirrorType::Vertical || m_MirrorType == MirrorType::Both;
    if (m_MirrorType != MirrorType::None && !halveWidth && !halveHeight) {
        return;  // not a mirror type
    }
    const float width = halveWidth ? r.Width() / 2.0f : r.Width();
    const float height = halveHeight ? r.Height() / 2.0f : r.Height();
    // Each part: reflected left to right (u and the side borders swapped) and/or bottom to top.
    for (int row = 0; row < (halveHeight ? 2 : 1); ++row) {
        for (int column = 0; column < (halveWidth ? 2 : 1); ++column) {
            const ui::Rect part = ui::Rect::FromMinSize(
                {r.min.x + width * static_cast<float>(column), r.min.y + height * static_cast<float>(row)},
                {width, height});
            ui::SpriteBorder b = border;
            engine::Vector4 o = outer;
            engine::Vector4 i = inner;
            // Border widths and both sets of stops must be exchanged together, or a corner would
            // be drawn at the other corner's width. A border of 10 left and 4 right becomes 4 left
            // and 10 right, so the two halves meet with 4 against 4.
            if (column == 1) {
                std::swap(b.left, b.right);
                std::swap(o.x, o.z);
                std::swap(i.x, i.z);
            }
            if (row == 1) {
                std::swap(b.bottom, b.top);
                std::swap(o.y, o.w);
                std::swap(i.y, i.w);
            }
            ui::AddNineSlice(mesh, part, padding, b, o, i, c, centre);
        }
    }
}

}  // namespace fd
