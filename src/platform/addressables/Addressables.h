#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/addressables/IAddressables.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/assets/TemplateRegistry.h"

namespace fd::engine {
class IFrameHooks;
}
namespace fd::http {
class IHttpClient;
}

namespace fd::addressables {

// Where the content comes from.
struct AddressablesOptions {
    // A local content folder ("data/content") or a remote content root ("http://host/content");
    // a text beginning with "http://" or "https://" is remote. The catalogue is
    // "<contentRoot>/catalogue.json", each asset's file "<contentRoot>/<file>". Empty: "content" in
    // the read-only data folder.
    std::string contentRoot;
    // Where downloaded files of remote content are kept (one file per asset, named by its GUID and
    // content hash). Unset: "ContentCache" in the persistent data folder.
    std::filesystem::path cacheFolder;
    // Time-out of each download; zero: the client's default.
    std::chrono::milliseconds timeout{0};
};

// The addressable content system over a catalogue file (ContentCatalogue) and a content folder,
// local or remote. See IAddressables for the contract.
//
// Ownership: the frame hooks, the template registry and the HTTP client (needed for remote content
// only; may be null otherwise) are not owned and must outlive the system. Operations still running
// when the system is destroyed never finish (their callbacks are not called).
class Addressables final : public IAddressables {
public:
    Addressables(AddressablesOptions options, engine::IFrameHooks& frames,
                 const assets::TemplateRegistry& templates, http::IHttpClient* http = nullptr);
    ~Addressables() override;

    bool IsRemote() const;
    const AddressablesOptions& Options() const { return m_options; }
    // The loaded catalogue; null before initialisation.
    const ContentCatalogue* Catalogue() const;

    assets::AsyncOperation<Done> InitializeAsync() override;
    bool IsInitialized() const override;
    std::vector<std::string> Keys() const override;
    assets::AsyncOperation<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::string& key, assets::AssetKind kind = assets::AssetKind::Any) override;
    using IAddressables::GetDownloadSizeAsync;
    assets::AsyncOperation<std::int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys) override;
    assets::AsyncOperation<Done> DownloadDependenciesAsync(const std::string& key,
                                                           bool autoReleaseHandle = false) override;
    assets::AsyncOperation<bool> ClearDependencyCacheAsync(const std::string& key) override;
    using IAddressables::LoadAssetAsync;
    assets::AsyncOperation<assets::AssetPtr> LoadAssetAsync(
        const std::string& key, assets::AssetKind kind = assets::AssetKind::Any) override;
    assets::AsyncOperation<assets::AssetList> LoadAssetsAsync(const std::string& key,
                                                              PerAssetCallback perAsset,
                                                              assets::AssetKind kind = assets::AssetKind::Any,
                                                              bool failOnAnyError = false) override;
    void Release(const assets::OperationHandle& handle) override;
    void ReleaseAsset(const assets::AssetPtr& asset) override;
    int LoadCount(const std::string& guid) const override;
    assets::AsyncOperation<std::vector<std::string>> CheckForCatalogUpdatesAsync() override;
    assets::AsyncOperation<std::vector<std::string>> UpdateCatalogsAsync() override;

    // True when the file of `location` is in the download cache (always true for local content).
    bool IsCached(const ResourceLocation& location) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    AddressablesOptions m_options;
};

}  // namespace fd::addressables
