#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// One level of a building art: the addresses of its view template, sprite, collider sprite and
// shop item template (empty when the level has none), and the assets they resolve to. The sprite
// and the collider sprite may be set by hand; a level without a collider sprite takes its sprite
// as collider (the resources policy does that).
struct BuildingLevelViewData {
    BuildingLevelViewData() = default;
    BuildingLevelViewData(int level, std::shared_ptr<const MapObjectView> view,
                          std::shared_ptr<const ui::Sprite> sprite)
        : Level(level), ViewObject(std::move(view)), SpriteObject(std::move(sprite)) {}

    int Level = 0;
    std::string View;
    std::string Sprite;
    std::string Collider;
    std::string ShopItem;

    // Filled by BuildingConfig::Resolve. The view is the MapObjectView at the root of the view
    // template and the sprites are those of their sprite assets; each shares ownership of its asset.
    std::shared_ptr<const MapObjectView> ViewObject;
    std::shared_ptr<const ui::Sprite> SpriteObject;
    std::shared_ptr<const ui::Sprite> ColliderObject;
    std::shared_ptr<const assets::TemplateAsset> ShopItemObject;
};

// The settings asset of one building art (class "BuildingConfig"): its art id and one entry per
// visual level, in the order they were authored. A lookup by level takes the first entry of that
// level and yields nothing when there is none. The entries name their assets by address; whoever loads the
// config resolves them once (Resolve), through the asset system the config came from. Main thread only.
class BuildingConfig {
public:
    static constexpr const char* kClassName = "BuildingConfig";

    // Loads the asset at an address as the given kind; null when it cannot.
    using AssetLoader = std::function<assets::AssetPtr(const std::string& address, assets::AssetKind kind)>;

    BuildingConfig() = default;
    explicit BuildingConfig(int buildingId) : BuildingId(buildingId) {}

    // The art id.
    int BuildingId = 0;
    std::vector<BuildingLevelViewData> ViewsList;

    std::shared_ptr<const MapObjectView> GetBuildingView(int level) const {
        const BuildingLevelViewData* entry = Find(level);
        return entry != nullptr ? entry->ViewObject : nullptr;
    }
    std::shared_ptr<const ui::Sprite> GetBuildingSprite(int level) const {
        const BuildingLevelViewData* entry = Find(level);
        return entry != nullptr ? entry->SpriteObject : nullptr;
    }
    std::shared_ptr<const ui::Sprite> GetBuildingCollider(int level) const {
        const BuildingLevelViewData* entry = Find(level);
        return entry != nullptr ? entry->ColliderObject : nullptr;
    }
    std::shared_ptr<const assets::TemplateAsset> GetShopItem(int level) const {
        const BuildingLevelViewData* entry = Find(level);
        return entry != nullptr ? entry->ShopItemObject : nullptr;
    }

    // Loads every named asset of every level through `load`. A view template without a
    // MapObjectView at its root, or an asset of another kind, leaves that slot empty.
    void Resolve(const AssetLoader& load) {
        for (BuildingLevelViewData& entry : ViewsList) {
            if (!entry.View.empty()) {
                if (auto view = assets::AssetAs<assets::TemplateAsset>(
                        load(entry.View, assets::AssetKind::Template))) {
                    if (const MapObjectView* component = view->Root().GetComponent<MapObjectView>()) {
                        entry.ViewObject = std::shared_ptr<const MapObjectView>(view, component);
                    }
                }
            }
            if (!entry.Sprite.empty()) {
                entry.SpriteObject = SpriteOf(load(entry.Sprite, assets::AssetKind::Sprite));
            }
            if (!entry.Collider.empty()) {
                entry.ColliderObject = SpriteOf(load(entry.Collider, assets::AssetKind::Sprite));
            }
            if (!entry.ShopItem.empty()) {
                entry.ShopItemObject =
                    assets::AssetAs<assets::TemplateAsset>(load(entry.ShopItem, assets::AssetKind::Template));
            }
        }
    }

private:
    static std::shared_ptr<const ui::Sprite> SpriteOf(const assets::AssetPtr& asset) {
        const auto sprite = assets::AssetAs<assets::SpriteAsset>(asset);
        return sprite != nullptr ? std::shared_ptr<const ui::Sprite>(sprite, &sprite->Sprite()) : nullptr;
    }

    const BuildingLevelViewData* Find(int level) const {
        for (const BuildingLevelViewData& entry : ViewsList) {
            if (entry.Level == level) {
                return &entry;
            }
        }
        return nullptr;
    }
};

}  // namespace fd
