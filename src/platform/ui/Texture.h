#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fd::ui {

// A named whole picture, as a RawImage shows it, or the page a sprite is cut from. A plain value:
// the name and the size in pixels; a texture kept readable also holds its alpha, one byte a pixel
// (0 clear to 255 opaque), row by row from the bottom row up.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    bool readable = false;
    std::vector<std::uint8_t> alpha{};

    // Whether the alpha can be read: kept readable and holding a byte for every pixel.
    bool HasReadableAlpha() const {
        return readable && width > 0 && height > 0 &&
               alpha.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }

    friend bool operator==(const Texture&, const Texture&) = default;
};

}  // namespace fd::ui
