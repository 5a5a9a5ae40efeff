#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "contracts/data/resources/ResourceSignals.h"
#include "core/resources/LocalAddressableCache.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {
class Injector;
}
namespace fd::engine {
class IFrameHooks;
}

namespace fd {

// The resources policy over the addressable content system (the build's policies LocalContent and
// RemoteContent). Its tables are filled on every successful BundlesLoadingFinishedSignal by eleven
// loads started together: the building configs of "buildings_resources" (each resolved against the
// content by address), the sprites of the atlases labelled "products_atlases", "event_sprites",
// "boosters", "ui_atlases", "debris", "crops" and "map_tiles", and the templates "map",
// "orb_spawner" and "bubble_spawner". One frame after the last of them has ended it dispatches
// GameResourcesLoadedSignal. A failed load leaves its table or template empty and does not stop
// the others; a false dispatch loads nothing and dispatches nothing.
//
// Sprite tables are keyed by the sprite's leading number (the text before the first "_") or its
// short name (the text before the first "("); the first sprite of a key wins. A sprite whose name
// has no leading number is left out of a numbered table (logged).
//
// Injected (not owned): the content system, the two signals and the frame hooks that time the
// loaded signal (it goes in the frame after the last load ends). Main thread only.
class ContentResourcesPolicy final : public ResourcesPolicy {
public:
    ContentResourcesPolicy() = default;
    ~ContentResourcesPolicy() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    addressables::IAddressables* jAddressables = nullptr;
    BundlesLoadingFinishedSignal* jBundlesLoadingFinishedSignal = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

    TemplatePtr GlobalMap() override { return m_globalMap; }
    TemplatePtr OrbSpawner() override { return m_orbSpawner; }
    TemplatePtr BubbleSpawner() override { return m_bubbleSpawner; }
    SpritePtr GetEventSprite(int index) override;
    SpritePtr GetDialogBgSprite(int index) override;
    SpritePtr GetBoosterSprite(const std::string& name) override;
    SpritePtr GetUiSprite(const std::string& name) override;
    void UnloadBundle(const std::string& /*bundleName*/) override {}
    assets::AssetPtr GetAssetByReference(const addressables::AssetReference& reference,
                                         assets::AssetKind kind) override;
    assets::AssetPtr GetAssetAt(const std::string& path, const std::string& bundleName,
                                assets::AssetKind kind) override;
    assets::AssetPtr GetAssetAt(const std::string& path, assets::AssetKind kind) override;

    // Loads one asset by key; when the load ends, hands it to `callback` (null when it failed),
    // releases it and completes the returned notice (one Unit, replayed to late subscribers).
    rx::Observable<rx::Unit> LoadAsset(const std::string& key, assets::AssetKind kind,
                                       std::function<void(const assets::AssetPtr& asset)> callback);
    // Asks the key's download size and, when the answer comes, starts downloading its dependencies
    // (kept, not waited for) and completes the returned notice.
    rx::Observable<rx::Unit> DownloadAsync(const std::string& key);

    // The tables no lookup of this policy reads, for inspection.
    const std::map<int, SpritePtr>& ProductSprites() const { return m_productSprites; }
    const std::map<std::string, SpritePtr>& DebrisSprites() const { return m_debrisSprites; }
    const std::map<std::string, SpritePtr>& CropSprites() const { return m_cropSprites; }
    const std::map<std::string, SpritePtr>& MapTileSprites() const { return m_mapTileSprites; }

protected:
    std::shared_ptr<const BuildingConfig> GetBuildingConfig(const MapObjectId& id) override;

private:
    struct Join;

    void OnBundlesLoadingFinished(bool success);
    void LoadBuildingConfigs(const std::shared_ptr<Join>& join);
    void LoadNumberedSprites(const std::string& label, std::map<int, SpritePtr>& table,
                             const std::shared_ptr<Join>& join);
    void LoadNamedSprites(const std::string& label, std::map<std::string, SpritePtr>& table,
                          const std::shared_ptr<Join>& join);
    void LoadTemplate(const std::string& key, TemplatePtr& slot, const std::shared_ptr<Join>& join);
    void OnLoadEnded(const std::shared_ptr<Join>& join);
    // A blocking load of an address, kept for the policy's life; null when it fails.
    assets::AssetPtr LoadNow(const std::string& address, assets::AssetKind kind);
    assets::AssetPtr LoadAddress(const std::string& path, assets::AssetKind kind, const char* failurePrefix);

    std::map<int, std::shared_ptr<const BuildingConfig>> m_buildingConfigs;
    std::map<int, SpritePtr> m_productSprites;
    std::map<int, SpritePtr> m_eventSprites;
    std::map<int, SpritePtr> m_dialogSprites;
    std::map<std::string, SpritePtr> m_boosterSprites;
    std::map<std::string, SpritePtr> m_uiSprites;
    std::map<std::string, SpritePtr> m_debrisSprites;
    std::map<std::string, SpritePtr> m_cropSprites;
    std::map<std::string, SpritePtr> m_mapTileSprites;
    std::map<std::string, assets::AssetPtr> m_loadedAssets;
    std::unique_ptr<LocalAddressableCache<assets::Asset>> m_cache;
    TemplatePtr m_globalMap;
    TemplatePtr m_orbSpawner;
    TemplatePtr m_bubbleSpawner;

    signals::ScopedConnection m_finishedConnection;
    rx::CompositeDisposable m_pending;
    // Callbacks of loads still running check this, so a policy destroyed first is left alone.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// The leading number of an atlas sprite's name (the decimal text before the first "_", or the
// whole name without one); none when that text is not a 32-bit decimal number.
std::optional<int> SpriteLeadingNumber(const std::string& spriteName);
// The short name of an atlas sprite: its name before the first "(".
std::string SpriteShortName(const std::string& spriteName);

}  // namespace fd
