#pragma once

#include <string>

namespace fd {

// A map object's key: building type id, level and art id; equal when all three are.
struct MapObjectId {
    int Id = 0;
    int Level = 0;
    int ArtId = 0;

    friend bool operator==(const MapObjectId&, const MapObjectId&) = default;
    std::string ToString() const {
        return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) +
               ", ArtId: " + std::to_string(ArtId);
    }
};

}  // namespace fd
