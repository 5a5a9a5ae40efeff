#pragma once

#include <vector>

#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The corners of a flat quad over the centre's x and z, at the centre's y in the third coordinate
// (the size's y is not used): lower left, lower right, upper left, upper right.
std::vector<engine::Vector3> RectMeshCorners(const engine::Vector3& center, const engine::Vector3& size);
// "Rect mesh" of four such corners: triangles (0, 2, 1) and (2, 3, 1); bounds, normals and tangents
// recalculated.
engine::Mesh MakeRectMesh(std::vector<engine::Vector3> corners);
// The quad of RectMeshCorners with each corner turned by `rotation` (a view's footprint collider).
engine::Mesh MakeRectMesh(const engine::Vector3& center, const engine::Vector3& size,
                          const engine::Quaternion& rotation);

}  // namespace fd
