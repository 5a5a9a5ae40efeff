#pragma once

#include <map>
#include <memory>
#include <string>

#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class AssetBundleManager;

// The resources policy over the bundles AssetBundleManager holds loaded (the build's policies
// LocalAssetBundles and RemoteAssetBundles). It loads and downloads nothing itself: on a
// successful BundlesLoadingFinishedSignal it fills its tables from seven loaded bundles at once
// (building configs of "buildings_resources", resolved against the loaded bundles by address;
// sprites of the atlases of "event_sprites", "backgrounds_fullscreen" and "boosters"; the objects
// "Map", "OrbSpawner" and "BubbleSpawner" of "map", "orb_spawner" and "bubble_spawner") and
// dispatches GameResourcesLoadedSignal in the frame the last of them ends. A bundle that is not
// loaded contributes nothing (logged). The UI sprite table is never filled.
//
// Numbered tables take the sprite's leading number (text before the first "_"), the booster table
// the text before the first "("; a sprite without a number, or a second sprite or config under a
// key already filed, is left out with a logged warning: the first one filed stays.
// Main thread only.
class AssetBundleResourcesPolicy final : public ResourcesPolicy {
public:
    AssetBundleResourcesPolicy() = default;
    ~AssetBundleResourcesPolicy() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    BundlesLoadingFinishedSignal* jAssetBundlesLoadedSignal = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;

    TemplatePtr GlobalMap() override { return _globalMap; }
    TemplatePtr OrbSpawner() override { return _orbSpawner; }
    TemplatePtr BubbleSpawner() override { return _bubbleSpawner; }
    SpritePtr GetEventSprite(int index) override;
    SpritePtr GetDialogBgSprite(int index) override;
    SpritePtr GetBoosterSprite(const std::string& name) override;
    SpritePtr GetUiSprite(const std::string& name) override;
    // Unloads the loaded bundle with its objects; the manager's table keeps its entry.
    void UnloadBundle(const std::string& bundleName) override;
    // This policy does not serve content references.
    assets::AssetPtr GetAssetByReference(const addressables::AssetReference& /*reference*/,
                                         assets::AssetKind /*kind*/) override {
        return nullptr;
    }
    assets::AssetPtr GetAssetAt(const std::string& path, const std::string& bundleName,
                                assets::AssetKind kind) override;
    assets::AssetPtr GetAssetAt(const std::string& path, assets::AssetKind kind) override;

protected:
    std::shared_ptr<const BuildingConfig> GetBuildingConfig(const MapObjectId& id) override;

private:
    struct Join;

    void OnAssetBundlesLoaded(bool success);
    void LoadAll(const std::string& bundleName, assets::AssetKind kind,
                 std::function<void(const assets::AssetPtr&)> perAsset, const std::shared_ptr<Join>& join);
    void LoadNamed(const std::string& bundleName, const std::string& objectName, TemplatePtr& slot,
                   const std::shared_ptr<Join>& join);
    void FileNumbered(std::map<int, SpritePtr>& table, const assets::AssetPtr& asset,
                      const std::string& bundle);
    void OnLoadEnded(const std::shared_ptr<Join>& join);
    // The asset at an address in any loaded bundle, searching `first` before the others.
    assets::AssetPtr FindInBundles(const std::string& path, assets::AssetKind kind,
                                   const bundles::BundlePtr& first);

    std::map<int, std::shared_ptr<const BuildingConfig>> _loadedBuildingConfigs;
    std::map<int, SpritePtr> _eventSprites;
    std::map<int, SpritePtr> _dialogSprites;
    std::map<std::string, SpritePtr> _boosterSprites;
    std::map<std::string, SpritePtr> _uiSprites;
    std::map<std::string, assets::AssetPtr> _loadedAssets;
    TemplatePtr _globalMap;
    TemplatePtr _orbSpawner;
    TemplatePtr _bubbleSpawner;

    signals::ScopedConnection m_finishedConnection;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
