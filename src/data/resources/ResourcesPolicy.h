#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/BuildingConfig.h"
#include "vocabulary/MapObjectId.h"

namespace fd::addressables {
class AssetReference;
}
namespace fd::engine {
class Transform;
}

namespace fd {

using SpritePtr = std::shared_ptr<const ui::Sprite>;
using TemplatePtr = std::shared_ptr<const assets::TemplateAsset>;
using MeshPtr = std::shared_ptr<const assets::Mesh>;

// The source of the game's art: building templates, sprites and meshes, the global map and the
// spawner templates, and any asset by address. The resources manager forwards every request to the
// one policy the context binds (chosen by the build's resources policy); whoever needs the policy
// has it injected (`ResourcesPolicy` is bound to the same instance).
//
// Results are shared, read-only assets (null when there is none); views instantiate templates from
// them. A miss is logged on the AssetBundles channel and yields nothing. Main thread only.
class ResourcesPolicy {
public:
    ResourcesPolicy() = default;
    ResourcesPolicy(const ResourcesPolicy&) = delete;
    ResourcesPolicy& operator=(const ResourcesPolicy&) = delete;
    virtual ~ResourcesPolicy();

    virtual TemplatePtr GlobalMap() = 0;
    virtual TemplatePtr OrbSpawner() = 0;
    virtual TemplatePtr BubbleSpawner() = 0;
    virtual SpritePtr GetEventSprite(int index) = 0;
    // Index 0 always yields nothing, without a message.
    virtual SpritePtr GetDialogBgSprite(int index) = 0;
    virtual SpritePtr GetBoosterSprite(const std::string& name) = 0;
    virtual SpritePtr GetUiSprite(const std::string& name) = 0;
    // Releases a bundle; nothing in policies that do not use bundles.
    virtual void UnloadBundle(const std::string& bundleName) = 0;

    // Type-erased forms of the typed GetAsset below.
    virtual assets::AssetPtr GetAssetByReference(const addressables::AssetReference& reference,
                                                 assets::AssetKind kind) = 0;
    virtual assets::AssetPtr GetAssetAt(const std::string& path, const std::string& bundleName,
                                        assets::AssetKind kind) = 0;
    virtual assets::AssetPtr GetAssetAt(const std::string& path, assets::AssetKind kind) = 0;

    // The asset of a content reference, of an address in a bundle, or of an address, as an asset
    // class T (TemplateAsset, SpriteAsset, SettingsAsset, ...).
    template <typename T>
    std::shared_ptr<const T> GetAsset(const addressables::AssetReference& reference) {
        return std::dynamic_pointer_cast<const T>(GetAssetByReference(reference, assets::AssetKindOf<T>()));
    }
    template <typename T>
    std::shared_ptr<const T> GetAsset(const std::string& path, const std::string& bundleName) {
        return std::dynamic_pointer_cast<const T>(GetAssetAt(path, bundleName, assets::AssetKindOf<T>()));
    }
    template <typename T>
    std::shared_ptr<const T> GetAsset(const std::string& path) {
        return std::dynamic_pointer_cast<const T>(GetAssetAt(path, assets::AssetKindOf<T>()));
    }

    // A building's sprite (T = ui::Sprite) or view template (T = MapObjectView, or a view class
    // derived from it) at the id's level, from the config of the id's art id. No config yields
    // nothing (the config lookup logs); a missing level entry, a view of another class, or any
    // other T logs "There is no assets with id <id> in building config.".
    template <typename T>
    std::shared_ptr<const T> GetAsset(const MapObjectId& id) {
        const std::shared_ptr<const BuildingConfig> config = GetBuildingConfig(id);
        if (config == nullptr) {
            return nullptr;
        }
        std::shared_ptr<const T> result;
        if constexpr (std::is_same_v<T, ui::Sprite>) {
            result = config->GetBuildingSprite(id.Level);
        } else if constexpr (std::is_base_of_v<MapObjectView, T>) {
            result = std::dynamic_pointer_cast<const T>(config->GetBuildingView(id.Level));
        }
        if (result == nullptr) {
            LogMissingLevel(id);
        }
        return result;
    }

    // The name of a building art at the id's level, "Art_<art id>_<level>", and the address its own
    // image ships at, "Assets/Art/Textures/Buildings/Art_<art id>_<level>.png".
    static std::string BuildingArtName(const MapObjectId& id);
    static std::string BuildingArtSpritePath(const MapObjectId& id);
    // The picture of a building whose view template shows none: the sprite of the id's level in
    // its config, else the art's own image where the content ships one, else a placeholder the
    // asset layer makes, named after the art, of the convex shape `corners` (pixels around the
    // pivot; assets::MakePlaceholderSprite). Kept per id:
    // the first request fixes the picture every later request of that id receives (as the collider
    // mesh cut from it). The picture belongs to the art: ids that differ only in their building
    // type share it. Null only when the art has no config (the config lookup logs).
    SpritePtr GetBuildingArtSprite(const MapObjectId& id, const std::vector<engine::Vector2>& corners);

    // The shop item template of the id's level; nothing (no message) without config or entry.
    TemplatePtr GetShopItem(const MapObjectId& id);
    // The collider sprite of the id's level, else its sprite, else the art picture handed out for
    // the id (GetBuildingArtSprite); all missing logs the level error.
    SpritePtr GetSpriteCollider(const MapObjectId& id);
    // The collider mesh of a building, built once per id from GetSpriteCollider and kept (also
    // when empty): with both transforms in the target's space from the sprite as the sprite
    // transform places it, otherwise from the sprite's own geometry. The first request of an id
    // shapes the mesh every later request of that id receives.
    MeshPtr GetBuildingSpriteMesh(const MapObjectId& id, const engine::Transform* spriteTransform,
                                  const engine::Transform* targetTransform);

protected:
    // The config of the id's art id; a miss is logged by the policy.
    virtual std::shared_ptr<const BuildingConfig> GetBuildingConfig(const MapObjectId& id) = 0;

    // The art image at `path` where the content holds one; nothing, and no message, otherwise.
    // Policies that cannot tell without a failed load keep this default.
    virtual SpritePtr FindArtImage(const std::string& /*path*/) { return nullptr; }

    static void LogMissingLevel(const MapObjectId& id);
    static void LogError(const std::string& message) { FD_LOG_ERROR(LoggingChannel::AssetBundles, message); }

private:
    struct IdLess {
        bool operator()(const MapObjectId& a, const MapObjectId& b) const {
            return std::tie(a.Id, a.Level, a.ArtId) < std::tie(b.Id, b.Level, b.ArtId);
        }
    };
    std::map<MapObjectId, MeshPtr, IdLess> m_meshes;
    // The art pictures handed out, by art id and level (ArtKey: the id without its building type).
    static MapObjectId ArtKey(const MapObjectId& id);
    std::map<MapObjectId, SpritePtr, IdLess> m_artSprites;
};

}  // namespace fd
