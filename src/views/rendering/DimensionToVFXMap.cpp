/*
 * Looks up the asset reference for a footprint, or logs a warning and returns null.
 */
#include "contracts/views/rendering/DimensionToVFXMap.h"

#include <string>

#include "core/logging/Logging.h"

namespace fd {

const addressables::AssetReference* DimensionToVFXMap::Find(engine::Vector2Int dimension) const {
    if (const Data* entry = FindEntry(dimension)) {
        // Points into the entry that FindEntry returned rather than to a copy, so it lasts as long
        // as that entry.
        return &entry->AssetReference;
    }
    FD_LOG_WARNING(LoggingChannel::Debug, "[DimensionToVFXMap] No template for the footprint " +
                                              std::to_string(dimension.x) + " x " +
                                              std::to_string(dimension.y) + ".");
    return nullptr;
}

}  // namespace fd
