/*
 * Serves sprites, templates and building configs by turning asynchronous content requests into
 * blocking ones: each is started, waited for, read and then released. Sprite lookups go through
 * one table per folder, filled by Refill on first use. Building configs take a longer path, from
 * art id to config path to a copied and resolved config, with a cache at each stage. PostConstruct
 * must run after Inject, since it connects to an injected signal.
 */
#include "data/resources/LocalResourcesPolicy.h"

#include <type_traits>

#include "data/resources/BuildingConfigJson.h"
#include "data/resources/ContentResourcesPolicy.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/rendering/BuildingConfigsStorage.h"

namespace fd {

LocalResourcesPolicy::~LocalResourcesPolicy() {
    // The handler connected in PostConstruct captures this, so it must not stay attached once the
    // object is gone, which matters when the signal was never dispatched.
    m_finishedConnection.Disconnect();
}

void LocalResourcesPolicy::Inject(ioc::Injector& in) {
    in(jBundlesLoadingFinishedSignal)(jGameResourcesLoadedSignal)(jAddressables);
}

void LocalResourcesPolicy::PostConstruct() {
    m_finishedConnection =
        jBundlesLoadingFinishedSignal->AddOnce([this](bool) { jGameResourcesLoadedSignal->Dispatch(); });
}

assets::AssetPtr LocalResourcesPolicy::Load(const std::string& path, assets::AssetKind kind) {
    const assets::AsyncOperation<assets::AssetPtr> load = jAddressables->LoadAssetAsync(path, kind);
    load.WaitForCompletion();
    // The result is copied out before the release below; a failed load becomes null, which callers
    // have to expect.
    assets::AssetPtr asset = load.Succeeded() ? load.Result() : nullptr;
    // The caller keeps what it needs; the content system may forget the asset.
    jAddressables->Release(load);
    return asset;
}

SpritePtr LocalResourcesPolicy::FindArtImage(const std::string& path) {
    if (jAddressables == nullptr) {
        return nullptr;
    }
    // Ask for the locations first: a load of an address the catalogue lacks is logged as a failure,
    // and an art without its own image is no failure.
    const auto locations = jAddressables->LoadResourceLocationsAsync(path, assets::AssetKind::Sprite);
    locations.WaitForCompletion();
    // A lookup can succeed and still list nothing, so both conditions are needed. The answer is
    // taken before the operation is released.
    const bool listed = locations.Succeeded() && !locations.Result().empty();
    jAddressables->Release(locations);
    if (!listed) {
        return nullptr;
    }
    const auto sprite = assets::AssetAs<assets::SpriteAsset>(Load(path, assets::AssetKind::Sprite));
    // The returned pointer addresses the sprite inside the asset but shares ownership of the whole
    // asset, so the asset lives as long as someone holds the sprite.
    return sprite != nullptr ? SpritePtr(sprite, &sprite->Sprite()) : nullptr;
}

// Loads a whole folder in one request and keys its sprites by the table's key type: a number taken
// from the sprite name for int tables, the short name for string tables. If the load fails the
// table stays empty, so the next lookup tries again.
template <typename Key>
void LocalResourcesPolicy::Refill(std::map<Key, SpritePtr>& table, std::string_view folder) {
    table.clear();
    const assets::AsyncOperation<assets::AssetList> load =
        jAddressables->LoadAssetsAsync(std::string(folder), {}, assets::AssetKind::Sprite, false);
    load.WaitForCompletion();
    if (load.Succeeded()) {
        for (const assets::AssetPtr& asset : load.Result()) {
            const auto sprite = assets::AssetAs<assets::SpriteAsset>(asset);
            if (sprite == nullptr) {
                continue;
            }
            const SpritePtr value(sprite, &sprite->Sprite());
            // Sprites whose name yields no number are left out of an int table. try_emplace keeps
            // the first entry for a key: if two sprites both yield 12, the one earlier in the load
            // result is served.
            if constexpr (std::is_same_v<Key, int>) {
                if (const std::optional<int> number = SpriteLeadingNumber(sprite->Sprite().name)) {
                    table.try_emplace(*number, value);
                }
            } else {
                table.try_emplace(SpriteShortName(sprite->Sprite().name), value);
            }
        }
    }
    // Released only after the loop, which reads the operation's result in place; the table entries
    // hold their own shares of the assets.
    jAddressables->Release(load);
}

TemplatePtr LocalResourcesPolicy::GlobalMap() {
    return assets::AssetAs<assets::TemplateAsset>(
        Load(std::string(GlobalMapPath), assets::AssetKind::Template));
}

TemplatePtr LocalResourcesPolicy::OrbSpawner() {
    return assets::AssetAs<assets::TemplateAsset>(
        Load(std::string(OrbSpawnerPath), assets::AssetKind::Template));
}

TemplatePtr LocalResourcesPolicy::BubbleSpawner() {
    return assets::AssetAs<assets::TemplateAsset>(
        Load(std::string(BubbleSpawnerPath), assets::AssetKind::Template));
}

SpritePtr LocalResourcesPolicy::GetEventSprite(int index) {
    if (m_eventSprites.empty()) {
        Refill(m_eventSprites, EventRewardsIconsPath);
    }
    // A miss in a filled table does not reload the folder: it is logged and answered with null on
    // each call.
    if (const auto found = m_eventSprites.find(index); found != m_eventSprites.end()) {
        return found->second;
    }
    LogError("Sprite for product index " + std::to_string(index) + " not found.");
    return nullptr;
}

SpritePtr LocalResourcesPolicy::GetDialogBgSprite(int index) {
    // Index 0 means no background, so it gives null without a log line or a folder load.
    if (index == 0) {
        return nullptr;
    }
    if (m_dialogSprites.empty()) {
        Refill(m_dialogSprites, DialogBackgroundPath);
    }
    if (const auto found = m_dialogSprites.find(index); found != m_dialogSprites.end()) {
        return found->second;
    }
    LogError("Background for dialog not found, index : " + std::to_string(index) + " .");
    return nullptr;
}

SpritePtr LocalResourcesPolicy::GetBoosterSprite(const std::string& name) {
    // An empty name is rejected before the table is touched, so it cannot trigger a folder load.
    if (name.empty()) {
        LogError("Booster sprite not found, wrong index ");
        return nullptr;
    }
    if (m_boosterSprites.empty()) {
        Refill(m_boosterSprites, BoostersPath);
    }
    if (const auto found = m_boosterSprites.find(name); found != m_boosterSprites.end()) {
        return found->second;
    }
    LogError("Booster sprite not found, index : " + name + " .");
    return nullptr;
}

SpritePtr LocalResourcesPolicy::GetUiSprite(const std::string& name) {
    if (name.empty()) {
        LogError("UI sprite not found, wrong index ");
        return nullptr;
    }
    if (m_uiSprites.empty()) {
        Refill(m_uiSprites, UiPath);
    }
    if (const auto found = m_uiSprites.find(name); found != m_uiSprites.end()) {
        return found->second;
    }
    LogError("UI sprite not found, index : " + name + " .");
    return nullptr;
}

std::shared_ptr<const BuildingConfig> LocalResourcesPolicy::GetBuildingConfig(const MapObjectId& id) {
    // Both a missing asset and an unreadable record leave m_storage null, so the storage load is
    // tried again on the next call.
    if (m_storage == nullptr) {
        const auto asset = assets::AssetAs<assets::SettingsAsset>(
            Load(std::string(BuildingConfigsStoragePath), assets::AssetKind::Settings));
        m_storage = asset != nullptr ? assets::SettingsAs<BuildingConfigsStorage>(*asset) : nullptr;
        if (m_storage == nullptr) {
            return nullptr;
        }
    }
    const std::string path = m_storage->GetBuildingConfigPath(id.ArtId);
    if (path.empty()) {
        LogError("Config path for id " + std::to_string(id.ArtId) + " not found.");
        return nullptr;
    }
    // The cache is keyed by path, not by art id: if ids 5 and 9 name the same path, the second
    // request returns the config built for the first.
    if (const auto found = m_configs.find(path); found != m_configs.end()) {
        return found->second;
    }
    const auto asset = assets::AssetAs<assets::SettingsAsset>(Load(path, assets::AssetKind::Settings));
    const std::shared_ptr<const BuildingConfig> stored =
        asset != nullptr ? assets::SettingsAs<BuildingConfig>(*asset) : nullptr;
    // Failures are not cached, so each further request for this id repeats the load and the log
    // line.
    if (stored == nullptr) {
        LogError("Config for id " + std::to_string(id.ArtId) + " not found in game resources. Path: " + path);
        return nullptr;
    }
    // Resolve works on a copy because the stored record is const; the record read from the asset
    // stays unresolved.
    auto config = std::make_shared<BuildingConfig>(*stored);
    // The levels of an art, and arts of one kind, name the same view template: each is read once.
    config->Resolve([this](const std::string& address, assets::AssetKind kind) {
        // The kind is part of the key so that one address requested as two kinds gets two entries,
        // instead of the second request receiving an asset of the first kind.
        const std::string key = std::string(assets::ToString(kind)) + address;
        if (const auto found = m_resolved.find(key); found != m_resolved.end()) {
            return found->second;
        }
        assets::AssetPtr loaded = Load(address, kind);
        // Only successful loads are remembered; a null result is passed on and the address is
        // loaded again when next asked for.
        if (loaded != nullptr) {
            m_resolved.emplace(key, loaded);
        }
        return loaded;
    });
    // Stored after Resolve, so a cache hit returns a config that has already been through it.
    m_configs.emplace(path, config);
    return config;
}

}  // namespace fd
