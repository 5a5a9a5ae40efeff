#pragma once

namespace fd {
namespace assets {
class TemplateRegistry;
}

// The name of the plain map object view template the shipped content names for every building
// art: a scene object with a sprite renderer and a MapObjectView on it.
inline constexpr const char* kPlainMapObjectViewTemplate = "PlainMapObjectView";
// The templates of the dwelling, decoration and castle view kinds, made like the plain one with
// the kind's view in place of the plain view (the decoration's sprites are the content's to set).
inline constexpr const char* kDwellingMapObjectViewTemplate = "DwellingMapObjectView";
inline constexpr const char* kDecorationMapObjectViewTemplate = "DecorationMapObjectView";
inline constexpr const char* kCastleMapObjectViewTemplate = "CastleMapObjectView";
// The template of the view of non-playable scenery, made the same way; the view makes its model.
inline constexpr const char* kNonPlayableViewTemplate = "NonPlayableView";
inline constexpr const char* kRockBuildingViewTemplate = "RockBuildingView";

// Registers the map object view templates content may name (a name already registered stays as
// it is).
void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
