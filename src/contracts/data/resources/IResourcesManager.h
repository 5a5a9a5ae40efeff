#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"
#include "vocabulary/MapObjectId.h"

namespace fd::engine {
class Transform;
}

namespace fd {

class MapObjectView;

using SpritePtr = std::shared_ptr<const ui::Sprite>;
using TemplatePtr = std::shared_ptr<const assets::TemplateAsset>;
using MeshPtr = std::shared_ptr<const assets::Mesh>;

// The one door through which views get their art: building templates and sprites by map object
// id, shop items, collider meshes, event, dialog background, booster and UI sprites, the global
// map and spawner templates, and any asset by address. Results are shared read-only assets, null
// when there is none (the policy logs why). Main thread only.
class IResourcesManager {
public:
    IResourcesManager() = default;
    IResourcesManager(const IResourcesManager&) = delete;
    IResourcesManager& operator=(const IResourcesManager&) = delete;
    virtual ~IResourcesManager() = default;

    // Type-erased forms of the typed templates below.
    virtual assets::AssetPtr GetAssetAt(const std::string& path, const std::string& bundleName,
                                        assets::AssetKind kind) = 0;
    virtual assets::AssetPtr GetAssetAt(const std::string& path, assets::AssetKind kind) = 0;
    virtual std::shared_ptr<const MapObjectView> GetBuildingView(const MapObjectId& id) = 0;

    // An asset by address (in a bundle), as an asset class T.
    template <typename T>
    std::shared_ptr<const T> GetAsset(const std::string& path, const std::string& bundleName) {
        return std::dynamic_pointer_cast<const T>(GetAssetAt(path, bundleName, assets::AssetKindOf<T>()));
    }
    template <typename T>
    std::shared_ptr<const T> GetAsset(const std::string& path) {
        return std::dynamic_pointer_cast<const T>(GetAssetAt(path, assets::AssetKindOf<T>()));
    }
    // The view template of a building at the id's level, as its view class T.
    template <typename T = MapObjectView>
    std::shared_ptr<const T> GetBuildingPrefab(const MapObjectId& id) {
        return std::dynamic_pointer_cast<const T>(GetBuildingView(id));
    }

    virtual TemplatePtr GetShopItem(const MapObjectId& id) = 0;
    virtual SpritePtr GetBuildingSprite(const MapObjectId& id) = 0;
    // The picture a building view shows when its template carries none: the art's sprite of the
    // id's level, its own image, or a placeholder of the convex shape `corners` (pixels around the
    // pivot) named after the art; the first request of an id fixes it. Null when the art has no
    // config.
    virtual SpritePtr GetBuildingArtSprite(const MapObjectId& id,
                                           const std::vector<engine::Vector2>& corners) = 0;
    virtual SpritePtr GetEventSprite(int index) = 0;
    virtual SpritePtr GetDialogBackgroundSprite(int index) = 0;
    virtual SpritePtr GetBoosterSprite(const std::string& name) = 0;
    virtual SpritePtr GetUiSprite(const std::string& name) = 0;
    // Either transform may be null: the mesh is then cut from the sprite's own geometry.
    virtual MeshPtr GetBuildingSpriteMesh(const MapObjectId& id, const engine::Transform* spriteTransform,
                                          const engine::Transform* targetTransform) = 0;
    virtual TemplatePtr GetGlobalMap() = 0;
    virtual TemplatePtr GetOrbSpawnerView() = 0;
    virtual TemplatePtr GetBubbleSpawnerView() = 0;
    virtual void UnloadBundle(const std::string& bundleName) = 0;
};

}  // namespace fd
