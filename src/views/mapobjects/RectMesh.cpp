/*
 * Builds a flat four-cornered mesh from a centre and a size, optionally turned by a rotation.
 */
#include "views/mapobjects/RectMesh.h"

#include <utility>

namespace fd {

std::vector<engine::Vector3> RectMeshCorners(const engine::Vector3& center, const engine::Vector3& size) {
    const float halfX = size.x * 0.5f;
    const float halfZ = size.z * 0.5f;
    // Depth goes into the second coordinate: centre (1, 2, 3) and size (4, 0, 6) give (-1, 0, 2)
    // first.
    return {{center.x - halfX, center.z - halfZ, center.y},
            {center.x + halfX, center.z - halfZ, center.y},
            {center.x - halfX, center.z + halfZ, center.y},
            {center.x + halfX, center.z + halfZ, center.y}};
}

engine::Mesh MakeRectMesh(std::vector<engine::Vector3> corners) {
    engine::Mesh mesh;
    mesh.name = "Rect mesh";
    mesh.vertices = std::move(corners);
    // The indices rely on the corner order of RectMeshCorners; both triangles share edge 1-2 and
    // wind the same way.
    mesh.triangles = {0, 2, 1, 2, 3, 1};
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    return mesh;
}

engine::Mesh MakeRectMesh(const engine::Vector3& center, const engine::Vector3& size,
                          const engine::Quaternion& rotation) {
    std::vector<engine::Vector3> corners = RectMeshCorners(center, size);
    for (engine::Vector3& corner : corners) {
        // This turns about the origin, so an off-origin centre moves too.
        corner = rotation * corner;
    }
    return MakeRectMesh(std::move(corners));
}

}  // namespace fd
