#pragma once

namespace fd {
namespace assets {
class TemplateRegistry;
}

// The name of the plain map object view template the shipped content names for every building
// art: a scene object with a sprite renderer and a MapObjectView on it.
inline constexpr const char* kPlainMapObjectViewTemplate = "PlainMapObjectView";

// Registers the map object view templates the shipped content names (a name already registered
// stays as it is).
void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
