#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace fd::assets {

// The settings assets the project ships (build, network, city map, logging, sound settings): one
// JSON file per asset, "<folder>/<name>.json", read by asset name. A loaded asset is cached until
// it is unloaded, so every Get of one name hands out the same object. The typed Get and Save live
// in SettingsAssetStoreJson.h (they bring the JSON library): they fill the object's stored fields
// through its from_json and call the serialization hooks after reading / before writing.
//
// Failures (no file, text that is not JSON, fields of the wrong type, one name asked for as two
// types) are logged with the asset name and the reason, and give no asset. Main thread only.
class SettingsAssetStore final {
public:
    // Makes the object of an asset from its JSON; throws on a bad shape.
    using Maker = std::function<std::shared_ptr<void>(const nlohmann::json& json)>;

    // Assets in `folder`; by default "settings" in the read-only data folder.
    SettingsAssetStore();
    explicit SettingsAssetStore(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path PathOf(std::string_view name) const;

    // The cached object of `name`, or the one `make` builds from its file; null on failure.
    std::shared_ptr<void> GetErased(std::string_view name, std::type_index type, const Maker& make);
    // Writes `json` as the asset `name` (atomically); false on failure (logged).
    bool WriteJson(std::string_view name, const nlohmann::json& json);

    bool IsLoaded(std::string_view name) const;
    // Forgets the cached object; holders keep theirs, and the next Get reads the file again.
    void Unload(std::string_view name);
    void UnloadAll();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::filesystem::path m_folder;
    std::map<std::string, Entry, std::less<>> m_cache;
};

}  // namespace fd::assets
