#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace fd::engine {

// What draws a scene object, headless: nothing is drawn; the game switches it on and off (the
// component's enabled flag) and orders it by sorting layer and order.
class Renderer final : public CloneableComponent<Renderer> {
public:
    std::string SortingLayerName;
    int SortingOrder = 0;
};

}  // namespace fd::engine
