#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace fd {

// How an image's drawing area is split and mirrored, and which texture axes are flipped.
enum class MirrorType : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// An image that draws its sprite into halves or quarters, each further copy the mirror image of
// the first, meeting it edge to edge at the centre lines; every other setting is the image's.
// Simple: the sprite's texture axes flipped by the flip type first, then one quad per part
// (a mirror type outside 0 to 3 draws nothing). Sliced: a sprite without a border as Simple without
// preserving the aspect; with one, a nine-slice per half (Horizontal left and right, Vertical
// bottom and top) or per quarter (Both), the reflected ones with their border and texture stops
// swapped; the flip is not applied. Tiled and Filled: the image's own mesh, neither mirrored nor
// flipped. Setting a property to a new value marks the mesh dirty; the same value does nothing.
// Building a mesh allocates nothing once the mesh has had its size.
class ImageMirror final : public engine::CloneableComponent<ImageMirror, ui::Image> {
public:
    MirrorType mirrorType() const { return m_MirrorType; }
    void mirrorType(MirrorType value);
    MirrorType flipType() const { return m_FlipType; }
    void flipType(MirrorType value);

protected:
    void OnPopulateMesh(ui::VertexHelper& mesh) override;

private:
    void PopulateMirroredSimple(ui::VertexHelper& mesh, bool preserveAspect) const;
    void PopulateMirroredSliced(ui::VertexHelper& mesh) const;

    MirrorType m_MirrorType = MirrorType::None;
    MirrorType m_FlipType = MirrorType::None;
};

}  // namespace fd
