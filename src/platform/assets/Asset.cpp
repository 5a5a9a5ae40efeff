/*
 * Implements the asset classes: each constructor takes over its content and fixes the kind in the
 * base class. Templates are cloned into scene objects, atlases hand out renamed sprite copies, and
 * settings keep their JSON beside a cache of typed objects. Kind names convert both ways through
 * one switch.
 */
#include "platform/assets/Asset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::assets {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

std::string_view ToString(AssetKind kind) {
    switch (kind) {
        case AssetKind::Any: return "any";
        case AssetKind::Template: return "template";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::SpriteAtlas: return "atlas";
        case AssetKind::Mesh: return "mesh";
        case AssetKind::Settings: return "settings";
        case AssetKind::Manifest: return "manifest";
        case AssetKind::Texture: return "texture";
        case AssetKind::Material: return "material";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

std::optional<AssetKind> ParseAssetKind(std::string_view text) {
    // Parsing compares against ToString, so the spellings live in one place, but a new kind must
    // also join this list to be parsed. Any is left out, which makes "any" yield nothing.
    for (const AssetKind kind :
         {AssetKind::Template, AssetKind::Sprite, AssetKind::SpriteAtlas, AssetKind::Mesh,
          AssetKind::Settings, AssetKind::Manifest, AssetKind::Texture, AssetKind::Material}) {
        if (ToString(kind) == text) {
            return kind;
        }
    }
    return std::nullopt;
}

TemplateAsset::TemplateAsset(std::string name, std::string templateName,
                             std::unique_ptr<engine::GameObject> root)
    : Asset(std::move(name), AssetKind::Template),
      m_templateName(std::move(templateName)),
      m_root(std::move(root)) {
    // Rejecting null here lets Root and Instantiate dereference the pointer without checking.
    if (m_root == nullptr) {
        throw std::invalid_argument("TemplateAsset needs a root object");
    }
}

engine::GameObject* TemplateAsset::Instantiate(engine::GameObject* parent) const {
    // The root still exists after MarkUnloaded, which only sets a flag; this check is what stops
    // further clones.
    if (IsUnloaded()) {
        engine::Log::Error("[Assets] Template " + Name() + " was unloaded and cannot be instantiated.");
        return nullptr;
    }
    return engine::Instantiate(*m_root, parent);
}

SpriteAsset::SpriteAsset(std::string name, ui::Sprite sprite)
    : Asset(std::move(name), AssetKind::Sprite), m_sprite(std::move(sprite)) {}

SpriteAtlasAsset::SpriteAtlasAsset(std::string name, std::vector<ui::Sprite> sprites)
    : Asset(std::move(name), AssetKind::SpriteAtlas), m_sprites(std::move(sprites)) {}

std::vector<ui::Sprite> SpriteAtlasAsset::GetSprites() const {
    // The suffix goes on copies, so the packed names stay intact and repeated calls never stack
    // suffixes.
    std::vector<ui::Sprite> copies = m_sprites;
    for (ui::Sprite& sprite : copies) {
        sprite.name += kCloneSuffix;
    }
    return copies;
}

std::optional<ui::Sprite> SpriteAtlasAsset::GetSprite(std::string_view spriteName) const {
    for (const ui::Sprite& sprite : m_sprites) {
        // Matches the packed name: "12_Wood" finds the sprite and returns it as "12_Wood(Clone)",
        // while asking for that suffixed name does not find it. With duplicate names the first in
        // atlas order wins.
        if (sprite.name == spriteName) {
            ui::Sprite copy = sprite;
            copy.name += kCloneSuffix;
            return copy;
        }
    }
    return std::nullopt;
}

TextureAsset::TextureAsset(std::string name, ui::Texture texture)
    : Asset(std::move(name), AssetKind::Texture), m_texture(std::move(texture)) {}

MaterialAsset::MaterialAsset(std::string name, engine::MaterialPtr material)
    : Asset(std::move(name), AssetKind::Material), m_material(std::move(material)) {}

MeshAsset::MeshAsset(std::string name, assets::Mesh mesh)
    : Asset(std::move(name), AssetKind::Mesh), m_mesh(std::move(mesh)) {}

SettingsAsset::SettingsAsset(std::string name, std::string className, const nlohmann::json& data)
    : Asset(std::move(name), AssetKind::Settings),
      m_className(std::move(className)),
      m_data(std::make_unique<nlohmann::json>(data)) {}

// Defined here because destroying the unique_ptr needs the complete JSON type, which the header
// only forward-declares.
SettingsAsset::~SettingsAsset() = default;

std::shared_ptr<const void> SettingsAsset::Typed(std::type_index type) const {
    const auto it = m_typed.find(type);
    // The type is erased to void, so the caller must cast back to the same type it used as the
    // key.
    return it != m_typed.end() ? it->second : nullptr;
}

void SettingsAsset::SetTyped(std::type_index type, std::shared_ptr<const void> object) const {
    // Const because the cache is mutable. Storing a type again replaces its entry, while holders
    // of the earlier shared pointer keep that object alive.
    m_typed[type] = std::move(object);
}

}  // namespace fd::assets
