#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fd {

// A map object's key: building type id, level and art id; equal when all three are. An aggregate
// in the order {Id, Level, ArtId}; Make takes the art id before the level, as the server's records
// name them.
struct MapObjectId {
    int Id = 0;
    int Level = 0;
    int ArtId = 0;

    static constexpr MapObjectId Make(int id, int artId, int level) { return MapObjectId{id, level, artId}; }

    friend bool operator==(const MapObjectId&, const MapObjectId&) = default;
    // Level exclusive-or (Id times 397), in 32-bit wrapping arithmetic; the art id does not enter.
    constexpr std::int32_t GetHashCode() const {
        const std::uint32_t mixed =
            static_cast<std::uint32_t>(Level) ^ (static_cast<std::uint32_t>(Id) * 397U);
        return static_cast<std::int32_t>(mixed);
    }
    std::string ToString() const {
        return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) +
               ", ArtId: " + std::to_string(ArtId);
    }
};

}  // namespace fd

template <>
struct std::hash<fd::MapObjectId> {
    std::size_t operator()(const fd::MapObjectId& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.GetHashCode()));
    }
};
