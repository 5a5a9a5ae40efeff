#pragma once

// Typed access to the settings-asset store. Only .cpp files include this header.

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/assets/SettingsAssetStore.h"
#include "platform/serialization/ISerializationCallbackReceiver.h"

namespace fd::assets {

// The asset `name` as a T (cached). T is default-constructible and has from_json; its stored
// fields start at the defaults of a new asset, and fields the file leaves out keep them.
template <typename T>
std::shared_ptr<T> Get(SettingsAssetStore& store, std::string_view name) {
    std::shared_ptr<void> object = store.GetErased(name, typeid(T), [](const nlohmann::json& json) {
        auto asset = std::make_shared<T>();
        from_json(json, *asset);
        if constexpr (std::is_base_of_v<serialization::ISerializationCallbackReceiver, T>) {
            static_cast<serialization::ISerializationCallbackReceiver&>(*asset).OnAfterDeserialize();
        }
        return std::static_pointer_cast<void>(asset);
    });
    return std::static_pointer_cast<T>(object);
}

// Writes `asset` as `name`, after its before-write hook.
template <typename T>
bool Save(SettingsAssetStore& store, std::string_view name, T& asset) {
    if constexpr (std::is_base_of_v<serialization::ISerializationCallbackReceiver, T>) {
        static_cast<serialization::ISerializationCallbackReceiver&>(asset).OnBeforeSerialize();
    }
    nlohmann::json json;
    to_json(json, static_cast<const T&>(asset));
    return store.WriteJson(name, json);
}

}  // namespace fd::assets
