/*
 * Gives game code a single entry point for views, sprites, templates and meshes that does not
 * depend on the policy in use. Each request is one direct call on jResourcesPolicy and its result
 * comes back unchanged, so caching, logging and null answers are decided by the policy. Inject has
 * to run before the first request.
 */
#pragma once

#include "contracts/data/resources/IResourcesManager.h"
#include "data/resources/ResourcesPolicy.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class AssetBundlePath;
class AtlasManager;
class NetworkSettings;

// Forwards every request to the injected resource policy; holds no assets itself. After injection
// it subscribes the atlas manager and sets the remote root of bundle paths to the current server
// entry's bundle address. Bound as one shared instance. Main thread only.
class ResourcesManager final : public IResourcesManager {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();

    // These pointers do not own their targets, which must outlive this object's use of them.
    ResourcesPolicy* jResourcesPolicy = nullptr;
    AtlasManager* jAtlasManager = nullptr;
    AssetBundlePath* jAssetBundlePath = nullptr;  // the remote root is set from the server entry
    NetworkSettings* jNetworkSettings = nullptr;

    // What comes back depends on the policy: LocalResourcesPolicy answers null to both GetAssetAt
    // forms.
    assets::AssetPtr GetAssetAt(const std::string& path, const std::string& bundleName,
                                assets::AssetKind kind) override {
        return jResourcesPolicy->GetAssetAt(path, bundleName, kind);
    }
    assets::AssetPtr GetAssetAt(const std::string& path, assets::AssetKind kind) override {
        return jResourcesPolicy->GetAssetAt(path, kind);
    }
    // The view and the sprite of a building both go through the policy's GetAsset; the template
    // argument alone selects which one is returned.
    std::shared_ptr<const MapObjectView> GetBuildingView(const MapObjectId& id) override {
        return jResourcesPolicy->GetAsset<MapObjectView>(id);
    }
    TemplatePtr GetShopItem(const MapObjectId& id) override { return jResourcesPolicy->GetShopItem(id); }
    SpritePtr GetBuildingSprite(const MapObjectId& id) override {
        return jResourcesPolicy->GetAsset<ui::Sprite>(id);
    }
    SpritePtr GetBuildingArtSprite(const MapObjectId& id,
                                   const std::vector<engine::Vector2>& corners) override {
        return jResourcesPolicy->GetBuildingArtSprite(id, corners);
    }
    SpritePtr GetEventSprite(int index) override { return jResourcesPolicy->GetEventSprite(index); }
    // Null is not always an error here: LocalResourcesPolicy returns it silently for index 0.
    SpritePtr GetDialogBackgroundSprite(int index) override {
        return jResourcesPolicy->GetDialogBgSprite(index);
    }
    SpritePtr GetBoosterSprite(const std::string& name) override {
        return jResourcesPolicy->GetBoosterSprite(name);
    }
    SpritePtr GetUiSprite(const std::string& name) override { return jResourcesPolicy->GetUiSprite(name); }
    MeshPtr GetBuildingSpriteMesh(const MapObjectId& id, const engine::Transform* spriteTransform,
                                  const engine::Transform* targetTransform) override {
        return jResourcesPolicy->GetBuildingSpriteMesh(id, spriteTransform, targetTransform);
    }
    TemplatePtr GetGlobalMap() override { return jResourcesPolicy->GlobalMap(); }
    TemplatePtr GetOrbSpawnerView() override { return jResourcesPolicy->OrbSpawner(); }
    TemplatePtr GetBubbleSpawnerView() override { return jResourcesPolicy->BubbleSpawner(); }
    // Has no effect under LocalResourcesPolicy, whose override is empty, so callers cannot count
    // on memory being freed.
    void UnloadBundle(const std::string& bundleName) override { jResourcesPolicy->UnloadBundle(bundleName); }
};

}  // namespace fd
