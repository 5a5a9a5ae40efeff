#pragma once

// A resources manager that serves building view templates made in code, for tests and benchmarks
// of the map object factory; free of the test framework. Everything else it serves is empty.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "contracts/data/resources/IResourcesManager.h"
#include "platform/assets/Asset.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectId.h"

namespace fd::test {

// NOLINTBEGIN(readability-convert-member-functions-to-static)
// Serves view templates by visual id, and sprite meshes through a hook; every template root carries a child
// named after the template, which tells which template a view was cloned from. A visual id listed in
// `throwing` makes the lookup throw.
class ViewTemplatesStub final : public IResourcesManager {
public:
    template <typename View = MapObjectView>
    void AddTemplate(const MapObjectId& id, const std::string& name,
                     const std::function<void(engine::GameObject&)>& extra = {}) {
        auto root = std::make_unique<engine::GameObject>(name);
        root->AddComponent<View>();
        root->CreateChild(name);
        if (extra) {
            extra(*root);
        }
        auto asset = std::make_shared<assets::TemplateAsset>(name, name, std::move(root));
        m_templates[Key(id)] =
            std::shared_ptr<const MapObjectView>(asset, asset->Root().GetComponent<MapObjectView>());
    }
    std::vector<MapObjectId> throwing;
    std::vector<MapObjectId> asked;

    std::shared_ptr<const MapObjectView> GetBuildingView(const MapObjectId& id) override {
        asked.push_back(id);
        for (const MapObjectId& each : throwing) {
            if (each == id) {
                throw std::runtime_error("broken content");
            }
        }
        const auto found = m_templates.find(Key(id));
        return found != m_templates.end() ? found->second : nullptr;
    }
    assets::AssetPtr GetAssetAt(const std::string&, const std::string&, assets::AssetKind) override {
        return {};
    }
    assets::AssetPtr GetAssetAt(const std::string&, assets::AssetKind) override { return {}; }
    TemplatePtr GetShopItem(const MapObjectId&) override { return {}; }
    SpritePtr GetBuildingSprite(const MapObjectId&) override { return {}; }
    SpritePtr GetBuildingArtSprite(const MapObjectId&, const std::vector<engine::Vector2>&) override {
        return {};
    }
    SpritePtr GetEventSprite(int) override { return {}; }
    SpritePtr GetDialogBackgroundSprite(int) override { return {}; }
    SpritePtr GetBoosterSprite(const std::string&) override { return {}; }
    SpritePtr GetUiSprite(const std::string&) override { return {}; }
    // The collider mesh of a building's sprite: what `spriteMeshes` makes, else none.
    std::function<MeshPtr(const MapObjectId&, const engine::Transform*, const engine::Transform*)>
        spriteMeshes;
    MeshPtr GetBuildingSpriteMesh(const MapObjectId& id, const engine::Transform* spriteTransform,
                                  const engine::Transform* targetTransform) override {
        return spriteMeshes ? spriteMeshes(id, spriteTransform, targetTransform) : nullptr;
    }
    // The global map's scenery template; none by default.
    TemplatePtr globalMap;
    TemplatePtr GetGlobalMap() override { return globalMap; }
    TemplatePtr GetOrbSpawnerView() override { return {}; }
    TemplatePtr GetBubbleSpawnerView() override { return {}; }
    void UnloadBundle(const std::string&) override {}

private:
    static std::tuple<int, int, int> Key(const MapObjectId& id) { return {id.Id, id.Level, id.ArtId}; }
    std::map<std::tuple<int, int, int>, std::shared_ptr<const MapObjectView>> m_templates;
};
// NOLINTEND(readability-convert-member-functions-to-static)

}  // namespace fd::test
