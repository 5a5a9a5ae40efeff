#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd {

namespace engine {
struct Mesh;
}

class LockedSectorView;

// Draws the borders of a map's locked sub-sectors: the fence signs of the views when they carry
// inserted art, otherwise one flat mesh ("borderMesh") of textured strips along the four edges of
// every sector's rectangle, in the ground plane (x, 0, z), raised by the depth. Each build starts
// afresh and replaces the mesh; no sector is kept between builds. Main thread only.
class LockedSubSectorBorderGenerator {
public:
    LockedSubSectorBorderGenerator();
    ~LockedSubSectorBorderGenerator();
    LockedSubSectorBorderGenerator(const LockedSubSectorBorderGenerator&) = delete;
    LockedSubSectorBorderGenerator& operator=(const LockedSubSectorBorderGenerator&) = delete;

    // World units across a strip, and texture repeats per world unit along it.
    float BorderWidth = 0.2f;
    float TilingPerUnit = 4.0f;

    // The fences when the first view has art, else the mesh of all of them; null entries are
    // skipped.
    void CreateMesh(const std::vector<LockedSectorView*>& sectors, float depth);
    // Every view shows its fence sign.
    static void ShowBorders(const std::vector<LockedSectorView*>& sectors);
    // Appends the four strips of one rectangle (world position and size).
    void AddVertex(float posX, float posY, float sizeX, float sizeY);

    // The mesh of the last build (null before one, and after a build that showed fences).
    const std::shared_ptr<const engine::Mesh>& Mesh() const { return m_mesh; }
    // Where the generator sits on its map.
    const engine::Vector3& LocalPosition() const { return m_localPosition; }
    bool IsActive() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    // How many builds ran.
    std::size_t Builds() const { return m_builds; }

private:
    std::vector<engine::Vector3> m_vertexes;
    std::vector<engine::Vector2> m_uv;
    std::shared_ptr<const engine::Mesh> m_mesh;
    engine::Vector3 m_localPosition;
    bool m_active = false;
    std::size_t m_builds = 0;
};

}  // namespace fd
