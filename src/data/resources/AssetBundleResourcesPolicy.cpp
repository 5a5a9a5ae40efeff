/*
 * Turns a successful bundle-loading signal into filled lookup tables, then answers resource
 * requests from them. PostConstruct subscribes, and OnAssetBundlesLoaded starts seven loads that
 * share one Join counter. A load that finds its bundle files the assets in its completion callback
 * before it reports to OnLoadEnded, which dispatches the game-resources signal once the counter
 * reaches zero. Getters read what is filed so far, so before that signal they can return null for
 * a resource still on its way. GetAssetAt works apart from this pass: it loads from bundles on
 * request and caches hits in _loadedAssets.
 */
#include "data/resources/AssetBundleResourcesPolicy.h"

#include <utility>

#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/resources/BuildingConfigJson.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "platform/assets/AssetJson.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// Counts the loads of one pass that have not ended. The callbacks share ownership, so it lives as
// long as a load may still report, and each successful signal gets its own, so overlapping passes
// keep separate counts.
struct AssetBundleResourcesPolicy::Join {
    int pending = 0;
};

namespace {

void LogWarning(const std::string& message) {
    FD_LOG_WARNING(LoggingChannel::AssetBundles, message);
}

}  // namespace

AssetBundleResourcesPolicy::~AssetBundleResourcesPolicy() {
    // The listener captures this, so it must not be called once destruction has begun.
    m_finishedConnection.Disconnect();
}

// Must run before PostConstruct, which subscribes only when the signal pointer is already set.
void AssetBundleResourcesPolicy::Inject(ioc::Injector& in) {
    in(jAssetBundlesLoadedSignal)(jGameResourcesLoadedSignal)(jAssetBundles);
}

void AssetBundleResourcesPolicy::PostConstruct() {
    if (jAssetBundlesLoadedSignal != nullptr) {
        m_finishedConnection =
            jAssetBundlesLoadedSignal->AddListener([this](bool success) { OnAssetBundlesLoaded(success); });
    }
}

// A failed loading pass starts nothing and dispatches nothing. A repeated success runs the whole
// pass again: table entries already filed stay, while the three template slots are overwritten
// when their loads end.
void AssetBundleResourcesPolicy::OnAssetBundlesLoaded(bool success) {
    if (!success) {
        return;
    }
    auto join = std::make_shared<Join>();
    // Must equal the number of LoadAll and LoadNamed calls below, and must be set before the first
    // of them, because a load whose bundle is absent reports at once. With a larger number the
    // signal would never go out; with a smaller one it would go out early.
    join->pending = 7;
    const std::string configsBundle(AssetBundlesNames::BuildingResources);
    LoadAll(
        configsBundle, assets::AssetKind::Settings,
        [this, configsBundle](const assets::AssetPtr& asset) {
            const auto settings = assets::AssetAs<assets::SettingsAsset>(asset);
            // A settings asset naming another class is skipped, while one with an empty class name
            // is let through and left to the SettingsAs conversion to accept or reject.
            if (settings == nullptr ||
                (!settings->ClassName().empty() && settings->ClassName() != BuildingConfig::kClassName)) {
                return;
            }
            const std::shared_ptr<const BuildingConfig> stored =
                assets::SettingsAs<BuildingConfig>(*settings);
            if (stored == nullptr) {
                return;
            }
            // Checked before the copy and Resolve, so a duplicate costs no address lookups.
            if (_loadedBuildingConfigs.contains(stored->BuildingId)) {
                LogWarning("Building config " + std::to_string(stored->BuildingId) + " of " + configsBundle +
                           " is already loaded; the first one stays.");
                return;
            }
            // The stored config is const and shared with its asset, so Resolve works on a private
            // copy.
            auto config = std::make_shared<BuildingConfig>(*stored);
            // Addresses inside a config are looked up in its own bundle first, then in the other
            // loaded ones.
            const bundles::BundlePtr home = jAssetBundles->GetLoadedBundle(configsBundle);
            config->Resolve([this, home](const std::string& address, assets::AssetKind kind) {
                return FindInBundles(address, kind, home);
            });
            _loadedBuildingConfigs.emplace(config->BuildingId, std::move(config));
        },
        join);
    const std::string events(AssetBundlesNames::EventRewards);
    LoadAll(
        events, assets::AssetKind::SpriteAtlas,
        [this, events](const assets::AssetPtr& asset) { FileNumbered(_eventSprites, asset, events); }, join);
    const std::string backgrounds(AssetBundlesNames::BackgroundsFullscreen);
    LoadAll(
        backgrounds, assets::AssetKind::SpriteAtlas,
        [this, backgrounds](const assets::AssetPtr& asset) {
            FileNumbered(_dialogSprites, asset, backgrounds);
        },
        join);
    LoadAll(
        std::string(AssetBundlesNames::Boosters), assets::AssetKind::SpriteAtlas,
        [this](const assets::AssetPtr& asset) {
            const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(asset);
            if (atlas == nullptr) {
                return;
            }
            for (const ui::Sprite& sprite : atlas->GetSprites()) {
                const std::string name = SpriteShortName(sprite.name);
                // try_emplace keeps an existing entry and reports false, so two sprites that
                // shorten to the same name leave the first in place and log a warning.
                if (!_boosterSprites.try_emplace(name, std::make_shared<const ui::Sprite>(sprite)).second) {
                    LogWarning("Booster sprite " + name + " is already loaded; the first one stays.");
                }
            }
        },
        join);
    LoadNamed(std::string(AssetBundlesNames::MapGlobal), "Map", _globalMap, join);
    LoadNamed(std::string(AssetBundlesNames::OrbSpawner), "OrbSpawner", _orbSpawner, join);
    LoadNamed(std::string(AssetBundlesNames::BubbleSpawner), "BubbleSpawner", _bubbleSpawner, join);
}

// Files the sprites of one atlas by number; assets that are not atlases are ignored. If two
// sprites both yield 3, the first is stored under 3 and the second only logs a warning.
void AssetBundleResourcesPolicy::FileNumbered(std::map<int, SpritePtr>& table, const assets::AssetPtr& asset,
                                              const std::string& bundle) {
    const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(asset);
    if (atlas == nullptr) {
        return;
    }
    for (const ui::Sprite& sprite : atlas->GetSprites()) {
        const std::optional<int> index = SpriteLeadingNumber(sprite.name);
        if (!index) {
            LogWarning("Sprite " + sprite.name + " of " + bundle + " has no leading number; left out.");
        } else if (!table.try_emplace(*index, std::make_shared<const ui::Sprite>(sprite)).second) {
            LogWarning("Sprite " + std::to_string(*index) + " of " + bundle +
                       " is already loaded; the first one stays.");
        }
    }
}

// Hands each loaded asset to perAsset, then reports to the join exactly once, unless the policy
// has died meanwhile. All filing is therefore finished before the counter drops.
void AssetBundleResourcesPolicy::LoadAll(const std::string& bundleName, assets::AssetKind kind,
                                         std::function<void(const assets::AssetPtr&)> perAsset,
                                         const std::shared_ptr<Join>& join) {
    const bundles::BundlePtr bundle = jAssetBundles->GetLoadedBundle(bundleName);
    if (bundle == nullptr) {
        // An absent bundle still counts as an ended load; otherwise the counter would never reach
        // zero.
        OnLoadEnded(join);
        return;
    }
    // m_life dies with the policy, so an expired pointer tells the callback that this, and
    // whatever perAsset captured from it, is gone.
    std::weak_ptr<int> life = m_life;
    bundle->LoadAllAssetsAsync(kind).OnCompleted([this, life, join, perAsset = std::move(perAsset)](
                                                     const assets::AsyncOperation<assets::AssetList>& load) {
        if (life.expired()) {
            return;
        }
        for (const assets::AssetPtr& asset : load.Result()) {
            perAsset(asset);
        }
        OnLoadEnded(join);
    });
}

// Loads one template into slot, which is held by reference until the load ends and so must be a
// member of this policy, covered by the same life check.
void AssetBundleResourcesPolicy::LoadNamed(const std::string& bundleName, const std::string& objectName,
                                           TemplatePtr& slot, const std::shared_ptr<Join>& join) {
    const bundles::BundlePtr bundle = jAssetBundles->GetLoadedBundle(bundleName);
    if (bundle == nullptr) {
        OnLoadEnded(join);
        return;
    }
    std::weak_ptr<int> life = m_life;
    bundle->LoadAssetAsync(objectName, assets::AssetKind::Template)
        .OnCompleted([this, life, join, &slot](const assets::AsyncOperation<assets::AssetPtr>& load) {
            if (life.expired()) {
                return;
            }
            // A failed load, or an asset that is not a template, clears the slot but still counts
            // as ended.
            slot = load.Succeeded() ? assets::AssetAs<assets::TemplateAsset>(load.Result()) : nullptr;
            OnLoadEnded(join);
        });
}

void AssetBundleResourcesPolicy::OnLoadEnded(const std::shared_ptr<Join>& join) {
    // The decrement comes first in the condition, so it happens even without a signal to dispatch.
    // Seven reports take the count from 7 to 0, and only the last one dispatches. If all seven
    // bundles are absent, this happens inside OnAssetBundlesLoaded itself.
    if (--join->pending == 0 && jGameResourcesLoadedSignal != nullptr) {
        jGameResourcesLoadedSignal->Dispatch();
    }
}

SpritePtr AssetBundleResourcesPolicy::GetEventSprite(int index) {
    if (const auto found = _eventSprites.find(index); found != _eventSprites.end()) {
        return found->second;
    }
    LogError("ProductIcon for Index " + std::to_string(index) + " not found.");
    return nullptr;
}

SpritePtr AssetBundleResourcesPolicy::GetDialogBgSprite(int index) {
    // Index 0 stands for no background, so it returns null without logging an error.
    if (index == 0) {
        return nullptr;
    }
    if (const auto found = _dialogSprites.find(index); found != _dialogSprites.end()) {
        return found->second;
    }
    LogError("Background for dialog not found, index : " + std::to_string(index) + " .");
    return nullptr;
}

SpritePtr AssetBundleResourcesPolicy::GetBoosterSprite(const std::string& name) {
    if (const auto found = _boosterSprites.find(name); found != _boosterSprites.end()) {
        return found->second;
    }
    LogError("Booster sprite not found, index : " + name + " .");
    return nullptr;
}

SpritePtr AssetBundleResourcesPolicy::GetUiSprite(const std::string& name) {
    if (const auto found = _uiSprites.find(name); found != _uiSprites.end()) {
        return found->second;
    }
    LogError("UI sprite not found, index : " + name + " .");
    return nullptr;
}

void AssetBundleResourcesPolicy::UnloadBundle(const std::string& bundleName) {
    if (const bundles::BundlePtr bundle = jAssetBundles->GetLoadedBundle(bundleName)) {
        bundle->Unload(true);
    }
}

std::shared_ptr<const BuildingConfig> AssetBundleResourcesPolicy::GetBuildingConfig(const MapObjectId& id) {
    // Only the ArtId part of the id selects the config; it is matched against the BuildingId the
    // config was filed under.
    if (const auto found = _loadedBuildingConfigs.find(id.ArtId); found != _loadedBuildingConfigs.end()) {
        return found->second;
    }
    LogError("Building configs loaded from AssetBundles not contains config with Id " + id.ToString());
    return nullptr;
}

assets::AssetPtr AssetBundleResourcesPolicy::FindInBundles(const std::string& path, assets::AssetKind kind,
                                                           const bundles::BundlePtr& first) {
    if (first != nullptr) {
        if (assets::AssetPtr asset = first->LoadAsset(path, kind)) {
            return asset;
        }
    }
    for (const bundles::BundlePtr& bundle : jAssetBundles->Bundles()) {
        // Skips the bundle already searched, and unloaded ones, which can remain in the manager's
        // table after UnloadBundle. Among the rest, the first hit in table order wins.
        if (bundle != nullptr && bundle != first && !bundle->IsUnloaded()) {
            if (assets::AssetPtr asset = bundle->LoadAsset(path, kind)) {
                return asset;
            }
        }
    }
    return nullptr;
}

assets::AssetPtr AssetBundleResourcesPolicy::GetAssetAt(const std::string& path, assets::AssetKind kind) {
    // The kind is part of the key, so one address requested as two kinds gets two cache entries.
    const std::string key = std::string(assets::ToString(kind)) + path;
    if (const auto found = _loadedAssets.find(key); found != _loadedAssets.end()) {
        return found->second;
    }
    assets::AssetPtr asset = FindInBundles(path, kind, nullptr);
    // Misses are not cached, so an address not found now can still be found after more bundles
    // load.
    if (asset != nullptr) {
        _loadedAssets.emplace(key, asset);
    }
    return asset;
}

assets::AssetPtr AssetBundleResourcesPolicy::GetAssetAt(const std::string& path,
                                                        const std::string& bundleName,
                                                        assets::AssetKind kind) {
    // Same key form as the other overload, so both share the cache. The bundle name is not part of
    // the key: an address cached earlier is returned whichever bundle is named.
    const std::string key = std::string(assets::ToString(kind)) + path;
    if (const auto found = _loadedAssets.find(key); found != _loadedAssets.end()) {
        return found->second;
    }
    const bundles::BundlePtr bundle = jAssetBundles->GetLoadedBundle(bundleName);
    if (bundle == nullptr) {
        return nullptr;
    }
    assets::AssetPtr asset = bundle->LoadAsset(path, kind);
    if (asset != nullptr) {
        _loadedAssets.emplace(key, asset);
    }
    return asset;
}

}  // namespace fd
