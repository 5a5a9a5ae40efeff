/*
 * Supplies the maker that builds a T from JSON, passes it to the erased lookup and restores the
 * type of the result.
 */
#pragma once

// Typed access to ScriptableObjectsManager. Only .cpp files include this header.

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "data/resources/ScriptableObjectsManager.h"
#include "platform/serialization/ISerializationCallbackReceiver.h"

namespace fd {

template <typename T>
std::shared_ptr<T> ScriptableObjectsManager::Get(std::string_view name) {
    std::shared_ptr<void> object = GetErased(name, typeid(T), [](const nlohmann::json& json) {
        auto asset = std::make_shared<T>();
        // The unqualified call lets argument-dependent lookup find the from_json declared beside
        // T.
        from_json(json, *asset);
        // The callback runs once the fields are filled, and not again when a kept object is
        // returned.
        if constexpr (std::is_base_of_v<serialization::ISerializationCallbackReceiver, T>) {
            static_cast<serialization::ISerializationCallbackReceiver&>(*asset).OnAfterDeserialize();
        }
        return std::static_pointer_cast<void>(asset);
    });
    // For a kept object GetErased has already compared the types; null stays null.
    return std::static_pointer_cast<T>(object);
}

}  // namespace fd
