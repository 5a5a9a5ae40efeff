#pragma once

#include "platform/engine/Color.h"

namespace fd {

class ColorExtensions final {
public:
    ColorExtensions() = delete;

    // `color` with its alpha replaced.
    static engine::Color SetAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

}  // namespace fd
