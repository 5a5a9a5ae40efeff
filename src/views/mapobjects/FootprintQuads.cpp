/*
 * Hands out footprint meshes from a cache of weak pointers, so the views' own shared pointers
 * decide how long each mesh lives.
 */
#include "views/mapobjects/FootprintQuads.h"

#include <iterator>

#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "views/mapobjects/RectMesh.h"

namespace fd {
namespace {

constexpr float kFootprintQuadHeight = 0.095f;

}  // namespace

FootprintQuads::FootprintQuads() = default;
FootprintQuads::~FootprintQuads() = default;

std::shared_ptr<const engine::Mesh> FootprintQuads::Share(float sx, float sz) {
    // A new size gets an empty entry here, whose lock fails just as an expired one does, so both
    // are made below.
    std::weak_ptr<const engine::Mesh>& entry = m_quads[{sx, sz}];
    if (std::shared_ptr<const engine::Mesh> shared = entry.lock()) {
        return shared;
    }
    std::shared_ptr<const engine::Mesh> made = Make(sx, sz);
    entry = made;
    // Sweeps only after a miss; the new entry survives because `made` still owns its mesh.
    std::erase_if(m_quads, [](const auto& item) { return item.second.expired(); });
    return made;
}

std::shared_ptr<const engine::Mesh> FootprintQuads::Make(float sx, float sz) {
    return std::make_shared<const engine::Mesh>(MakeRectMesh({sx / 4.0f, 0.0f, sz / 4.0f},
                                                             {sx, kFootprintQuadHeight, sz},
                                                             engine::Quaternion::Euler(60.0f, 0.0f, 45.0f)));
}

}  // namespace fd
