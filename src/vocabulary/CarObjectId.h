#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fd {

// The key of a car's visual: building type id, level and art id, equal and hashed as MapObjectId;
// its text leaves the art id out. An aggregate in the order {Id, Level, ArtId}; Make takes the art
// id before the level.
struct CarObjectId {
    int Id = 0;
    int Level = 0;
    int ArtId = 0;

    static constexpr CarObjectId Make(int id, int artId, int level) { return CarObjectId{id, level, artId}; }

    friend bool operator==(const CarObjectId&, const CarObjectId&) = default;
    // Level exclusive-or (Id times 397), in 32-bit wrapping arithmetic; the art id does not enter.
    constexpr std::int32_t GetHashCode() const {
        const std::uint32_t mixed =
            static_cast<std::uint32_t>(Level) ^ (static_cast<std::uint32_t>(Id) * 397U);
        return static_cast<std::int32_t>(mixed);
    }
    std::string ToString() const { return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level); }
};

}  // namespace fd

template <>
struct std::hash<fd::CarObjectId> {
    std::size_t operator()(const fd::CarObjectId& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.GetHashCode()));
    }
};
