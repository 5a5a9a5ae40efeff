#pragma once

#include <string_view>

#include "platform/engine/Vector2.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// Pieces of the panels' code-built templates: a child of `parent` with a rectangle of that size at
// that anchored position; with an image that takes no rays; with an image and a button on it.
engine::GameObject& PanelRect(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                              engine::Vector2 size);
engine::GameObject& PanelImage(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                               engine::Vector2 size);
engine::GameObject& PanelButton(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                                engine::Vector2 size);

}  // namespace fd
