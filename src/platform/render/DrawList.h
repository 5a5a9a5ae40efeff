#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlaceholderLook.h"
#include "platform/ui/Rect.h"

namespace fd::engine {
class Engine;
class GameObject;
class Scene;
}  // namespace fd::engine

namespace fd::input {
class Camera;
}

namespace fd::ui {
class Graphic;
}

namespace fd::render {

enum class DrawKind {
    Sprite,    // a sprite renderer of the world
    Image,     // a UI image (with or without a sprite)
    RawImage,  // a UI raw image (with or without a texture)
    Label,     // a UI label
    Tiles,     // a tile layer of the ground: one quad per tile, coloured by `colors`
};

// One thing a screen shows, in screen pixels from the bottom-left corner.
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    // What it is drawn for; valid until the scene changes (the list is built anew for each frame).
    const engine::GameObject* object = nullptr;
    const ui::Graphic* graphic = nullptr;  // UI items only
    // The sprite's or texture's name; empty for a plain-colour image and for a label.
    std::string name;
    // What a placeholder says it is: a world item's look caption (a building's shown name and
    // level; empty for a road), else, without a look, the picture's name; a UI image or raw image without a
    // picture, its object's name. Empty for labels and tiles.
    std::string caption;
    // The fill a world item's look gives (its category colour); none: from `name`.
    std::optional<engine::Color> fill;
    ui::PlaceholderStyle style = ui::PlaceholderStyle::Plain;
    // One factor per point that the fill is multiplied by (the faces of a look), or one colour
    // per point (tiles); empty: the fill alone.
    std::vector<float> shades;
    std::vector<engine::Color> colors;
    // Drawn on a world-space canvas (over the map, under the screen's UI).
    bool worldSpace = false;
    // A picture of a resource (its name speaks of coins, gems, energy or experience) is drawn as a
    // round badge: its letter ('C', 'G', 'E', 'X'), in the badge's colour (ResourceBadgeColor);
    // 0 for every other item.
    char badge = 0;
    // The shape, filled: `points` joined by `triangles` (index triples). For a world item the
    // sprite's outline or rectangle through the camera; for a UI item its rectangle (fewer for a
    // filled image that shows part of it).
    std::vector<engine::Vector2> points;
    std::vector<std::uint16_t> triangles;
    // The box around `points` (for a UI item, its whole rectangle).
    ui::Rect bounds;
    // The colour as set, its alpha the alpha a screen shows (for UI items the graphic's visible
    // alpha, for sprites the renderer colour's alpha).
    engine::Color color;
    // The intersection of the masks above a UI item; empty when none clips it.
    std::optional<ui::Rect> clip;
    // Whether the event system could hit this item: a raycast target on a canvas with an enabled
    // raycaster and no canvas group above it that blocks rays.
    bool takesRays = false;
    // Labels: what they show.
    std::string text;
    float fontSize = 0.0f;
    ui::TextAlignment alignment = ui::TextAlignment::TopLeft;
};

struct DrawListOptions {
    // The screen, in pixels.
    int width = 1080;
    int height = 1920;
    // Sorting layers from the bottom up. The empty name and any layer not listed here draw as the
    // first layer of the list (or as the only one when the list is empty).
    std::vector<std::string> sortingLayers;
};

// What a screen shows of a scene, bottom first: world items, then UI items above them.
struct DrawList {
    int width = 1080;
    int height = 1920;
    std::vector<DrawItem> items;
    // items[firstUiItem] is the first UI item (items.size() when there is none): the world-space
    // canvases' items come first, from items[firstScreenItem] on the screen canvases' ones.
    std::size_t firstUiItem = 0;
    std::size_t firstScreenItem = 0;

    // The topmost UI item that takes rays and whose rectangle, inside its clip, contains the point;
    // nullptr when none does.
    const DrawItem* TopmostRayTarget(engine::Vector2 point) const;
};

// Lists what a screen would show of `scene` through `camera` (nullptr: the world draws nothing).
// World items: first the running tile layers with a tile on the screen (by order, then hierarchy;
// only their tiles on the screen), then the sprite renderers with a flat look, then each enabled sprite
// renderer with a sprite on an active object, its geometry projected through the camera, ordered by sorting
// layer, sorting order, then distance along the camera's view (farther first, so the nearer one is on top);
// ties keep the hierarchy order; one whose shape lies wholly outside the screen of `options` is left out. A
// sprite renderer's look replaces its shape, fill and caption. UI items: every graphic under an enabled
// canvas, ordered as the event system orders its hits (the canvas's effective sorting order, then hierarchy
// order; see Canvas.h): the world-space canvases' first, each rectangle carried from its plane
// through the canvas's camera (left out when wholly off the screen; a branch whose top-most rectangle lies
// more than a screen's width and height beyond the screen is not walked), then the screen canvases'. Disabled
// canvases and components, switched-off objects, graphics of alpha 0, sprite renderers of colour alpha 0 and
// graphics clipped out entirely by their masks contribute nothing. Reads the scene only: the
// running sprite renderers near the screen (kept in buckets of the camera's view plane as they
// start, stop, move and change shape), the running canvases (Canvas::Running) and the trees of the
// root canvases, never every object of the scene.
DrawList BuildDrawList(const engine::Scene& scene, const input::Camera* camera,
                       const DrawListOptions& options = {});
// The same for the active scene of `engine` through its main camera.
DrawList BuildDrawList(const engine::Engine& engine, const DrawListOptions& options = {});

// The resource badge of a picture's name ('C' coins, 'G' gems, 'E' energy, 'X' experience, by
// the words of the name, in any case), 0 when it names none; and the badge's own colour.
char ResourceBadgeOf(std::string_view name);
engine::Color ResourceBadgeColor(char badge);

// The colour a picture without pixels is drawn in: one opaque colour derived from its name, the
// same in every run.
engine::Color PlaceholderColor(std::string_view name);
// The colour an item's shape is filled with: for a named sprite or texture its placeholder colour
// multiplied by the item's colour, else the item's colour.
engine::Color FillColor(const DrawItem& item);

}  // namespace fd::render
