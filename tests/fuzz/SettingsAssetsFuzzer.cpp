// The settings assets: the fuzz bytes are the file of one asset, read through the settings-asset
// store as the game reads it (and, for the build settings, converted as the game root converts
// them). Input byte 0 chooses the asset; the rest is its file. A file that does not read gives no
// asset (logged); one that does gives the same object on the next read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "core/logging/Logging.h"
#include "data/resources/AssetReferenceStorage.h"
#include "data/resources/BuildingConfigJson.h"
#include "data/resources/ScriptableObjectsPathHandler.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"
#include "data/settings/NetworkSettingsJson.h"
#include "data/settings/SettingsAssetsJson.h"
#include "platform/assets/SettingsAssetStore.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "views/rendering/BuildingConfigsStorage.h"
#include "vocabulary/NetworkSettings.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fd-fuzz-settings-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    return folder;
}

// Reads `name` as a T twice: a read asset is cached, a failed one stays absent.
template <typename T>
std::shared_ptr<T> ReadTwice(fd::assets::SettingsAssetStore& store, const char* name) {
    std::shared_ptr<T> first = fd::assets::Get<T>(store, name);
    std::shared_ptr<T> second = fd::assets::Get<T>(store, name);
    fd::fuzz::Require(first == second, "a settings asset read twice gave two objects");
    return first;
}

struct AssetKind {
    const char* name;
    std::function<void(fd::assets::SettingsAssetStore&, const char*)> read;
};

const AssetKind kKinds[] = {
    {fd::BuildSettingsAsset::kAssetName,
     [](fd::assets::SettingsAssetStore& store, const char* name) {
         if (auto asset = ReadTwice<fd::BuildSettingsAsset>(store, name)) {
             (void)asset->ConvertToBuildSettings();
         }
     }},
    {"NetworkSettings", [](fd::assets::SettingsAssetStore& store,
                           const char* name) { (void)ReadTwice<fd::NetworkSettings>(store, name); }},
    {fd::CityMapSettings::kAssetName,
     [](fd::assets::SettingsAssetStore& store, const char* name) {
         (void)ReadTwice<fd::CityMapSettings>(store, name);
     }},
    {fd::ScriptableObjectsPathHandler::kAssetName,
     [](fd::assets::SettingsAssetStore& store, const char* name) {
         (void)ReadTwice<fd::ScriptableObjectsPathHandler>(store, name);
     }},
    {fd::AssetReferenceStorage::kAssetName,
     [](fd::assets::SettingsAssetStore& store, const char* name) {
         (void)ReadTwice<fd::AssetReferenceStorage>(store, name);
     }},
    {"BuildingConfigsStorage",
     [](fd::assets::SettingsAssetStore& store, const char* name) {
         (void)ReadTwice<fd::BuildingConfigsStorage>(store, name);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    std::atexit([] {
        std::error_code error;
        fs::remove_all(Folder(), error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const AssetKind& kind = kKinds[data[0] % std::size(kKinds)];
    const fs::path path = Folder() / (std::string(kind.name) + ".json");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    fd::assets::SettingsAssetStore store(Folder());
    kind.read(store, kind.name);
    std::error_code error;
    fs::remove(path, error);
    return 0;
}
