#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fd {

// A dictionary kept as two parallel lists, keys in order of adding, whose reads add missing keys
// (with the default value). Keys compare by the default equality of TKey; a key may be stored more
// than once by Add, and look-ups use its first occurrence. Base of concrete dictionaries only.
template <typename TKey, typename TValue>
class ObjectDictionaryBase {
public:
    virtual ~ObjectDictionaryBase() = 0;

    std::vector<TKey>& Keys() { return _keys; }
    const std::vector<TKey>& Keys() const { return _keys; }
    std::vector<TValue>& Values() { return _values; }
    const std::vector<TValue>& Values() const { return _values; }

    // The value of the first occurrence of `key`, which is added with the default value when
    // missing; writing through the reference replaces that value.
    TValue& operator[](const TKey& key) { return _values[GetIndex(key)]; }

    bool ContainsKey(const TKey& key) const {
        return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
    }
    std::size_t Count() const { return _values.size(); }
    // Appends without looking for an equal key.
    void Add(const TKey& key, const TValue& objectType) {
        _keys.push_back(key);
        _values.push_back(objectType);
    }
    // Removes the first occurrence of `key` together with its value, when that value is
    // `objectType`; otherwise nothing changes and false is returned, so the lists stay aligned.
    bool Remove(const TKey& key, const TValue& objectType) {
        const auto it = std::find(_keys.begin(), _keys.end(), key);
        if (it == _keys.end()) {
            return false;
        }
        const auto index = it - _keys.begin();
        if (!(_values[static_cast<std::size_t>(index)] == objectType)) {
            return false;
        }
        _keys.erase(it);
        _values.erase(_values.begin() + index);
        return true;
    }

protected:
    ObjectDictionaryBase() = default;
    ObjectDictionaryBase(const ObjectDictionaryBase&) = default;
    ObjectDictionaryBase& operator=(const ObjectDictionaryBase&) = default;

    // Stored fields, element i of `_values` belonging to element i of `_keys`.
    std::vector<TKey> _keys;
    std::vector<TValue> _values;

private:
    std::size_t GetIndex(const TKey& key) {
        const auto it = std::find(_keys.begin(), _keys.end(), key);
        if (it != _keys.end()) {
            return static_cast<std::size_t>(it - _keys.begin());
        }
        Add(key, TValue{});
        return _keys.size() - 1;
    }
};

template <typename TKey, typename TValue>
ObjectDictionaryBase<TKey, TValue>::~ObjectDictionaryBase() = default;

}  // namespace fd
