#include "views/rendering/DimensionToVFXMap.h"

#include <string>

#include "core/logging/Logging.h"

namespace fd {

const DimensionToVFXMap::Data* DimensionToVFXMap::FindEntry(engine::Vector2Int dimension) const {
    for (const Data& data : _datas) {
        if (data.Dimension.x == dimension.x && data.Dimension.y == dimension.y) {
            return &data;
        }
    }
    return nullptr;
}

bool DimensionToVFXMap::TryGetValue(engine::Vector2Int dimension, addressables::AssetReference& value) const {
    const Data* entry = FindEntry(dimension);
    if (entry == nullptr) {
        return false;
    }
    value = entry->AssetReference;
    return true;
}

const addressables::AssetReference* DimensionToVFXMap::Find(engine::Vector2Int dimension) const {
    if (const Data* entry = FindEntry(dimension)) {
        return &entry->AssetReference;
    }
    FD_LOG_WARNING(LoggingChannel::Debug, "[DimensionToVFXMap] No template for the footprint " +
                                              std::to_string(dimension.x) + " x " +
                                              std::to_string(dimension.y) + ".");
    return nullptr;
}

}  // namespace fd
