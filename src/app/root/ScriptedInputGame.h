#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Vector2.h"

namespace fd::engine {
class Engine;
}
namespace fd::ui {
class EventSystem;
}

namespace fd {

// What an input script asks of the running game scene of `engine` (none: not ready, nothing to
// touch). Main thread only.

// Whether the game scene's context has reached the game being ready.
bool ScriptedGameReady(const engine::Engine& engine);

// Whether the running game scene shows a popup of that kind (PopupSettings::PopupKind).
bool ScriptedPopupShown(const engine::Engine& engine, std::string_view popupKind);

// What a point's id names: a map object (or map character), a seaport ship at its berth, a flying
// orb (`orb:first`, id 0: the interactable orb that entered first of those in view) or a gift bubble
// (`bubble:<id>`).
enum class ScriptedTarget { MapObject, Ship, Orb, Bubble };

// The screen point (pixels from the bottom left) where a touch reaches the view of the map object
// `mapId` (or, when no map object has that id, of the map character `mapId`) through the main camera: the
// view is placed in a city map or the global map and active, the point lies on the camera's screen, no UI
// takes it and the nearest collider a ray from it hits is the view's. The point where the middle of the
// view's footprint shows is tried first (where a finger presses a building: on its base, not on the
// picture that rises above it), then points around it. Empty while there is no such point.
// With ScriptedTarget::Ship, the same for the seaport ship `mapId` standing at its berth (its
// ShipView); with ScriptedTarget::Orb, for the interactable orb that entered first among those whose
// centre shows well inside the screen (a tenth of its shorter side from every edge; `mapId` unused),
// so that a flying orb is touched only once it is in view, never at the screen's edge.
std::optional<engine::Vector2> ScriptedMapObjectPoint(const engine::Engine& engine,
                                                      const ui::EventSystem& events, int mapId,
                                                      ScriptedTarget target = ScriptedTarget::MapObject);

// The screen point where the position of the map object `mapId`'s view (or of the ship or orb, as
// `target` says) shows through the main camera, whatever covers it; empty while the view is not
// placed and active.
std::optional<engine::Vector2> ScriptedMapObjectCentre(const engine::Engine& engine, int mapId,
                                                       ScriptedTarget target = ScriptedTarget::MapObject);

// The screen point where the middle of the map object `mapId`'s cells shows through the main
// camera, whatever covers it; empty while its view is not placed and active.
std::optional<engine::Vector2> ScriptedMapObjectFootprintMiddle(const engine::Engine& engine, int mapId);

}  // namespace fd
