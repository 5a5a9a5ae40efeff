#pragma once

#include <vector>

#include "platform/addressables/AssetReference.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

// Effect or animation templates by a view's footprint in cells (its grid dimensions), in the order
// they were authored. A footprint matches an entry equal in both x and y (1 x 2 is not 2 x 1); the
// first matching entry wins, later duplicates are never reached.
class DimensionToVFXMap {
public:
    struct Data {
        engine::Vector2Int Dimension;
        addressables::AssetReference AssetReference;
    };

    // True and the entry's template when `dimension` has one; false and `value` untouched otherwise.
    bool TryGetValue(engine::Vector2Int dimension, addressables::AssetReference& value) const {
        const Data* entry = FindEntry(dimension);
        if (entry == nullptr) {
            return false;
        }
        value = entry->AssetReference;
        return true;
    }
    // The template of `dimension`, or null with a logged warning naming the footprint, for the users
    // that expect an entry for every footprint they meet (defined with the view settings, in
    // views/rendering).
    const addressables::AssetReference* Find(engine::Vector2Int dimension) const;

    std::vector<Data> _datas;

private:
    const Data* FindEntry(engine::Vector2Int dimension) const {
        for (const Data& data : _datas) {
            if (data.Dimension.x == dimension.x && data.Dimension.y == dimension.y) {
                return &data;
            }
        }
        return nullptr;
    }
};

}  // namespace fd
