#pragma once

#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/engine/Object.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::addressables {
class IAddressables;
}
namespace fd::ui {
class RawImage;
}

namespace fd {

// The one texture slot of the effects that share it: at most one such picture is held, the one
// the last effect to play loaded. The owner (the game process) hands it the content system the
// textures come from (not owned; null: none), and makes sure the slot goes, or is handed null,
// before that system does: a texture held when the system changes is released through the one
// that loaded it. Main thread only.
class RawImageTextureSlot final {
public:
    explicit RawImageTextureSlot(addressables::IAddressables* addressables = nullptr)
        : m_addressables(addressables) {}
    ~RawImageTextureSlot() { Release(); }
    RawImageTextureSlot(const RawImageTextureSlot&) = delete;
    RawImageTextureSlot& operator=(const RawImageTextureSlot&) = delete;

    void UseAddressables(addressables::IAddressables* addressables);
    // The texture in the slot; null when it is empty.
    std::shared_ptr<const assets::TextureAsset> LoadedTexture() const { return m_texture; }

    // Loads the asset at `path` into the slot when it is a texture (a blocking load); anything
    // else is given back at once and leaves the slot empty. Without a content system nothing
    // loads (logged). The slot must be empty (Release) first.
    void Load(const std::string& path);
    // Gives the texture back through the system that loaded it and empties the slot.
    void Release();

private:
    addressables::IAddressables* m_addressables;
    assets::AsyncOperation<assets::AssetPtr> m_load;
    std::shared_ptr<assets::TextureAsset> m_texture;
};

// Shows a texture of the game's own content on a raw image. Play unloads the texture loaded before,
// then, when TexturePatch is not empty, loads the asset at that address into its slot and, when
// it is a texture, gives it to the raw image; then the effect stops. Anything else at the address
// (another kind, nothing) leaves the raw image without texture. Switching the component off
// unloads: the raw image loses its texture and the slot's is released.
//
// The effects handed one slot share it, so that one such picture at most is held: the last
// instance to play owns it, and any instance that plays or is switched off releases it (another
// instance's raw image keeps showing its copy of the texture value). An effect without a slot
// loads nothing (logged as a missing content system). Main thread only. Copies keep the path, the
// slot and the (remapped) raw image.
class LoadRawImageFromResourcesEffect final
    : public engine::CloneableComponent<LoadRawImageFromResourcesEffect, BaseSpecialEffect> {
public:
    LoadRawImageFromResourcesEffect() = default;
    LoadRawImageFromResourcesEffect(const LoadRawImageFromResourcesEffect& other);
    LoadRawImageFromResourcesEffect& operator=(const LoadRawImageFromResourcesEffect&) = delete;

    // The slot the texture is loaded into (not owned; it outlives the effect's plays).
    void SetTextureSlot(RawImageTextureSlot* slot) { m_slot = slot; }

    // The texture's address in the game's content.
    std::string TexturePatch;
    void SetTextureRawImage(ui::RawImage* image);
    ui::RawImage* TextureRawImage() const;

    void Play() override;

protected:
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Takes the texture off the raw image and releases the one in the slot.
    void Unload();

    engine::ObjectRef<ui::RawImage> m_textureRawImage;
    RawImageTextureSlot* m_slot = nullptr;
};

}  // namespace fd
