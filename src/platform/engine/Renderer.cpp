#include "platform/engine/Renderer.h"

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

Bounds Renderer::WorldBounds() const {
    return {GetTransform().Position(), Vector3::Zero()};
}

}  // namespace fd::engine
