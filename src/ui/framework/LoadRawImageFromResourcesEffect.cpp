/*
 * Loads a texture by address with a blocking wait and puts it on a raw image, all inside one Play
 * call. The slot keeps the load handle together with the texture, because the handle is what the
 * content system needs back. The effect unloads before it loads, which meets the slot's demand to
 * be empty, and unloads again when disabled.
 */
#include "ui/framework/LoadRawImageFromResourcesEffect.h"

#include <optional>

#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/CloneMap.h"
#include "platform/ui/RawImage.h"

namespace fd {

void RawImageTextureSlot::UseAddressables(addressables::IAddressables* addressables) {
    // Release goes through m_addressables, so it has to run before the pointer is replaced.
    // Handing over the same system again keeps the texture.
    if (m_addressables != addressables) {
        Release();
    }
    m_addressables = addressables;
}

void RawImageTextureSlot::Release() {
    // The texture pointer alone tells whether the slot is full, since Load sets it and the handle
    // together.
    if (m_texture == nullptr) {
        return;
    }
    // The handle moves to a local and both members are emptied before the content system is
    // called, so a nested Release finds an empty slot and does not give the handle back twice.
    const assets::AsyncOperation<assets::AssetPtr> load = std::move(m_load);
    m_load = {};
    m_texture.reset();
    if (m_addressables != nullptr) {
        m_addressables->Release(load);
    }
}

void RawImageTextureSlot::Load(const std::string& path) {
    if (m_addressables == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Ui,
            "[LoadRawImageFromResourcesEffect] No content system to load the texture " + path + " from.");
        return;
    }
    const assets::AsyncOperation<assets::AssetPtr> load = m_addressables->LoadAssetAsync(path);
    load.WaitForCompletion();
    // Stays null both when the load did not succeed and when it brought an asset of another kind;
    // the branch below tells these apart for the log. A load that is done but failed adds no
    // message here.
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
        m_addressables->Release(load);
        return;
    }
    m_load = load;
    m_texture = std::move(texture);
}

// The image reference still points at the source's image at this stage; OnCloned then remaps it to
// its counterpart among the clones.
LoadRawImageFromResourcesEffect::LoadRawImageFromResourcesEffect(const LoadRawImageFromResourcesEffect& other)
    : engine::CloneableComponent<LoadRawImageFromResourcesEffect, BaseSpecialEffect>(other),
      TexturePatch(other.TexturePatch),
      m_textureRawImage(other.m_textureRawImage),
      m_slot(other.m_slot) {}

void LoadRawImageFromResourcesEffect::SetTextureRawImage(ui::RawImage* image) {
    m_textureRawImage = engine::ObjectRef<ui::RawImage>(image);
}

ui::RawImage* LoadRawImageFromResourcesEffect::TextureRawImage() const {
    return m_textureRawImage.Get();
}

void LoadRawImageFromResourcesEffect::Play() {
    BaseSpecialEffect::Play();
    // Runs even when TexturePatch is empty, so playing without a path clears the image and the
    // shared slot.
    Unload();
    if (!TexturePatch.empty()) {
        if (m_slot != nullptr) {
            m_slot->Load(TexturePatch);
        } else {
            FD_LOG_ERROR(LoggingChannel::Ui,
                         "[LoadRawImageFromResourcesEffect] No content system to load the texture " +
                             TexturePatch + " from.");
        }
        if (ui::RawImage* image = m_textureRawImage.Get()) {
            const std::shared_ptr<const assets::TextureAsset> texture =
                m_slot != nullptr ? m_slot->LoadedTexture() : nullptr;
            // After a failed load the slot is empty and the image is explicitly given no texture.
            image->SetTexture(texture != nullptr ? std::optional<ui::Texture>(texture->Texture())
                                                 : std::nullopt);
        }
    }
    // The load has already been waited for, so nothing is left to run over later frames.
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
    // The image lets go of its texture before the slot releases the asset behind it.
    if (ui::RawImage* image = m_textureRawImage.Get()) {
        image->SetTexture(std::nullopt);
    }
    if (m_slot != nullptr) {
        m_slot->Release();
    }
}

}  // namespace fd
