#pragma once

// Typed settings assets and the asset records of content files. Brings in the JSON library:
// include it from .cpp files only.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Log.h"

namespace fd::assets {

// The settings asset's data as a `T` (filled by T's from_json), made once per asset and type and
// shared after. Null, with a logged error naming the asset and the reason, when the data does not
// fit T; a later call tries again.
template <typename T>
std::shared_ptr<const T> SettingsAs(const SettingsAsset& asset) {
    if (std::shared_ptr<const void> made = asset.Typed(std::type_index(typeid(T)))) {
        return std::static_pointer_cast<const T>(made);
    }
    try {
        auto object = std::make_shared<T>(asset.Data().template get<T>());
        asset.SetTyped(std::type_index(typeid(T)), object);
        return object;
    } catch (const std::exception& error) {
        engine::Log::Error("[Assets] Settings asset " + asset.Name() + " cannot be read: " + error.what());
        return nullptr;
    }
}

// Reads one asset record (the format is described in data/content/README.md):
//   template: {"template": "<builder name>"}
//   sprite:   {"name": "...", "width": 64, "height": 64, "pivot": [32, 0]}   (pivot optional)
//             with an optional "outline": {"vertices": [[x, y], ...], "triangles": [0, 1, 2, ...],
//             "uv": [[u, v], ...]} (uv optional), in world units around the pivot
//   atlas:    {"sprites": [<sprite>, ...]}
//   texture:  {"name": "...", "width": 1024, "height": 512}   (name optional; sizes whole pixels)
//   mesh:     {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...]}
//   settings: {"class": "BuildingConfig", "data": {...}}
// `kind` says what the record is; manifests are read by the bundle system. Null with `error` set
// when the record does not fit its kind (a template whose builder is unknown among them).
AssetPtr ReadAssetRecord(AssetKind kind, std::string name, const nlohmann::json& record,
                         const TemplateRegistry& templates, std::string& error);

}  // namespace fd::assets
