#pragma once

#include <string>

namespace fd::ui {

// A named whole picture, as a RawImage shows it. A plain value: no pixels are held, only the
// name and the size in pixels.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;

    friend bool operator==(const Texture&, const Texture&) = default;
};

}  // namespace fd::ui
