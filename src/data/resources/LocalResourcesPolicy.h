#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "contracts/data/resources/ResourceSignals.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {
class Injector;
}
namespace fd::addressables {
class IAddressables;
}

namespace fd {

class BuildingConfigsStorage;

// The resources policy that names its assets by project path (the build's policy LocalResources).
// Every load goes through one loader hook by project path: a blocking load of that address from
// the local content system. Without a content system the hook yields nothing, and so does every
// lookup.
//
// Building configs come from the configs storage at BuildingConfigsStoragePath (loaded once and
// kept) and the config path it names for the art id; the templates are loaded from their paths on
// every read; each sprite table is refilled from its folder (the folder path is the label of its
// sprites) whenever it is empty. On the first BundlesLoadingFinishedSignal, whatever its value, it
// dispatches GameResourcesLoadedSignal at once. Main thread only.
class LocalResourcesPolicy final : public ResourcesPolicy {
public:
    static constexpr std::string_view BuildingConfigsStoragePath =
        "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    static constexpr std::string_view ProductsIconsPath = "Assets/Art/Textures/Products";
    static constexpr std::string_view EventRewardsIconsPath = "Assets/Art/Textures/TheEventRewards";
    static constexpr std::string_view DialogBackgroundPath = "Assets/Art/Textures/BackgroundsFullscreen";
    static constexpr std::string_view BoostersPath = "Assets/Art/Textures/Boosters";
    static constexpr std::string_view UiPath = "Assets/Art/Textures/UI";
    static constexpr std::string_view GlobalMapPath = "Assets/Art/Prefabs/Map/Map.prefab";
    static constexpr std::string_view OrbSpawnerPath = "Assets/Art/Prefabs/Orbs/OrbSpawner.prefab";
    static constexpr std::string_view BubbleSpawnerPath = "Assets/Art/Prefabs/Bubbles/BubbleSpawner.prefab";

    LocalResourcesPolicy() = default;
    ~LocalResourcesPolicy() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // The local content system the loader hook reads; injected when bound (null: the hook yields
    // nothing).
    addressables::IAddressables* jAddressables = nullptr;
    BundlesLoadingFinishedSignal* jBundlesLoadingFinishedSignal = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;

    TemplatePtr GlobalMap() override;
    TemplatePtr OrbSpawner() override;
    TemplatePtr BubbleSpawner() override;
    SpritePtr GetEventSprite(int index) override;
    SpritePtr GetDialogBgSprite(int index) override;
    SpritePtr GetBoosterSprite(const std::string& name) override;
    SpritePtr GetUiSprite(const std::string& name) override;
    void UnloadBundle(const std::string& /*bundleName*/) override {}
    assets::AssetPtr GetAssetByReference(const addressables::AssetReference& /*reference*/,
                                         assets::AssetKind /*kind*/) override {
        return nullptr;
    }
    assets::AssetPtr GetAssetAt(const std::string& /*path*/, const std::string& /*bundleName*/,
                                assets::AssetKind /*kind*/) override {
        return nullptr;
    }
    assets::AssetPtr GetAssetAt(const std::string& /*path*/, assets::AssetKind /*kind*/) override {
        return nullptr;
    }

protected:
    std::shared_ptr<const BuildingConfig> GetBuildingConfig(const MapObjectId& id) override;
    // The sprite at `path` when the content catalogue lists one there.
    SpritePtr FindArtImage(const std::string& path) override;

private:
    // The loader hook: the asset at a project path, or null.
    assets::AssetPtr Load(const std::string& path, assets::AssetKind kind);
    template <typename Key>
    void Refill(std::map<Key, SpritePtr>& table, std::string_view folder);

    std::map<int, SpritePtr> m_eventSprites;
    std::map<int, SpritePtr> m_dialogSprites;
    std::map<std::string, SpritePtr> m_boosterSprites;
    std::map<std::string, SpritePtr> m_uiSprites;
    std::shared_ptr<const BuildingConfigsStorage> m_storage;
    std::map<std::string, std::shared_ptr<const BuildingConfig>> m_configs;  // by config path
    std::map<std::string, assets::AssetPtr> m_resolved;  // the configs' assets, by kind and address
    signals::ScopedConnection m_finishedConnection;
};

}  // namespace fd
