/*
 * Loads named JSON files from one folder and keeps the objects made from them, so later requests
 * share the same object. GetErased looks in the cache, then checks the name, reads the file,
 * parses it and lets the caller's `make` build the object. Failures are logged and returned as
 * null or false.
 */
#include "platform/assets/SettingsAssetStore.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"
#include "platform/serialization/JsonParse.h"

namespace fd::assets {
namespace {

bool IsPlainName(std::string_view name) {
    // Asset names come from code, but they still must not leave the folder.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

SettingsAssetStore::SettingsAssetStore() : m_folder(prefs::DataFolders::ReadOnlyDataPath() / "settings") {}

SettingsAssetStore::SettingsAssetStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

// "hud" becomes hud.json in the folder. Nothing is checked here, so callers run IsPlainName first.
std::filesystem::path SettingsAssetStore::PathOf(std::string_view name) const {
    return m_folder / (std::string(name) + ".json");
}

std::shared_ptr<void> SettingsAssetStore::GetErased(std::string_view name, std::type_index type,
                                                    const Maker& make) {
    if (const auto it = m_cache.find(name); it != m_cache.end()) {
        // The object is held as a void pointer, so handing it out as a type other than the one it
        // was made with would be undefined behaviour. The cached entry stays as it was.
        if (it->second.type != type) {
            engine::Log::Error("[Assets] Settings asset '" + std::string(name) +
                               "' is loaded as another type");
            return nullptr;
        }
        return it->second.object;
    }
    if (!IsPlainName(name)) {
        engine::Log::Error("[Assets] Invalid settings asset name '" + std::string(name) + "'");
        return nullptr;
    }
    const std::optional<std::string> text = prefs::AtomicFile::Read(PathOf(name));
    if (!text) {
        engine::Log::Error("[Assets] Settings asset '" + std::string(name) + "' not found at " +
                           PathOf(name).string());
        return nullptr;
    }
    std::shared_ptr<void> object;
    try {
        object = make(serialization::ParseJson(*text));
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error("[Assets] Settings asset '" + std::string(name) + "' is not valid JSON at byte " +
                           std::to_string(error.byte));
        return nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error("[Assets] Settings asset '" + std::string(name) +
                           "' is unreadable: " + error.what());
        return nullptr;
    }
    // Failures return before this line and are not remembered, so the next call reads the file
    // again.
    m_cache.emplace(std::string(name), Entry{type, object});
    return object;
}

// The cache is left alone: an object already loaded keeps its old values until it is unloaded and
// requested again.
bool SettingsAssetStore::WriteJson(std::string_view name, const nlohmann::json& json) {
    if (!IsPlainName(name)) {
        engine::Log::Error("[Assets] Invalid settings asset name '" + std::string(name) + "'");
        return false;
    }
    if (const auto failure = prefs::AtomicFile::Write(PathOf(name), json.dump(4))) {
        engine::Log::Error("[Assets] Settings asset '" + std::string(name) + "' not written: " + *failure);
        return false;
    }
    return true;
}

bool SettingsAssetStore::IsLoaded(std::string_view name) const {
    return m_cache.find(name) != m_cache.end();
}

// Drops only the store's own reference; holders of the shared pointer keep their object. Unknown
// names are ignored.
void SettingsAssetStore::Unload(std::string_view name) {
    if (const auto it = m_cache.find(name); it != m_cache.end()) {
        m_cache.erase(it);
    }
}

void SettingsAssetStore::UnloadAll() {
    m_cache.clear();
}

}  // namespace fd::assets
