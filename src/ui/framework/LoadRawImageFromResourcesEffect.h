#pragma once

#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::addressables {
class IAddressables;
}
namespace fd::assets {
class TextureAsset;
}
namespace fd::ui {
class RawImage;
}

namespace fd {

// Shows a texture of the game's own content on a raw image. Play unloads the texture loaded before,
// then, when TexturePatch is not empty, loads the asset at that address (a blocking load) and, when
// it is a texture, keeps it and gives it to the raw image; then the effect stops. Anything else at
// the address (another kind, nothing) leaves the raw image without texture. Switching the component
// off unloads: the raw image loses its texture and the kept one is released.
//
// All instances share one texture slot, so that one such picture at most is held: the last
// instance to play owns it, and any instance that plays or is switched off releases it (another
// instance's raw image keeps showing its copy of the texture value).
//
// Process-wide state: the content system is set with UseAddressables (the game sets it at start and
// clears it before the system goes); without it every load leaves the slot empty (logged). Main
// thread only. Copies keep the path and the (remapped) raw image.
class LoadRawImageFromResourcesEffect final
    : public engine::CloneableComponent<LoadRawImageFromResourcesEffect, BaseSpecialEffect> {
public:
    LoadRawImageFromResourcesEffect() = default;
    LoadRawImageFromResourcesEffect(const LoadRawImageFromResourcesEffect& other);
    LoadRawImageFromResourcesEffect& operator=(const LoadRawImageFromResourcesEffect&) = delete;

    // The content system the textures are loaded from (not owned; null: none). A texture held when
    // the system changes is released through the one that loaded it, so call this with null
    // before that system is destroyed.
    static void UseAddressables(addressables::IAddressables* addressables);
    // The texture in the shared slot; null when it is empty.
    static std::shared_ptr<const assets::TextureAsset> LoadedTexture();

    // The texture's address in the game's content.
    std::string TexturePatch;
    void SetTextureRawImage(ui::RawImage* image);
    ui::RawImage* TextureRawImage() const;

    void Play() override;

protected:
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Takes the texture off the raw image and releases the one in the shared slot.
    void Unload();

    engine::ObjectRef<ui::RawImage> m_textureRawImage;
};

}  // namespace fd
