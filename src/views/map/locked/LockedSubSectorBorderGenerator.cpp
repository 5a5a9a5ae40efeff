/*
 * Marks the edges of locked sectors, either by asking the views to show their own fences or by
 * building one flat mesh of border strips. CreateMesh picks the way by the first view. For the
 * mesh it collects corners through AddVertex, which appends to the shared vertex and uv lists,
 * then joins them into triangles and sets the position.
 */
#include "views/map/locked/LockedSubSectorBorderGenerator.h"

#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Mesh.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

namespace {

// The generator stands this far above the depth it is given.
constexpr float kBorderLift = 1.01f;

}  // namespace

LockedSubSectorBorderGenerator::LockedSubSectorBorderGenerator() = default;

LockedSubSectorBorderGenerator::~LockedSubSectorBorderGenerator() = default;

void LockedSubSectorBorderGenerator::ShowBorders(const std::vector<LockedSectorView*>& sectors) {
    for (LockedSectorView* view : sectors) {
        if (view != nullptr) {
            view->ShowFences();
        }
    }
}

void LockedSubSectorBorderGenerator::CreateMesh(const std::vector<LockedSectorView*>& sectors, float depth) {
    ++m_builds;
    // The first view decides for the whole list. On the fence path the mesh and position of an
    // earlier build stay as they were.
    if (!sectors.empty() && sectors.front() != nullptr &&
        sectors.front()->LockedSectorSpriteGO() != nullptr) {
        ShowBorders(sectors);
        return;
    }
    m_vertexes.clear();
    m_uv.clear();
    for (const LockedSectorView* view : sectors) {
        if (view == nullptr) {
            continue;
        }
        const engine::Vector2 at = view->WorldSpacePosition();
        const engine::Vector2 size = view->WorldSpaceDimensions();
        AddVertex(at.x, at.y, size.x, size.y);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "borderMesh";
    mesh->vertices = m_vertexes;
    mesh->uv = m_uv;
    // Each view adds four strips of four corners, so two views give 32 vertices, 8 quads and 48
    // indices. The second quad starts at 4 and yields 4, 5, 6 and 6, 7, 4.
    const int quads = static_cast<int>(m_vertexes.size() / 4);
    mesh->triangles.reserve(static_cast<std::size_t>(quads) * 6);
    for (int a = 0; a < quads * 4; a += 4) {
        for (const int index : {a, a + 1, a + 2, a + 2, a + 3, a}) {
            mesh->triangles.push_back(index);
        }
    }
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    m_mesh = std::move(mesh);
    const float d = depth + kBorderLift;
    // The offset comes from the lifted depth, not the given one: a depth of 2 is worked out with
    // 3.01.
    const float c = MapObjectGeometry::GetHeightOffset(d, MapObjectGeometry::kCameraPitchDegrees);
    m_localPosition = {-c, d, -c};
}

// Each strip is centred on its edge: with a BorderWidth of 0.5, a left edge at x 10 is covered
// from 9.75 to 10.25. The strips list their corners in the same turning order, so one index
// pattern makes them all face the same way.
void LockedSubSectorBorderGenerator::AddVertex(float posX, float posY, float sizeX, float sizeY) {
    const float h = BorderWidth / 2.0f;
    const float x2 = posX + sizeX;
    const float y2 = posY + sizeY;
    // Texture repeats follow the edge's length: a tiling of 0.5 on an edge of 4 units ends at 2.
    const float t = TilingPerUnit;
    const auto quad = [this](const engine::Vector2(&points)[4], const engine::Vector2(&uv)[4]) {
        for (int i = 0; i < 4; ++i) {
            m_vertexes.push_back({points[i].x, 0.0f, points[i].y});
            m_uv.push_back(uv[i]);
        }
    };
    // The strips of the edges along z tile along z, those along x along x.
    quad({{posX - h, posY}, {posX - h, y2}, {posX + h, y2}, {posX + h, posY}},
         {{0.0f, 0.0f}, {0.0f, t * sizeY}, {1.0f, t * sizeY}, {1.0f, 0.0f}});
    quad({{x2 - h, posY}, {x2 - h, y2}, {x2 + h, y2}, {x2 + h, posY}},
         {{0.0f, 0.0f}, {0.0f, t * sizeY}, {1.0f, t * sizeY}, {1.0f, 0.0f}});
    quad({{posX, y2 - h}, {posX, y2 + h}, {x2, y2 + h}, {x2, y2 - h}},
         {{0.0f, 0.0f}, {0.0f, 1.0f}, {t * sizeX, 1.0f}, {t * sizeX, 0.0f}});
    quad({{posX, posY - h}, {posX, posY + h}, {x2, posY + h}, {x2, posY - h}},
         {{0.0f, 0.0f}, {0.0f, 1.0f}, {t * sizeX, 1.0f}, {t * sizeX, 0.0f}});
}

}  // namespace fd
