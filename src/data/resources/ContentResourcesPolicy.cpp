/*
 * Fills the lookup tables for sprites, building configs and templates from addressable content,
 * then serves them by number, name or id. PostConstruct listens for the end of the bundle loading;
 * a successful dispatch starts the group loads, which share one Join and report to OnLoadEnded,
 * and the last one schedules the loaded signal. Outside that path, LoadAddress and
 * GetAssetByReference load single assets on demand and block. Callbacks that touch the policy hold
 * a weak reference to m_life and stop once it has expired.
 */
#include "data/resources/ContentResourcesPolicy.h"

#include <charconv>
#include <utility>

#include "data/resources/BuildingConfigJson.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/AssetJson.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/AsyncSubject.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

// Counts the start-up loads of one successful dispatch still running.
struct ContentResourcesPolicy::Join {
    int pending = 0;
};

// The whole text before the first "_" has to be a number: "12_bread" and "12" give 12 and "-3_x"
// gives -3. "12a_x" stops at the "a", "_x" has no digits and "99999999999_x" overflows int, so
// these give none.
std::optional<int> SpriteLeadingNumber(const std::string& spriteName) {
    const std::string_view text = std::string_view(spriteName).substr(0, spriteName.find('_'));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "coin(Clone)" becomes "coin". Without a "(" find returns npos and substr keeps the whole name.
std::string SpriteShortName(const std::string& spriteName) {
    return spriteName.substr(0, spriteName.find('('));
}

// Disconnecting first keeps a new dispatch from starting loads, and disposing m_pending drops a
// loaded signal still waiting for its frame, whose callback holds a bare this. Loads still running
// are covered by m_life: it is the last member declared, so it is destroyed before the tables
// their callbacks write to.
ContentResourcesPolicy::~ContentResourcesPolicy() {
    m_finishedConnection.Disconnect();
    m_pending.Dispose();
    if (m_cache != nullptr) {
        m_cache->Dispose();
    }
}

void ContentResourcesPolicy::Inject(ioc::Injector& in) {
    in(jAddressables)(jBundlesLoadingFinishedSignal)(jGameResourcesLoadedSignal)(jFrameHooks);
}

// Needs the injected pointers, so it runs after Inject. Without a content system m_cache stays
// null and GetAssetByReference returns null.
void ContentResourcesPolicy::PostConstruct() {
    if (jAddressables != nullptr) {
        m_cache = std::make_unique<LocalAddressableCache<assets::Asset>>(*jAddressables);
    }
    if (jBundlesLoadingFinishedSignal != nullptr) {
        m_finishedConnection = jBundlesLoadingFinishedSignal->AddListener(
            [this](bool success) { OnBundlesLoadingFinished(success); });
    }
}

void ContentResourcesPolicy::OnBundlesLoadingFinished(bool success) {
    if (!success || jAddressables == nullptr) {
        return;
    }
    // Each dispatch gets its own counter. The tables are not cleared, so a repeated dispatch adds
    // missing keys and keeps the entries already there, while the templates are assigned again.
    auto join = std::make_shared<Join>();
    // One load of configs, two of numbered sprites, five of named sprites and three of templates
    // make 11. The full count is set before the first load starts, because a load that ends during
    // its own call would otherwise bring the counter to zero early. Change it together with the
    // list below.
    join->pending = 11;
    LoadBuildingConfigs(join);
    LoadNumberedSprites("products_atlases", m_productSprites, join);
    LoadNumberedSprites("event_sprites", m_eventSprites, join);
    LoadNamedSprites("boosters", m_boosterSprites, join);
    LoadNamedSprites("ui_atlases", m_uiSprites, join);
    LoadNamedSprites("debris", m_debrisSprites, join);
    LoadNamedSprites("crops", m_cropSprites, join);
    LoadNamedSprites("map_tiles", m_mapTileSprites, join);
    LoadTemplate("map", m_globalMap, join);
    LoadTemplate("orb_spawner", m_orbSpawner, join);
    LoadTemplate("bubble_spawner", m_bubbleSpawner, join);
}

// Every load has to get here exactly once, whether it succeeded or failed: a missed call leaves
// pending above zero and the loaded signal is never dispatched.
void ContentResourcesPolicy::OnLoadEnded(const std::shared_ptr<Join>& join) {
    if (--join->pending > 0) {
        return;
    }
    m_pending += rx::NextFrame(*jFrameHooks).Subscribe([this](const rx::Unit&) {
        jGameResourcesLoadedSignal->Dispatch();
    });
}

// Uses jAddressables unchecked, so callers make sure that it is set.
assets::AssetPtr ContentResourcesPolicy::LoadNow(const std::string& address, assets::AssetKind kind) {
    const assets::AsyncOperation<assets::AssetPtr> load = jAddressables->LoadAssetAsync(address, kind);
    load.WaitForCompletion();
    return load.Succeeded() ? load.Result() : nullptr;
}

void ContentResourcesPolicy::LoadBuildingConfigs(const std::shared_ptr<Join>& join) {
    std::weak_ptr<int> life = m_life;
    const auto perAsset = [this, life](const assets::AssetPtr& asset) {
        if (life.expired()) {
            return;
        }
        const auto settings = assets::AssetAs<assets::SettingsAsset>(asset);
        if (settings == nullptr) {
            return;
        }
        const std::shared_ptr<const BuildingConfig> stored = assets::SettingsAs<BuildingConfig>(*settings);
        // The first config of a building id wins. Checking before the copy also spares a duplicate
        // the blocking loads that Resolve makes through LoadNow.
        if (stored == nullptr || m_buildingConfigs.contains(stored->BuildingId)) {
            return;
        }
        // The stored config is const and may be shared, so Resolve works on a copy.
        auto config = std::make_shared<BuildingConfig>(*stored);
        config->Resolve(
            [this](const std::string& address, assets::AssetKind kind) { return LoadNow(address, kind); });
        m_buildingConfigs.emplace(config->BuildingId, std::move(config));
    };
    jAddressables->LoadAssetsAsync("buildings_resources", perAsset, assets::AssetKind::Settings, false)
        .OnCompleted([this, life, join](const auto&) {
            // The result is not looked at: a failed load counts as ended too.
            if (!life.expired()) {
                OnLoadEnded(join);
            }
        });
}

void ContentResourcesPolicy::LoadNumberedSprites(const std::string& label, std::map<int, SpritePtr>& table,
                                                 const std::shared_ptr<Join>& join) {
    std::weak_ptr<int> life = m_life;
    const auto perAsset = [life, &table, label](const assets::AssetPtr& asset) {
        const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(asset);
        // table is a reference to a member of the policy, so it may be touched only after the life
        // check.
        if (life.expired() || atlas == nullptr) {
            return;
        }
        for (const ui::Sprite& sprite : atlas->GetSprites()) {
            const std::optional<int> number = SpriteLeadingNumber(sprite.name);
            if (!number) {
                FD_LOG_ERROR(LoggingChannel::AssetBundles,
                             "Sprite " + sprite.name + " of " + label + " has no leading number; left out.");
                continue;
            }
            // try_emplace keeps the first sprite of a number: after "12_a", a sprite "12_b"
            // changes nothing. The table holds its own copy of the sprite.
            table.try_emplace(*number, std::make_shared<const ui::Sprite>(sprite));
        }
    };
    jAddressables->LoadAssetsAsync(label, perAsset, assets::AssetKind::SpriteAtlas, false)
        .OnCompleted([this, life, join](const auto&) {
            if (!life.expired()) {
                OnLoadEnded(join);
            }
        });
}

void ContentResourcesPolicy::LoadNamedSprites(const std::string& label,
                                              std::map<std::string, SpritePtr>& table,
                                              const std::shared_ptr<Join>& join) {
    std::weak_ptr<int> life = m_life;
    const auto perAsset = [life, &table](const assets::AssetPtr& asset) {
        const auto atlas = assets::AssetAs<assets::SpriteAtlasAsset>(asset);
        if (life.expired() || atlas == nullptr) {
            return;
        }
        for (const ui::Sprite& sprite : atlas->GetSprites()) {
            // Shortened names can meet: "coin" and "coin(Clone)" share the key "coin", and the
            // first one stays.
            table.try_emplace(SpriteShortName(sprite.name), std::make_shared<const ui::Sprite>(sprite));
        }
    };
    jAddressables->LoadAssetsAsync(label, perAsset, assets::AssetKind::SpriteAtlas, false)
        .OnCompleted([this, life, join](const auto&) {
            if (!life.expired()) {
                OnLoadEnded(join);
            }
        });
}

// Works in two steps: the key is resolved to locations with a blocking wait, then the first
// location's primary key is loaded asynchronously into slot. Exactly one of the two callbacks
// counts the load as ended.
void ContentResourcesPolicy::LoadTemplate(const std::string& key, TemplatePtr& slot,
                                          const std::shared_ptr<Join>& join) {
    std::weak_ptr<int> life = m_life;
    const assets::AsyncOperation<std::vector<addressables::ResourceLocation>> locations =
        jAddressables->LoadResourceLocationsAsync(key, assets::AssetKind::Template);
    locations.WaitForCompletion();
    locations.OnCompleted([this, life, join, key, &slot](const auto& resolved) {
        if (life.expired()) {
            return;
        }
        if (!resolved.Succeeded() || resolved.Result().empty()) {
            // A key without a location leaves its template absent; the other loads go on.
            FD_LOG_ERROR(LoggingChannel::AssetBundles, "No location found for the key " + key + ".");
            OnLoadEnded(join);
            return;
        }
        jAddressables->LoadAssetAsync(resolved.Result().front().primaryKey, assets::AssetKind::Template)
            .OnCompleted([this, life, join, &slot](const assets::AsyncOperation<assets::AssetPtr>& load) {
                if (life.expired()) {
                    return;
                }
                // A failed load or an asset of another kind sets the slot to null, even if an
                // earlier dispatch had filled it.
                slot = load.Succeeded() ? assets::AssetAs<assets::TemplateAsset>(load.Result()) : nullptr;
                OnLoadEnded(join);
            });
    });
}

// Without a content system the notice completes at once and the callback is not called.
rx::Observable<rx::Unit> ContentResourcesPolicy::LoadAsset(
    const std::string& key, assets::AssetKind kind,
    std::function<void(const assets::AssetPtr& asset)> callback) {
    auto done = std::make_shared<rx::AsyncSubject<rx::Unit>>();
    if (jAddressables == nullptr) {
        done->OnNext(rx::Unit{});
        done->OnCompleted();
        return done->AsObservable();
    }
    // The lambda captures the content system and the subject instead of this, so the load can
    // finish after the policy is gone.
    addressables::IAddressables* content = jAddressables;
    content->LoadAssetAsync(key, kind).OnCompleted([content, done, callback = std::move(callback)](
                                                       const assets::AsyncOperation<assets::AssetPtr>& load) {
        if (callback) {
            callback(load.Succeeded() ? load.Result() : nullptr);
        }
        // Released only after the callback has returned, so the callback can use the asset while
        // the load is still held.
        content->Release(load);
        // An AsyncSubject passes on its last value when it completes, so OnNext has to come before
        // OnCompleted for subscribers to get the Unit.
        done->OnNext(rx::Unit{});
        done->OnCompleted();
    });
    return done->AsObservable();
}

rx::Observable<rx::Unit> ContentResourcesPolicy::DownloadAsync(const std::string& key) {
    auto done = std::make_shared<rx::AsyncSubject<rx::Unit>>();
    if (jAddressables == nullptr) {
        done->OnNext(rx::Unit{});
        done->OnCompleted();
        return done->AsObservable();
    }
    addressables::IAddressables* content = jAddressables;
    // The size answer only triggers the next step: a size of 0 or a failed query starts the
    // download as well. The notice therefore tells that the download was started, not that it has
    // ended.
    content->GetDownloadSizeAsync(key).OnCompleted([content, done, key](const auto&) {
        content->DownloadDependenciesAsync(key, false);
        done->OnNext(rx::Unit{});
        done->OnCompleted();
    });
    return done->AsObservable();
}

SpritePtr ContentResourcesPolicy::GetEventSprite(int index) {
    if (const auto found = m_eventSprites.find(index); found != m_eventSprites.end()) {
        return found->second;
    }
    LogError("ProductIcon for Index " + std::to_string(index) + " not found.");
    return nullptr;
}

// Index 0 gives null without an error, unlike any other index that is not in the table.
SpritePtr ContentResourcesPolicy::GetDialogBgSprite(int index) {
    if (index == 0) {
        return nullptr;
    }
    if (const auto found = m_dialogSprites.find(index); found != m_dialogSprites.end()) {
        return found->second;
    }
    LogError("Background for dialog not found, index : " + std::to_string(index) + " .");
    return nullptr;
}

// The match is exact and on the short name, so ask for "coin", not "coin(Clone)".
SpritePtr ContentResourcesPolicy::GetBoosterSprite(const std::string& name) {
    if (const auto found = m_boosterSprites.find(name); found != m_boosterSprites.end()) {
        return found->second;
    }
    LogError("Booster sprite not found, index : " + name + " .");
    return nullptr;
}

SpritePtr ContentResourcesPolicy::GetUiSprite(const std::string& name) {
    if (const auto found = m_uiSprites.find(name); found != m_uiSprites.end()) {
        return found->second;
    }
    LogError("UI sprite not found, index : " + name + " .");
    return nullptr;
}

// Only ArtId selects the config, so ids that differ in their other parts share one config object.
std::shared_ptr<const BuildingConfig> ContentResourcesPolicy::GetBuildingConfig(const MapObjectId& id) {
    if (const auto found = m_buildingConfigs.find(id.ArtId); found != m_buildingConfigs.end()) {
        return found->second;
    }
    LogError("Building configs loaded from AssetBundles not contains config with Id " + id.ToString());
    return nullptr;
}

assets::AssetPtr ContentResourcesPolicy::GetAssetByReference(const addressables::AssetReference& reference,
                                                             assets::AssetKind kind) {
    if (m_cache == nullptr) {
        return nullptr;
    }
    // The cache is asked by reference alone, so the kind is compared afterwards; AssetKind::Any
    // accepts every asset, and a mismatch gives null without a log entry here.
    assets::AssetPtr asset = m_cache->LoadAsset(&reference);
    return asset != nullptr && (kind == assets::AssetKind::Any || asset->Kind() == kind) ? asset : nullptr;
}

assets::AssetPtr ContentResourcesPolicy::LoadAddress(const std::string& path, assets::AssetKind kind,
                                                     const char* failurePrefix) {
    // The kind is part of the key, so one address asked for as two kinds gets two entries and
    // neither request is answered with the other's asset.
    const std::string key = std::string(assets::ToString(kind)) + path;
    if (const auto found = m_loadedAssets.find(key); found != m_loadedAssets.end()) {
        return found->second;
    }
    assets::AssetPtr asset = jAddressables != nullptr ? LoadNow(path, kind) : nullptr;
    // A failure is logged but not stored, so the next request for the address tries the load
    // again.
    if (asset == nullptr) {
        engine::Log::Error(failurePrefix + path);
        return nullptr;
    }
    m_loadedAssets.emplace(key, asset);
    return asset;
}

// The bundle name plays no part in the lookup. Both overloads share m_loadedAssets and differ only
// in the text logged on failure.
assets::AssetPtr ContentResourcesPolicy::GetAssetAt(const std::string& path,
                                                    const std::string& /*bundleName*/,
                                                    assets::AssetKind kind) {
    return LoadAddress(path, kind, "Failed to load asset at address: ");
}

assets::AssetPtr ContentResourcesPolicy::GetAssetAt(const std::string& path, assets::AssetKind kind) {
    return LoadAddress(path, kind, "Failed to load asset at path: ");
}

}  // namespace fd
