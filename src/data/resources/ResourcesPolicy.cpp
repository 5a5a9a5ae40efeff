#include "data/resources/ResourcesPolicy.h"

#include "platform/engine/Transform.h"
#include "views/rendering/MeshUtils.h"

namespace fd {
ResourcesPolicy::~ResourcesPolicy() = default;

void ResourcesPolicy::LogMissingLevel(const MapObjectId& id) {
    LogError("There is no assets with id " + id.ToString() + " in building config.");
}

TemplatePtr ResourcesPolicy::GetShopItem(const MapObjectId& id) {
    const std::shared_ptr<const BuildingConfig> config = GetBuildingConfig(id);
    return config != nullptr ? config->GetShopItem(id.Level) : nullptr;
}

SpritePtr ResourcesPolicy::GetSpriteCollider(const MapObjectId& id) {
    const std::shared_ptr<const BuildingConfig> config = GetBuildingConfig(id);
    if (config == nullptr) {
        return nullptr;
    }
    SpritePtr sprite = config->GetBuildingCollider(id.Level);
    if (sprite == nullptr) {
        sprite = config->GetBuildingSprite(id.Level);
    }
    if (sprite == nullptr) {
        LogMissingLevel(id);
    }
    return sprite;
}

MeshPtr ResourcesPolicy::GetBuildingSpriteMesh(const MapObjectId& id,
                                               const engine::Transform* spriteTransform,
                                               const engine::Transform* targetTransform) {
    const SpritePtr sprite = GetSpriteCollider(id);
    if (const auto cached = m_meshes.find(id); cached != m_meshes.end()) {
        return cached->second;
    }
    std::optional<assets::Mesh> mesh;
    if (spriteTransform != nullptr && targetTransform != nullptr) {
        mesh = MeshUtils::GenerateMeshFromSprite(sprite.get(), *spriteTransform, *targetTransform);
    } else {
        mesh = MeshUtils::GenerateMeshFromSprite(sprite.get());
    }
    MeshPtr result = mesh ? std::make_shared<const assets::Mesh>(std::move(*mesh)) : nullptr;
    m_meshes.emplace(id, result);
    return result;
}

}  // namespace fd
