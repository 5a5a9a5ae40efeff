/*
 * A reference keeps at most one load: LoadAssetAsync stores the handle together with the system
 * that issued it, Asset reads the result through that handle, and ReleaseAsset hands it back to
 * the same system and clears both.
 */
#include "platform/addressables/AssetReference.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace fd::addressables {

AssetReference& AssetReference::operator=(const AssetReference& other) {
    // Without this test, assigning a reference to itself would clear the load it keeps.
    if (this != &other) {
        m_guid = other.m_guid;
        m_operation = {};
        m_system = nullptr;
    }
    return *this;
}

bool AssetReference::RuntimeKeyIsValid() const {
    return m_guid.size() == 32 && std::all_of(m_guid.begin(), m_guid.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

assets::AsyncOperation<assets::AssetPtr> AssetReference::LoadAssetAsync(IAddressables& system,
                                                                        assets::AssetKind kind) {
    // The kept load is returned whatever system and kind are passed now.
    if (m_operation.IsValid()) {
        engine::Log::Error("[Addressables] AssetReference " + m_guid +
                           " is already loaded; release it before loading it again.");
        return m_operation;
    }
    m_operation = system.LoadAssetAsync(m_guid, kind);
    m_system = &system;
    return m_operation;
}

assets::AssetPtr AssetReference::Asset() const {
    return m_operation.IsValid() && m_operation.Succeeded() ? m_operation.Result() : nullptr;
}

void AssetReference::ReleaseAsset() {
    if (!m_operation.IsValid() || m_system == nullptr) {
        engine::Log::Warning("[Addressables] AssetReference " + m_guid + " holds no load to release.");
        return;
    }
    // The system needs the handle, so the release comes before both members are cleared.
    m_system->Release(m_operation);
    m_operation = {};
    m_system = nullptr;
}

}  // namespace fd::addressables
