#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace fd::addressables {

// Where one asset of the content lives and what it is.
struct ResourceLocation {
    std::string primaryKey;  // the asset's address
    std::string internalId;  // its file: a path below the content folder or a URL below the content root
    assets::AssetKind kind = assets::AssetKind::Any;
    std::string guid;
    std::int64_t size = 0;  // bytes to download when the content is remote
    std::string hash;       // MD5 of the file (32 lower-case hex digits), or empty
    std::vector<std::string> labels;

    friend bool operator==(const ResourceLocation&, const ResourceLocation&) = default;
};

// The content catalogue: every asset of the content with its keys. Its file, "catalogue.json" at
// the top of the content folder (or of the remote content root), is JSON of this form:
//
//   {
//     "catalogue": "main",                 // id of the catalogue (for update checks)
//     "version": "3",                      // any text; a changed text means changed content
//     "assets": [
//       { "address": "Assets/Art/Prefabs/Map/Map.prefab",   // the asset's main key
//         "kind": "template",                                // template|sprite|atlas|mesh|settings|texture
//         "guid": "4d1a...",                                 // 32 hex digits, unique
//         "file": "templates/Map.json",                      // relative, inside the content folder
//         "size": 312,                                       // bytes, >= 0
//         "hash": "9e10...",                                 // optional: MD5 of the file, 32 hex digits
//         "labels": ["map"] }                                // optional
//     ]
//   }
//
// Keys of an asset: its address, its GUID and each of its labels. A key resolves to the locations
// of every asset that carries it, in catalogue order. Files must be relative paths without ".."
// parts, so that no entry reaches outside the content folder; the record inside each file is the
// asset record of assets/AssetJson.h.
class ContentCatalogue final {
public:
    ContentCatalogue() = default;

    // Reads catalogue text. None, with `error` saying why, when the text is not such JSON, an entry
    // misses a field, has a bad kind, GUID, size or file, or repeats an address or GUID.
    static std::optional<ContentCatalogue> Parse(std::string_view text, std::string& error);

    const std::string& Id() const { return m_id; }
    const std::string& Version() const { return m_version; }
    const std::vector<ResourceLocation>& Locations() const { return m_locations; }

    // Every key (addresses, GUIDs, labels), each once, in the order first met.
    std::vector<std::string> Keys() const;
    // The locations that carry `key`; empty for an unknown key.
    std::vector<ResourceLocation> Resolve(std::string_view key) const;

private:
    // Fills m_byKey from m_locations.
    void IndexKeys();

    std::string m_id;
    std::string m_version;
    std::vector<ResourceLocation> m_locations;
    // Each key with the places in m_locations of the assets that carry it, in catalogue order,
    // each once: a key is found without walking the catalogue.
    std::map<std::string, std::vector<std::size_t>, std::less<>> m_byKey;
};

}  // namespace fd::addressables
