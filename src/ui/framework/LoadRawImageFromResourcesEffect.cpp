#include "ui/framework/LoadRawImageFromResourcesEffect.h"

#include <optional>

#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/CloneMap.h"
#include "platform/ui/RawImage.h"

namespace fd {
namespace {

// The one texture all instances share, with the load that holds it.
struct SharedTexture {
    addressables::IAddressables* addressables = nullptr;
    assets::AsyncOperation<assets::AssetPtr> load;
    std::shared_ptr<assets::TextureAsset> texture;
};

SharedTexture& Shared() {
    static SharedTexture shared;
    return shared;
}

void ReleaseShared() {
    SharedTexture& shared = Shared();
    if (shared.texture == nullptr) {
        return;
    }
    const assets::AsyncOperation<assets::AssetPtr> load = std::move(shared.load);
    shared.load = {};
    shared.texture.reset();
    if (shared.addressables != nullptr) {
        shared.addressables->Release(load);
    }
}

// Loads the asset at `path` into the shared slot when it is a texture; anything else is given
// back at once and leaves the slot empty.
void LoadShared(const std::string& path) {
    SharedTexture& shared = Shared();
    if (shared.addressables == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Ui,
            "[LoadRawImageFromResourcesEffect] No content system to load the texture " + path + " from.");
        return;
    }
    const assets::AsyncOperation<assets::AssetPtr> load = shared.addressables->LoadAssetAsync(path);
    load.WaitForCompletion();
    std::shared_ptr<assets::TextureAsset> texture =
        load.Succeeded() ? assets::AssetAs<assets::TextureAsset>(load.Result()) : nullptr;
    if (texture == nullptr) {
        if (!load.IsDone()) {
            FD_LOG_ERROR(LoggingChannel::Ui, "[LoadRawImageFromResourcesEffect] The texture " + path +
                                                 " is not at hand to load.");
        } else if (load.Succeeded()) {
            FD_LOG_WARNING(LoggingChannel::Ui,
                           "[LoadRawImageFromResourcesEffect] " + path + " is not a texture.");
        }
        // A failed load holds nothing; another asset, or one still loading, is given back.
        shared.addressables->Release(load);
        return;
    }
    shared.load = load;
    shared.texture = std::move(texture);
}

}  // namespace

LoadRawImageFromResourcesEffect::LoadRawImageFromResourcesEffect(const LoadRawImageFromResourcesEffect& other)
    : engine::CloneableComponent<LoadRawImageFromResourcesEffect, BaseSpecialEffect>(other),
      TexturePatch(other.TexturePatch),
      m_textureRawImage(other.m_textureRawImage) {}

void LoadRawImageFromResourcesEffect::UseAddressables(addressables::IAddressables* addressables) {
    if (Shared().addressables != addressables) {
        ReleaseShared();
    }
    Shared().addressables = addressables;
}

std::shared_ptr<const assets::TextureAsset> LoadRawImageFromResourcesEffect::LoadedTexture() {
    return Shared().texture;
}

void LoadRawImageFromResourcesEffect::SetTextureRawImage(ui::RawImage* image) {
    m_textureRawImage = engine::ObjectRef<ui::RawImage>(image);
}

ui::RawImage* LoadRawImageFromResourcesEffect::TextureRawImage() const {
    return m_textureRawImage.Get();
}

void LoadRawImageFromResourcesEffect::Play() {
    BaseSpecialEffect::Play();
    Unload();
    if (!TexturePatch.empty()) {
        LoadShared(TexturePatch);
        if (ui::RawImage* image = m_textureRawImage.Get()) {
            const std::shared_ptr<assets::TextureAsset>& texture = Shared().texture;
            image->SetTexture(texture != nullptr ? std::optional<ui::Texture>(texture->Texture())
                                                 : std::nullopt);
        }
    }
    Stop();
}

void LoadRawImageFromResourcesEffect::OnDisable() {
    BaseSpecialEffect::OnDisable();
    Unload();
}

void LoadRawImageFromResourcesEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    m_textureRawImage = clones.Remap(m_textureRawImage);
}

void LoadRawImageFromResourcesEffect::Unload() {
    if (ui::RawImage* image = m_textureRawImage.Get()) {
        image->SetTexture(std::nullopt);
    }
    ReleaseShared();
}

}  // namespace fd
