#pragma once

#include <string>

#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperation.h"

namespace fd::addressables {

// The handle to one addressable asset, by GUID, as content and settings assets store it. It loads
// its asset through a content system and keeps that load, so it can release it again. Copies
// share nothing: a copy carries the GUID but not the load. Main thread only; the system it loaded
// through must outlive the load (or the reference must be released first).
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : m_guid(std::move(guid)) {}
    AssetReference(const AssetReference& other) : m_guid(other.m_guid) {}
    AssetReference& operator=(const AssetReference& other);
    AssetReference(AssetReference&&) noexcept = default;
    AssetReference& operator=(AssetReference&&) noexcept = default;
    ~AssetReference() = default;

    // The key the reference loads by (its GUID); empty for a reference that names nothing.
    const std::string& AssetGuid() const { return m_guid; }
    const std::string& RuntimeKey() const { return m_guid; }
    // True when the GUID is 32 hexadecimal digits.
    bool RuntimeKeyIsValid() const;

    // Starts loading the asset (LoadAssetAsync by GUID) and keeps the load. Asking again while a
    // load is kept logs an error and returns the kept load.
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(IAddressables& system,
                                                            assets::AssetKind kind = assets::AssetKind::Any);
    // The kept load (invalid when none).
    const assets::AsyncOperation<assets::AssetPtr>& OperationHandle() const { return m_operation; }
    // True while a load is kept.
    bool IsValid() const { return m_operation.IsValid(); }
    // The loaded asset (null while loading, after a failed load or when none is kept).
    assets::AssetPtr Asset() const;
    // Releases the kept load to its system and forgets it; logged, without effect, when none is kept.
    void ReleaseAsset();

    // References compare by GUID.
    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a.m_guid == b.m_guid; }

private:
    std::string m_guid;
    assets::AsyncOperation<assets::AssetPtr> m_operation;
    IAddressables* m_system = nullptr;
};

}  // namespace fd::addressables
