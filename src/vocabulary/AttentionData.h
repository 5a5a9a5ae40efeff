#pragma once

#include <any>
#include <map>
#include <string>
#include <utility>

#include "vocabulary/AttentionsTypes.h"

namespace fd {

// What an attention policy found for one map object: the kinds and a bag of extra values. Two
// records are equal when their kinds are; the bag takes no part.
class AttentionData {
public:
    AttentionData() = default;
    explicit AttentionData(AttentionsTypes type) : AttentionType(type) {}

    AttentionsTypes AttentionType = AttentionsTypes::None;

    // Stores `value` under `key`; a key is stored once (a second value under it is ignored).
    void SetData(const std::string& key, std::any value) { bag_.emplace(key, std::move(value)); }

    // The value under `key` as T; a value-initialised T when the key is absent or holds another
    // type.
    template <typename T>
    T GetData(const std::string& key) const {
        const auto found = bag_.find(key);
        if (found == bag_.end()) {
            return T{};
        }
        const T* value = std::any_cast<T>(&found->second);
        return value != nullptr ? *value : T{};
    }

    bool HasData(const std::string& key) const { return bag_.count(key) != 0U; }
    // Whether the bag is empty.
    bool HasNoData() const { return bag_.empty(); }

    friend bool operator==(const AttentionData& a, const AttentionData& b) {
        return a.AttentionType == b.AttentionType;
    }
    friend bool operator!=(const AttentionData& a, const AttentionData& b) { return !(a == b); }

private:
    std::map<std::string, std::any> bag_;
};

}  // namespace fd
