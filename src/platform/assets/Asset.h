#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace fd::assets {

// What an asset is. The text forms ("template", "sprite", "atlas", "mesh", "settings", "manifest",
// "texture", "material") are the ones content files use.
enum class AssetKind { Any, Template, Sprite, SpriteAtlas, Mesh, Settings, Manifest, Texture, Material };

std::string_view ToString(AssetKind kind);
// The kind named `text`; none for "any", an unknown text or an empty one.
std::optional<AssetKind> ParseAssetKind(std::string_view text);

// A loaded asset: the stand-in of an engine asset object. Every asset has a name (its address or
// its name inside a bundle), a kind and a GUID (32 hexadecimal digits; empty for assets that came
// from a bundle without one). Assets are shared (std::shared_ptr); the asset systems keep the
// loaded ones while they are in use and hand out the same object to every load of one asset.
// Main thread only.
class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return m_name; }
    AssetKind Kind() const { return m_kind; }
    const std::string& Guid() const { return m_guid; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }

    // True once the bundle or content system that made it has unloaded it with its objects.
    bool IsUnloaded() const { return m_unloaded; }
    void MarkUnloaded() { m_unloaded = true; }

protected:
    Asset(std::string name, AssetKind kind) : m_name(std::move(name)), m_kind(kind) {}

private:
    std::string m_name;
    AssetKind m_kind;
    std::string m_guid;
    bool m_unloaded = false;
};

using AssetPtr = std::shared_ptr<Asset>;
using AssetList = std::vector<AssetPtr>;

// The asset as `T` (one of the classes below), or null when it is another kind.
template <typename T>
std::shared_ptr<T> AssetAs(const AssetPtr& asset) {
    return std::dynamic_pointer_cast<T>(asset);
}

// A template object (the engine's prefab): a scene-object tree that belongs to no scene, built by
// a registered template builder when the asset is loaded. Instantiate clones it into the scene.
class TemplateAsset final : public Asset {
public:
    // `root` must not be null.
    TemplateAsset(std::string name, std::string templateName, std::unique_ptr<engine::GameObject> root);

    const std::string& TemplateName() const { return m_templateName; }
    engine::GameObject& Root() { return *m_root; }
    const engine::GameObject& Root() const { return *m_root; }
    // engine::Instantiate of the template under `parent` (or as a root of the active scene); null,
    // logged, when the asset was unloaded or there is no engine.
    engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;

private:
    std::string m_templateName;
    std::unique_ptr<engine::GameObject> m_root;
};

class SpriteAsset final : public Asset {
public:
    SpriteAsset(std::string name, ui::Sprite sprite);
    const ui::Sprite& Sprite() const { return m_sprite; }

private:
    ui::Sprite m_sprite;
};

// A sprite atlas: sprites packed together. Like the engine's atlas it hands out copies whose names
// carry the suffix "(Clone)" ("12_Wood" becomes "12_Wood(Clone)"), in atlas order.
class SpriteAtlasAsset final : public Asset {
public:
    SpriteAtlasAsset(std::string name, std::vector<ui::Sprite> sprites);

    std::size_t SpriteCount() const { return m_sprites.size(); }
    std::vector<ui::Sprite> GetSprites() const;
    // The copy of the sprite named `spriteName` (the name without the suffix); none when absent.
    std::optional<ui::Sprite> GetSprite(std::string_view spriteName) const;
    // The sprites as packed, without the suffix.
    const std::vector<ui::Sprite>& PackedSprites() const { return m_sprites; }

private:
    std::vector<ui::Sprite> m_sprites;
};

// A whole picture, as raw images show it (not cut into sprites).
class TextureAsset final : public Asset {
public:
    TextureAsset(std::string name, ui::Texture texture);
    const ui::Texture& Texture() const { return m_texture; }

private:
    ui::Texture m_texture;
};

// A material: the asset holds one engine material, which every load of the asset shares (users that
// change its values for one object take a copy first).
class MaterialAsset final : public Asset {
public:
    MaterialAsset(std::string name, engine::MaterialPtr material);
    const engine::MaterialPtr& Material() const { return m_material; }

private:
    engine::MaterialPtr m_material;
};

// A triangle mesh (collider meshes): the engine's run-time mesh, named here for the asset code.
using Mesh = engine::Mesh;

class MeshAsset final : public Asset {
public:
    MeshAsset(std::string name, assets::Mesh mesh);
    const assets::Mesh& Mesh() const { return m_mesh; }

private:
    assets::Mesh m_mesh;
};

// A settings asset: a stored object of a named class ("BuildingConfig") as JSON. Typed access, with
// the object made once per type, is SettingsAs<T> in AssetJson.h.
class SettingsAsset final : public Asset {
public:
    SettingsAsset(std::string name, std::string className, const nlohmann::json& data);
    ~SettingsAsset() override;

    // The stored class name; empty when the content gave none.
    const std::string& ClassName() const { return m_className; }
    const nlohmann::json& Data() const { return *m_data; }

    // For SettingsAs: the object made for `type`, if any.
    std::shared_ptr<const void> Typed(std::type_index type) const;
    void SetTyped(std::type_index type, std::shared_ptr<const void> object) const;

private:
    std::string m_className;
    std::unique_ptr<nlohmann::json> m_data;
    mutable std::unordered_map<std::type_index, std::shared_ptr<const void>> m_typed;
};

// The asset kind of an asset class: Any for the base class, which every kind matches.
template <typename T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, TemplateAsset>) {
        return AssetKind::Template;
    } else if constexpr (std::is_same_v<T, SpriteAsset>) {
        return AssetKind::Sprite;
    } else if constexpr (std::is_same_v<T, SpriteAtlasAsset>) {
        return AssetKind::SpriteAtlas;
    } else if constexpr (std::is_same_v<T, TextureAsset>) {
        return AssetKind::Texture;
    } else if constexpr (std::is_same_v<T, MaterialAsset>) {
        return AssetKind::Material;
    } else if constexpr (std::is_same_v<T, MeshAsset>) {
        return AssetKind::Mesh;
    } else if constexpr (std::is_same_v<T, SettingsAsset>) {
        return AssetKind::Settings;
    } else {
        static_assert(std::is_same_v<T, Asset>, "not an asset class");
        return AssetKind::Any;
    }
}

}  // namespace fd::assets
