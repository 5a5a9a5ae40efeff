/*
 * Resolves building art on top of the configs a derived policy supplies, and remembers two kinds
 * of results: pictures by art id and level, and meshes by full id. Sprite lookups start at
 * GetBuildingConfig and fall through to weaker sources until one yields something. A picture
 * stored by GetBuildingArtSprite is also a last source for GetSpriteCollider, which feeds
 * GetBuildingSpriteMesh. A building whose config has no sprites therefore needs its picture
 * requested before its mesh.
 */
#include "data/resources/ResourcesPolicy.h"

#include <string>

#include "platform/assets/PlaceholderSprite.h"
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
        // Only a picture already handed out counts here. Nothing is created, because the corners a
        // placeholder needs are unknown at this point.
        if (const auto art = m_artSprites.find(ArtKey(id)); art != m_artSprites.end()) {
            sprite = art->second;
        }
    }
    if (sprite == nullptr) {
        LogMissingLevel(id);
    }
    return sprite;
}

MapObjectId ResourcesPolicy::ArtKey(const MapObjectId& id) {
    // Ids with Id 7 and Id 9, both with ArtId 3 and Level 2, become the same key with Id 0 and so
    // share one picture.
    MapObjectId key = id;
    key.Id = 0;
    return key;
}

std::string ResourcesPolicy::BuildingArtName(const MapObjectId& id) {
    return "Art_" + std::to_string(id.ArtId) + "_" + std::to_string(id.Level);
}

std::string ResourcesPolicy::BuildingArtSpritePath(const MapObjectId& id) {
    return "Assets/Art/Textures/Buildings/" + BuildingArtName(id) + ".png";
}

SpritePtr ResourcesPolicy::GetBuildingArtSprite(const MapObjectId& id,
                                                const std::vector<engine::Vector2>& corners) {
    // A hit returns before the config is consulted and ignores `corners`.
    if (const auto found = m_artSprites.find(ArtKey(id)); found != m_artSprites.end()) {
        return found->second;
    }
    const std::shared_ptr<const BuildingConfig> config = GetBuildingConfig(id);
    if (config == nullptr) {
        return nullptr;
    }
    SpritePtr sprite = config->GetBuildingSprite(id.Level);
    if (sprite == nullptr) {
        sprite = FindArtImage(BuildingArtSpritePath(id));
    }
    if (sprite == nullptr) {
        sprite =
            std::make_shared<const ui::Sprite>(assets::MakePlaceholderSprite(BuildingArtName(id), corners));
    }
    // Placeholders are stored like real pictures. The early return for a missing config stores
    // nothing, so that case is looked up again next time.
    m_artSprites.emplace(ArtKey(id), sprite);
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
    // A failed cut becomes a null pointer and is stored too, so a picture that turns up later does
    // not change the answer for this id.
    MeshPtr result = mesh ? std::make_shared<const assets::Mesh>(std::move(*mesh)) : nullptr;
    m_meshes.emplace(id, result);
    return result;
}

}  // namespace fd
