/*
 * Manages which materials a renderer holds and computes world-space boxes. The first material sits
 * in m_sharedMaterial and the others in m_moreMaterials, which is null while there are none;
 * m_ownsMaterial records whether the first counts as the renderer's own. GetMaterial relies on
 * that flag to copy a shared material once and return the same copy afterwards.
 */
#include "platform/engine/Renderer.h"

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Transform.h"

namespace fd::engine {

const MaterialPtr& Renderer::GetMaterial() {
    if (m_sharedMaterial != nullptr && !m_ownsMaterial) {
        auto copy = std::make_shared<Material>(*m_sharedMaterial);
        copy->SetName(m_sharedMaterial->Name() + std::string(kInstanceSuffix));
        m_sharedMaterial = std::move(copy);
        m_ownsMaterial = true;
    }
    return m_sharedMaterial;
}

std::vector<MaterialPtr> Renderer::SharedMaterials() const {
    std::vector<MaterialPtr> materials;
    if (m_sharedMaterial != nullptr) {
        materials.push_back(m_sharedMaterial);
    }
    if (m_moreMaterials != nullptr) {
        materials.insert(materials.end(), m_moreMaterials->begin(), m_moreMaterials->end());
    }
    return materials;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    // Clearing the flag makes the next GetMaterial copy the new first material; the others stay
    // shared.
    m_ownsMaterial = false;
    if (materials.empty()) {
        m_sharedMaterial = nullptr;
        m_moreMaterials.reset();
        return;
    }
    m_sharedMaterial = std::move(materials.front());
    materials.erase(materials.begin());
    if (materials.empty()) {
        m_moreMaterials.reset();
    } else {
        m_moreMaterials = std::make_unique<std::vector<MaterialPtr>>(std::move(materials));
    }
}

Bounds Renderer::WorldBounds() const {
    return {GetTransform().Position(), Vector3::Zero()};
}

Bounds QuadRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    // Starts as a zero-size box at one corner and grows over the other three, so a turned quad
    // gets the axis-aligned box around it.
    Bounds bounds{transform.TransformPoint({-0.5f, -0.5f, 0.0f}), Vector3::Zero()};
    bounds.Encapsulate(transform.TransformPoint({0.5f, -0.5f, 0.0f}));
    bounds.Encapsulate(transform.TransformPoint({-0.5f, 0.5f, 0.0f}));
    bounds.Encapsulate(transform.TransformPoint({0.5f, 0.5f, 0.0f}));
    return bounds;
}

}  // namespace fd::engine
