#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/serialization/ISerializationCallbackReceiver.h"

namespace fd {

// A hash dictionary that settings store as two parallel lists, `_keyData` and `_valueData`. The
// settings' maps are named subclasses that fix the key and value types.
//
// It keeps two copies of its content: the lists, as last written or read, and the dictionary, which
// callers use. OnBeforeSerialize rewrites the lists from the dictionary (in its enumeration order);
// OnAfterDeserialize rebuilds the dictionary from the lists: a key stored twice keeps its later
// value, and elements of the longer list beyond the shorter are ignored, both silently. Between the
// two steps neither copy follows the other. JSON form in VantorSerializedDictionaryJson.h.
template <typename TKey, typename TValue>
class VantorSerializedDictionary : public std::unordered_map<TKey, TValue>,
                                   public serialization::ISerializationCallbackReceiver {
public:
    using Map = std::unordered_map<TKey, TValue>;

    // Stored fields.
    std::vector<TKey> _keyData;
    std::vector<TValue> _valueData;

    VantorSerializedDictionary() = default;
    VantorSerializedDictionary(const VantorSerializedDictionary&) = default;
    VantorSerializedDictionary& operator=(const VantorSerializedDictionary&) = default;
    ~VantorSerializedDictionary() override = default;

    void OnBeforeSerialize() override {
        _keyData.clear();
        _valueData.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            _keyData.push_back(key);
            _valueData.push_back(value);
        }
    }

    void OnAfterDeserialize() override {
        Map::clear();
        const std::size_t count = std::min(_keyData.size(), _valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            Map::insert_or_assign(_keyData[i], _valueData[i]);
        }
    }
};

// True for VantorSerializedDictionary and the named subclasses of it.
template <typename D>
concept SerializedDictionary = requires {
    typename D::key_type;
    typename D::mapped_type;
}
&&std::derived_from<D, VantorSerializedDictionary<typename D::key_type, typename D::mapped_type>>;

}  // namespace fd
