#include "platform/render/DrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fnv1a.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/TileLayer.h"

namespace fd::render {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr std::uint16_t kQuadTriangles[] = {0, 1, 2, 2, 3, 0};

// What the walk reads of a component, decided once for each class of component: a cast that fails
// costs far more than a table look-up, and the walk would ask every component of the scene about
// more classes than the engine's per-component cast memory holds (so every one would fail anew).
enum class GraphicKind : std::uint8_t { None, Image, RawImage, Label, RichTextLabel, Other };

struct ComponentClass {
    bool spriteRenderer = false;
    bool canvas = false;
    bool mask = false;
    bool rectTransform = false;
    bool raycaster = false;
    GraphicKind graphic = GraphicKind::None;
};

const ComponentClass& ClassOf(const engine::Component& component) {
    // Keyed by the class's type information, which is one object for each class in this program.
    thread_local std::unordered_map<const std::type_info*, ComponentClass> classes;
    const std::type_info* type = &typeid(component);
    if (const auto found = classes.find(type); found != classes.end()) {
        return found->second;
    }
    ComponentClass made;
    made.spriteRenderer = dynamic_cast<const ui::SpriteRenderer*>(&component) != nullptr;
    made.canvas = dynamic_cast<const ui::Canvas*>(&component) != nullptr;
    made.mask = dynamic_cast<const ui::RectMask*>(&component) != nullptr;
    made.rectTransform = dynamic_cast<const ui::RectTransform*>(&component) != nullptr;
    made.raycaster = dynamic_cast<const ui::GraphicRaycaster*>(&component) != nullptr;
    if (dynamic_cast<const ui::Graphic*>(&component) != nullptr) {
        made.graphic = dynamic_cast<const ui::Image*>(&component) != nullptr      ? GraphicKind::Image
                       : dynamic_cast<const ui::RawImage*>(&component) != nullptr ? GraphicKind::RawImage
                       : dynamic_cast<const ui::RichTextLabel*>(&component) != nullptr
                           ? GraphicKind::RichTextLabel
                       : dynamic_cast<const ui::Label*>(&component) != nullptr ? GraphicKind::Label
                                                                               : GraphicKind::Other;
    }
    return classes.emplace(type, made).first->second;
}

// A transform's world mapping as columns: a point p of its space is at t + x p.x + y p.y + z p.z,
// as Transform::TransformPoint gives it, composed down the hierarchy once instead of up it for
// each point.
struct Affine {
    engine::Vector3 x{1.0f, 0.0f, 0.0f};
    engine::Vector3 y{0.0f, 1.0f, 0.0f};
    engine::Vector3 z{0.0f, 0.0f, 1.0f};
    engine::Vector3 t{};

    engine::Vector3 Linear(const engine::Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    engine::Vector3 Apply(const engine::Vector3& v) const { return t + Linear(v); }

    // This mapping after the local one of `transform` (a child of what this maps).
    Affine Then(const engine::Transform& transform) const {
        const engine::Quaternion& rotation = transform.LocalRotation();
        const engine::Vector3& scale = transform.LocalScale();
        return {Linear(rotation * engine::Vector3{scale.x, 0.0f, 0.0f}),
                Linear(rotation * engine::Vector3{0.0f, scale.y, 0.0f}),
                Linear(rotation * engine::Vector3{0.0f, 0.0f, scale.z}), Apply(transform.LocalPosition())};
    }
};

// The main camera's projection, read once for the walk (Camera::WorldToScreenPoint).
struct Projection {
    engine::Vector3 position;
    engine::Vector3 right;
    engine::Vector3 up;
    engine::Vector3 forward;
    float pixelsPerUnit = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;

    explicit Projection(const input::Camera& camera) {
        const engine::Transform& transform = camera.GetTransform();
        const engine::Quaternion rotation = transform.Rotation();
        position = transform.Position();
        right = rotation * engine::Vector3::Right();
        up = rotation * engine::Vector3::Up();
        forward = (rotation * engine::Vector3::Forward()).Normalized();
        halfWidth = static_cast<float>(camera.pixelWidth) / 2.0f;
        halfHeight = static_cast<float>(camera.pixelHeight) / 2.0f;
        pixelsPerUnit = camera.orthographicSize > 0.0f ? halfHeight / camera.orthographicSize : 0.0f;
    }

    Vector2 ToScreen(const engine::Vector3& world) const {
        const engine::Vector3 offset = world - position;
        return {engine::Vector3::Dot(offset, right) * pixelsPerUnit + halfWidth,
                engine::Vector3::Dot(offset, up) * pixelsPerUnit + halfHeight};
    }
    float Depth(const engine::Vector3& world) const {
        return engine::Vector3::Dot(world - position, forward);
    }
};

// What an item is sorted by. World items that tie are put in hierarchy order (HierarchyBefore);
// UI items never tie, since their draw indices differ.
struct SortKey {
    int first = 0;
    int second = 0;
    float third = 0.0f;
    std::uint32_t index = 0;
    const engine::Component* component = nullptr;  // world items: the renderer
};

bool KeyBefore(const SortKey& a, const SortKey& b) {
    if (a.first != b.first) {
        return a.first < b.first;
    }
    if (a.second != b.second) {
        return a.second < b.second;
    }
    if (a.third != b.third) {
        return a.third < b.third;
    }
    return a.index < b.index;
}

std::size_t DepthOf(const GameObject* object) {
    std::size_t depth = 0;
    for (; object->Parent() != nullptr; object = object->Parent()) {
        ++depth;
    }
    return depth;
}

// Where a root stands among the roots of its scene.
std::size_t RootIndex(const GameObject& root) {
    const engine::Scene* scene = root.GetScene();
    if (scene != nullptr) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (&scene->GetRoot(i) == &root) {
                return i;
            }
        }
    }
    return 0;
}

std::size_t ComponentIndex(const engine::Component& component) {
    const std::span<const std::unique_ptr<engine::Component>> components =
        engine::detail::ComponentsOf(component.GetGameObject());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &component) {
            return i;
        }
    }
    return components.size();
}

// Whether `a` comes before `b` in the scene's hierarchy order (roots in order, each depth first;
// components of one object in the order they were added).
bool HierarchyBefore(const engine::Component& a, const engine::Component& b) {
    const GameObject* first = &a.GetGameObject();
    const GameObject* second = &b.GetGameObject();
    if (first == second) {
        return ComponentIndex(a) < ComponentIndex(b);
    }
    std::size_t firstDepth = DepthOf(first);
    std::size_t secondDepth = DepthOf(second);
    // An ancestor comes before what lies below it.
    for (; firstDepth > secondDepth; --firstDepth) {
        first = first->Parent();
        if (first == second) {
            return false;
        }
    }
    for (; secondDepth > firstDepth; --secondDepth) {
        second = second->Parent();
        if (second == first) {
            return true;
        }
    }
    while (first->Parent() != second->Parent()) {
        first = first->Parent();
        second = second->Parent();
    }
    if (first->Parent() == nullptr) {
        return RootIndex(*first) < RootIndex(*second);
    }
    return first->GetSiblingIndex() < second->GetSiblingIndex();
}

bool WorldKeyBefore(const SortKey& a, const SortKey& b) {
    if (a.first != b.first || a.second != b.second || a.third != b.third) {
        return KeyBefore(a, b);
    }
    return HierarchyBefore(*a.component, *b.component);
}

// The canvas a graphic draws on, with whether the event system casts rays into it.
struct CanvasOf {
    const ui::Canvas* canvas = nullptr;
    bool raycasts = false;
    // Under a world-space root canvas: that canvas, and the plane of the branch (set at the
    // branch's top-most rectangle; none without a camera, which draws nothing of the branch).
    const ui::Canvas* world = nullptr;
    bool inBranch = false;
    std::optional<ui::RectPlane> plane;
};

struct DrawWalk {
    std::optional<Projection> projection;
    const std::vector<std::string>* layers = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<DrawItem> world;
    std::vector<SortKey> worldKeys;
    std::vector<DrawItem> flat;
    std::vector<SortKey> flatKeys;
    std::vector<DrawItem> tiles;
    std::vector<SortKey> tileKeys;
    std::vector<DrawItem> worldUi;
    std::vector<SortKey> worldUiKeys;
    std::vector<DrawItem> ui;
    std::vector<SortKey> uiKeys;
    std::vector<ui::Rect> masks;
    std::vector<Vector2> points;  // a sprite's shape on the screen, before it is known to show
    int drawIndex = 0;
};

int LayerRank(const std::vector<std::string>& layers, const std::string& name) {
    if (layers.empty()) {
        return 0;
    }
    const auto found = std::ranges::find(layers, name);
    return found == layers.end() ? 0 : static_cast<int>(found - layers.begin());
}

ui::Rect BoundsOf(std::span<const Vector2> points) {
    ui::Rect box{points.front(), points.front()};
    for (const Vector2& point : points) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
    }
    return box;
}

// A layout rectangle of a world-space branch as the screen shows it: the box around its corners.
ui::Rect ShownBounds(const ui::RectPlane& plane, const ui::Rect& rect) {
    const Vector2 corners[] = {plane.ToScreen(rect.min), plane.ToScreen({rect.min.x, rect.max.y}),
                               plane.ToScreen(rect.max), plane.ToScreen({rect.max.x, rect.min.y})};
    return BoundsOf(corners);
}

bool OffScreen(const ui::Rect& bounds, const DrawWalk& walk) {
    return bounds.max.x < 0.0f || bounds.min.x > walk.width || bounds.max.y < 0.0f ||
           bounds.min.y > walk.height;
}

// Whether `bounds` lies more than the screen's width (height) beyond its left or right (bottom or
// top) edge.
bool FarOffScreen(const ui::Rect& bounds, const DrawWalk& walk) {
    return bounds.max.x < -walk.width || bounds.min.x > 2.0f * walk.width || bounds.max.y < -walk.height ||
           bounds.min.y > 2.0f * walk.height;
}

// The faces of a look as one shape: each convex face a fan of triangles, each point with its
// face's shade.
void SetFaces(DrawItem& item, const std::vector<ui::PlaceholderFace>& faces) {
    item.triangles.clear();
    item.shades.clear();
    std::size_t first = 0;
    for (const ui::PlaceholderFace& face : faces) {
        const std::size_t count = face.points.size();
        for (std::size_t i = 1; i + 1 < count; ++i) {
            item.triangles.insert(item.triangles.end(),
                                  {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + i),
                                   static_cast<std::uint16_t>(first + i + 1)});
        }
        item.shades.insert(item.shades.end(), count, face.shade);
        first += count;
    }
}

// Each point of the shape a renderer with a sprite draws, in the sprite's own plane (before the
// flip): its look's faces, else the sprite's outline, else its rectangle.
template <typename Visit>
void ForShapePoints(const ui::SpriteRenderer& renderer, Visit visit) {
    const ui::Sprite& sprite = *renderer.GetSprite();
    const ui::PlaceholderLook* look = renderer.Look();
    if (look != nullptr && !look->faces.empty()) {
        for (const ui::PlaceholderFace& face : look->faces) {
            for (const Vector2& vertex : face.points) {
                visit(vertex);
            }
        }
    } else if (sprite.HasOutline()) {
        for (const Vector2& vertex : sprite.outlineVertices) {
            visit(vertex);
        }
    } else {
        const Vector2 low = sprite.RectMin();
        const Vector2 high = sprite.RectMax();
        visit(low);
        visit({low.x, high.y});
        visit(high);
        visit({high.x, low.y});
    }
}

void AddSprite(const ui::SpriteRenderer& renderer, const Affine& world, DrawWalk& walk) {
    const std::optional<ui::Sprite>& sprite = renderer.GetSprite();
    if (!sprite || renderer.GetColor().a <= 0.0f || !walk.projection) {
        return;
    }
    const Projection& projection = *walk.projection;
    const float flip = renderer.FlipX() ? -1.0f : 1.0f;
    const auto project = [&](Vector2 vertex) {
        return projection.ToScreen(world.Apply(engine::Vector3{flip * vertex.x, vertex.y, 0.0f}));
    };
    const ui::PlaceholderLook* look = renderer.Look();
    const bool faces = look != nullptr && !look->faces.empty();
    // Projected into the walk's buffer first: most of a city lies off the screen, and what lies
    // wholly outside it is not drawn, so it is not listed either (nor allocated for).
    std::vector<Vector2>& points = walk.points;
    points.clear();
    ForShapePoints(renderer, [&](Vector2 vertex) { points.push_back(project(vertex)); });
    if (points.empty()) {
        return;
    }
    const ui::Rect bounds = BoundsOf(points);
    if (OffScreen(bounds, walk)) {
        return;
    }
    DrawItem item;
    item.points = points;
    item.bounds = bounds;
    if (faces) {
        SetFaces(item, look->faces);
    } else if (sprite->HasOutline()) {
        item.triangles = sprite->outlineTriangles;
    } else {
        item.triangles.assign(std::begin(kQuadTriangles), std::end(kQuadTriangles));
    }
    item.kind = DrawKind::Sprite;
    item.object = &renderer.GetGameObject();
    item.name = sprite->name;
    item.caption = look != nullptr ? look->caption : sprite->name;
    if (look != nullptr) {
        item.fill = look->fill;
        item.style = look->style;
    }
    item.color = renderer.GetColor();
    const bool flat = look != nullptr && look->flat;
    std::vector<DrawItem>& items = flat ? walk.flat : walk.world;
    std::vector<SortKey>& keys = flat ? walk.flatKeys : walk.worldKeys;
    keys.push_back(SortKey{LayerRank(*walk.layers, renderer.SortingLayerName), renderer.SortingOrder,
                           -projection.Depth(world.t), static_cast<std::uint32_t>(items.size()), &renderer});
    items.push_back(std::move(item));
}

// A layer's tiles on the screen, as one item of quads (a layer wholly off the screen costs its
// box's four corners).
void AddTiles(const ui::TileLayer& layer, const Affine& world, DrawWalk& walk) {
    if (!walk.projection || layer.Tiles().empty()) {
        return;
    }
    const Projection& projection = *walk.projection;
    const auto project = [&](float x, float z) { return projection.ToScreen(world.Apply({x, 0.0f, z})); };
    const Vector2 low = layer.Min();
    const Vector2 high = layer.Max();
    std::vector<Vector2>& corners = walk.points;
    corners = {project(low.x, low.y), project(low.x, high.y), project(high.x, high.y),
               project(high.x, low.y)};
    if (OffScreen(BoundsOf(corners), walk)) {
        return;
    }
    DrawItem item;
    item.kind = DrawKind::Tiles;
    item.object = &layer.GetGameObject();
    item.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    for (const ui::TileLayer::Tile& tile : layer.Tiles()) {
        const Vector2 quad[] = {project(tile.min.x, tile.min.y), project(tile.min.x, tile.max.y),
                                project(tile.max.x, tile.max.y), project(tile.max.x, tile.min.y)};
        const ui::Rect box = BoundsOf(quad);
        if (OffScreen(box, walk) || item.points.size() + 4 > 0xffffu) {
            continue;
        }
        const auto first = static_cast<std::uint16_t>(item.points.size());
        item.points.insert(item.points.end(), std::begin(quad), std::end(quad));
        item.colors.insert(item.colors.end(), 4, tile.color);
        for (const std::uint16_t index : kQuadTriangles) {
            item.triangles.push_back(static_cast<std::uint16_t>(first + index));
        }
    }
    if (item.points.empty()) {
        return;
    }
    item.bounds = BoundsOf(item.points);
    walk.tileKeys.push_back(
        SortKey{layer.order, 0, 0.0f, static_cast<std::uint32_t>(walk.tiles.size()), &layer});
    walk.tiles.push_back(std::move(item));
}

void SetQuad(DrawItem& item, const ui::Rect& rect) {
    item.points = {{rect.min.x, rect.min.y},
                   {rect.min.x, rect.max.y},
                   {rect.max.x, rect.max.y},
                   {rect.max.x, rect.min.y}};
    item.triangles.assign(std::begin(kQuadTriangles), std::end(kQuadTriangles));
}

// Where a ray from `centre` (inside or on the edge of `rect`) along `angle` leaves the rectangle.
Vector2 RectExit(const ui::Rect& rect, Vector2 centre, float angle) {
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    float distance = std::max(rect.Width(), rect.Height()) * 2.0f;
    if (direction.x > 1e-6f || direction.x < -1e-6f) {
        const float edge = direction.x > 0.0f ? rect.max.x : rect.min.x;
        distance = std::min(distance, (edge - centre.x) / direction.x);
    }
    if (direction.y > 1e-6f || direction.y < -1e-6f) {
        const float edge = direction.y > 0.0f ? rect.max.y : rect.min.y;
        distance = std::min(distance, (edge - centre.y) / direction.y);
    }
    return centre + direction * std::max(distance, 0.0f);
}

// The part of `rect` a filled image shows: a strip for the straight fills, a fan for the radial
// ones (clockwise: from the top for a full turn, from the left for a half one about the bottom
// edge's middle, from the top for a quarter about the bottom-left corner).
void SetFilled(DrawItem& item, const ui::Rect& rect, ui::FillMethod method, float amount) {
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (method) {
        case ui::FillMethod::Horizontal:
            SetQuad(item, ui::Rect{rect.min, {rect.min.x + rect.Width() * amount, rect.max.y}});
            return;
        case ui::FillMethod::Vertical:
            SetQuad(item, ui::Rect{rect.min, {rect.max.x, rect.min.y + rect.Height() * amount}});
            return;
        case ui::FillMethod::Radial90:
        case ui::FillMethod::Radial180:
        case ui::FillMethod::Radial360: {
            Vector2 centre = rect.Center();
            float start = kPi / 2.0f;
            float sweep = 2.0f * kPi;
            if (method == ui::FillMethod::Radial180) {
                centre = {rect.Center().x, rect.min.y};
                start = kPi;
                sweep = kPi;
            } else if (method == ui::FillMethod::Radial90) {
                centre = rect.min;
                sweep = kPi / 2.0f;
            }
            constexpr int kSteps = 48;
            const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
            item.points = {centre};
            for (int i = 0; i <= steps; ++i) {
                const float angle =
                    start - sweep * amount * static_cast<float>(i) / static_cast<float>(steps);
                item.points.push_back(RectExit(rect, centre, angle));
            }
            item.triangles.clear();
            for (int i = 1; i <= steps; ++i) {
                item.triangles.insert(item.triangles.end(),
                                      {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
            }
            return;
        }
    }
}

std::optional<ui::Rect> ClipOf(const std::vector<ui::Rect>& masks) {
    if (masks.empty()) {
        return std::nullopt;
    }
    ui::Rect clip = masks.front();
    for (const ui::Rect& mask : masks) {
        clip.min = {std::max(clip.min.x, mask.min.x), std::max(clip.min.y, mask.min.y)};
        clip.max = {std::min(clip.max.x, mask.max.x), std::min(clip.max.y, mask.max.y)};
    }
    return clip;
}

bool Overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void AddGraphic(const ui::Graphic& graphic, GraphicKind kind, const ui::RectTransform* transform,
                const CanvasOf& canvas, int drawIndex, DrawWalk& walk) {
    if (transform == nullptr || kind == GraphicKind::Other) {
        return;  // a graphic kind the renderer does not know draws nothing
    }
    const float alpha = graphic.VisibleAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    const ui::RectPlane* plane = canvas.world != nullptr ? &*canvas.plane : nullptr;
    DrawItem item;
    const GameObject& object = graphic.GetGameObject();
    item.object = &object;
    item.graphic = &graphic;
    item.color = graphic.GetColor();
    item.color.a = alpha;
    const ui::Rect layout = transform->ScreenRect().Normalized();
    item.bounds = plane != nullptr ? ShownBounds(*plane, layout) : layout;
    if (plane != nullptr && OffScreen(item.bounds, walk)) {
        return;
    }
    item.clip = graphic.IsMaskable() ? ClipOf(walk.masks) : std::nullopt;
    if (item.clip && !Overlaps(item.bounds, *item.clip)) {
        return;
    }
    item.worldSpace = plane != nullptr;
    item.takesRays = graphic.RaycastTarget() && canvas.raycasts && ui::CanvasGroup::AllowsRaycasts(object);
    switch (kind) {
        case GraphicKind::Image: {
            const auto& image = static_cast<const ui::Image&>(graphic);
            item.kind = DrawKind::Image;
            if (image.GetSprite()) {
                item.name = image.GetSprite()->name;
            }
            if (image.Type() == ui::ImageType::Filled && image.FillAmount() <= 0.0f) {
                return;
            }
            if (image.Type() == ui::ImageType::Filled && image.FillAmount() < 1.0f) {
                SetFilled(item, layout, image.GetFillMethod(), image.FillAmount());
            } else {
                SetQuad(item, layout);
            }
            break;
        }
        case GraphicKind::RawImage: {
            const auto& raw = static_cast<const ui::RawImage&>(graphic);
            item.kind = DrawKind::RawImage;
            if (raw.GetTexture()) {
                item.name = raw.GetTexture()->name;
            }
            SetQuad(item, layout);
            break;
        }
        case GraphicKind::Label:
        case GraphicKind::RichTextLabel: {
            const auto& label = static_cast<const ui::Label&>(graphic);
            if (label.Text().empty()) {
                return;
            }
            item.kind = DrawKind::Label;
            item.text = label.Text();
            item.fontSize = 36.0f;
            if (kind == GraphicKind::RichTextLabel) {
                const auto& rich = static_cast<const ui::RichTextLabel&>(label);
                item.fontSize = rich.FontSize();
                item.alignment = rich.Alignment();
            }
            SetQuad(item, layout);
            break;
        }
        case GraphicKind::None:
        case GraphicKind::Other: return;
    }
    if (item.kind != DrawKind::Label) {
        item.caption = item.name.empty() ? object.Name() : item.name;
        item.badge = ResourceBadgeOf(item.name);
    }
    if (plane != nullptr) {
        // The text keeps its size relative to its rectangle: a layout unit is this many pixels.
        const Vector2 unit = plane->ToScreen({1.0f, 0.0f}) - plane->ToScreen({0.0f, 0.0f});
        item.fontSize *= std::sqrt(unit.x * unit.x + unit.y * unit.y);
        for (Vector2& point : item.points) {
            point = plane->ToScreen(point);
        }
    }
    std::vector<DrawItem>& items = plane != nullptr ? walk.worldUi : walk.ui;
    std::vector<SortKey>& keys = plane != nullptr ? walk.worldUiKeys : walk.uiKeys;
    keys.push_back(SortKey{canvas.canvas->EffectiveSortingOrder(), drawIndex, 0.0f,
                           static_cast<std::uint32_t>(items.size())});
    items.push_back(std::move(item));
}

// A canvas's tree in hierarchy order, depth first, as the event system walks it (EventSystem.cpp).
// Sprite renderers are not read here: the world items come from the running renderers.
void Walk(const GameObject& object, CanvasOf canvas, DrawWalk& walk) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const std::span<const std::unique_ptr<engine::Component>> components =
        engine::detail::ComponentsOf(object);
    const ui::Canvas* own = nullptr;
    const ui::RectMask* mask = nullptr;
    const ui::RectTransform* rect = nullptr;
    bool raycaster = false;
    bool graphics = false;
    for (const std::unique_ptr<engine::Component>& component : components) {
        const ComponentClass& type = ClassOf(*component);
        if (type.spriteRenderer) {
            continue;
        }
        if (type.canvas && own == nullptr) {
            own = static_cast<const ui::Canvas*>(component.get());
        } else if (type.mask && mask == nullptr) {
            mask = static_cast<const ui::RectMask*>(component.get());
        } else if (type.rectTransform && rect == nullptr) {
            rect = static_cast<const ui::RectTransform*>(component.get());
        } else if (type.raycaster && !raycaster) {
            raycaster = component->IsActiveAndEnabled();
        } else if (type.graphic != GraphicKind::None) {
            graphics = true;
        }
    }
    if (own != nullptr) {
        if (!own->IsEnabled()) {
            return;
        }
        if (canvas.canvas == nullptr && own->GetRenderMode() == ui::RenderMode::WorldSpace) {
            canvas.world = own;
        }
        canvas.canvas = own;
        canvas.raycasts = raycaster;
    }
    if (canvas.world != nullptr && rect != nullptr && !canvas.inBranch) {
        canvas.inBranch = true;
        canvas.plane = ui::PlaneOfBranch(object, *canvas.world);
        // What floats over a grown city (a bubble, a bar, a button for each of thousands of
        // buildings) is mostly far from the screen: a branch whose top-most rectangle lies more than
        // a screen's width and height beyond the screen's edges is not walked, since what it holds
        // stays near that rectangle.
        if (canvas.plane && FarOffScreen(ShownBounds(*canvas.plane, rect->ScreenRect().Normalized()), walk)) {
            return;
        }
    }
    if (canvas.world != nullptr && (!canvas.inBranch || !canvas.plane)) {
        // A world-space canvas's own rectangle is not on a plane, and a branch without a camera
        // shows nowhere: only what lies under a branch's top-most rectangle is drawn.
        if (!canvas.inBranch) {
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                Walk(object.GetChild(i), canvas, walk);
            }
        }
        return;
    }
    bool masked = false;
    if (mask != nullptr && mask->IsEnabled() && rect != nullptr) {
        const ui::Rect area = rect->ScreenRect().Normalized();
        walk.masks.push_back(canvas.world != nullptr ? ShownBounds(*canvas.plane, area) : area);
        masked = true;
    }
    if (graphics) {
        for (const std::unique_ptr<engine::Component>& component : components) {
            const ComponentClass& type = ClassOf(*component);
            if (type.graphic == GraphicKind::None) {
                continue;
            }
            const int drawIndex = walk.drawIndex++;
            const auto& graphic = static_cast<const ui::Graphic&>(*component);
            if (canvas.canvas != nullptr && graphic.IsActiveAndEnabled()) {
                AddGraphic(graphic, type.graphic, rect, canvas, drawIndex, walk);
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(object.GetChild(i), canvas, walk);
    }
    if (masked) {
        walk.masks.pop_back();
    }
}

// The world mapping of `object`, composed from its root down as the hierarchy walk did; the
// mapping of the last parent asked for is kept, since the renderers of one parent come in runs.
struct WorldMappings {
    const GameObject* parent = nullptr;
    Affine parentMapping;
    std::vector<const GameObject*> chain;

    Affine Of(const GameObject& object) {
        const GameObject* above = object.Parent();
        if (above == nullptr) {
            return Affine{}.Then(object.GetTransform());
        }
        if (above != parent) {
            chain.clear();
            for (const GameObject* at = above; at != nullptr; at = at->Parent()) {
                chain.push_back(at);
            }
            Affine mapping;
            for (std::size_t i = chain.size(); i > 0; --i) {
                mapping = mapping.Then(chain[i - 1]->GetTransform());
            }
            parent = above;
            parentMapping = mapping;
        }
        return parentMapping.Then(object.GetTransform());
    }
};

// The running sprite renderers of every engine, in square buckets of the camera's view plane (a
// point's place there: its dot products with the camera's right and up axes, which the camera's
// position and size only shift and scale), so that a draw list reads the renderers near the
// screen instead of every renderer of the city. Kept up to date as they come and go (it listens
// to the running list), move (a watch of each transform, which hears its parents move too) and
// change shape (a watch of each renderer's shape): a change only marks the renderer, and the next
// draw list puts the marked ones in their buckets again. A renderer is in every bucket its box
// meets; one that meets very many is kept aside and read by every list. Bucket sides are set from
// the screen's height in view units when the axes are first known, and again when the camera turns
// (which puts every renderer anew).
class SpriteBuckets final : public engine::RunningList<ui::SpriteRenderer>::Listener {
public:
    // Made on the first draw list, and kept for the program's life (renderers of engines that
    // outlive the statics still leave it).
    static SpriteBuckets& Instance() {
        static SpriteBuckets& buckets = []() -> SpriteBuckets& {
            auto& made = *new SpriteBuckets();
            for (ui::SpriteRenderer* renderer : ui::SpriteRenderer::Running()) {
                if (renderer != nullptr) {
                    made.Joined(*renderer);
                }
            }
            ui::SpriteRenderer::SetRunningListener(&made);
            return made;
        }();
        return buckets;
    }

    void Joined(ui::SpriteRenderer& renderer) override {
        const auto [at, added] = m_entries.try_emplace(&renderer);
        if (!added) {
            return;
        }
        at->second = std::make_unique<Entry>();
        Entry& entry = *at->second;
        entry.renderer = &renderer;
        entry.owner = this;
        entry.moves.Start(renderer.GetTransform().Changes(), &SpriteBuckets::Mark, &entry);
        entry.shapes.Start(renderer.ShapeChanges(), &SpriteBuckets::Mark, &entry);
        Mark(&entry);
    }

    void Leaving(ui::SpriteRenderer& renderer) override {
        const auto found = m_entries.find(&renderer);
        if (found == m_entries.end()) {
            return;
        }
        Entry& entry = *found->second;
        Unplace(entry);
        entry.moves.Stop();
        entry.shapes.Stop();
        entry.renderer = nullptr;
        if (entry.marked) {
            m_retired.push_back(std::move(found->second));  // still on the marked list
        }
        m_entries.erase(found);
    }

    // Calls `visit` once for each renderer that may show on a screen of `width` × `height`
    // through `projection`; false (nothing visited) when the camera maps nothing to a size.
    template <typename Visit>
    bool Near(const Projection& projection, float width, float height, Visit visit) {
        if (!(projection.pixelsPerUnit > 0.0f) || !std::isfinite(projection.pixelsPerUnit)) {
            return false;
        }
        if (!m_based || !(projection.right == m_right) || !(projection.up == m_up)) {
            Rebase(projection);
        }
        Refresh();
        const float unit = 1.0f / projection.pixelsPerUnit;
        const float u = engine::Vector3::Dot(projection.position, m_right);
        const float v = engine::Vector3::Dot(projection.position, m_up);
        // One pixel more on each side: the exact test is the walk's own.
        const float uLow = u + (-1.0f - projection.halfWidth) * unit;
        const float uHigh = u + (width + 1.0f - projection.halfWidth) * unit;
        const float vLow = v + (-1.0f - projection.halfHeight) * unit;
        const float vHigh = v + (height + 1.0f - projection.halfHeight) * unit;
        ++m_stamp;
        const auto once = [&](Entry* entry) {
            if (entry->seen != m_stamp) {
                entry->seen = m_stamp;
                visit(*entry->renderer);
            }
        };
        for (Entry* entry : m_large) {
            once(entry);
        }
        const CellRange range = RangeOf(uLow, uHigh, vLow, vHigh);
        if (range.Count() > m_cells.size()) {
            for (auto& [key, cell] : m_cells) {
                const auto [x, y] = CellOf(key);
                if (x >= range.x0 && x <= range.x1 && y >= range.y0 && y <= range.y1) {
                    for (Entry* entry : cell) {
                        once(entry);
                    }
                }
            }
            return true;
        }
        for (std::int64_t x = range.x0; x <= range.x1; ++x) {
            for (std::int64_t y = range.y0; y <= range.y1; ++y) {
                if (const auto found = m_cells.find(KeyOf(x, y)); found != m_cells.end()) {
                    for (Entry* entry : found->second) {
                        once(entry);
                    }
                }
            }
        }
        return true;
    }

private:
    // More buckets than this for one renderer, and it is kept aside instead.
    static constexpr std::int64_t kMostCells = 64;

    struct CellRange {
        std::int64_t x0 = 0;
        std::int64_t x1 = -1;
        std::int64_t y0 = 0;
        std::int64_t y1 = -1;
        std::size_t Count() const {
            return x1 < x0 || y1 < y0 ? 0 : static_cast<std::size_t>((x1 - x0 + 1) * (y1 - y0 + 1));
        }
    };

    struct Entry {
        ui::SpriteRenderer* renderer = nullptr;  // nullptr once it left
        SpriteBuckets* owner = nullptr;
        engine::ChangeWatch moves;
        engine::ChangeWatch shapes;
        bool marked = false;
        bool large = false;
        CellRange cells;  // the buckets it is in (none when it has no sprite or is kept aside)
        std::uint32_t seen = 0;
    };

    static void Mark(void* context) {
        auto* entry = static_cast<Entry*>(context);
        if (!entry->marked) {
            entry->marked = true;
            entry->owner->m_marked.push_back(entry);
        }
    }

    static std::uint64_t KeyOf(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    static std::pair<std::int64_t, std::int64_t> CellOf(std::uint64_t key) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
    }

    CellRange RangeOf(float uLow, float uHigh, float vLow, float vHigh) const {
        // Kept to the 32-bit keys' range (a box that far out is kept aside anyway).
        const auto cell = [this](float at) {
            return static_cast<std::int64_t>(std::clamp(std::floor(at / m_side), -2.0e9f, 2.0e9f));
        };
        return {cell(uLow), cell(uHigh), cell(vLow), cell(vHigh)};
    }

    void Rebase(const Projection& projection) {
        m_based = true;
        m_right = projection.right;
        m_up = projection.up;
        m_side = std::max(projection.halfHeight / projection.pixelsPerUnit / 2.0f, 1e-3f);
        for (auto& [renderer, entry] : m_entries) {
            Mark(entry.get());
        }
    }

    void Refresh() {
        WorldMappings mappings;
        for (Entry* entry : m_marked) {
            entry->marked = false;
            if (entry->renderer != nullptr) {
                Unplace(*entry);
                Place(*entry, mappings);
            }
        }
        m_marked.clear();
        m_retired.clear();
    }

    void Place(Entry& entry, WorldMappings& mappings) {
        const ui::SpriteRenderer& renderer = *entry.renderer;
        if (!renderer.GetSprite()) {
            return;  // draws nothing; a sprite given later marks it
        }
        const Affine world = mappings.Of(renderer.GetGameObject());
        const float flip = renderer.FlipX() ? -1.0f : 1.0f;
        bool any = false;
        float uLow = 0.0f;
        float uHigh = 0.0f;
        float vLow = 0.0f;
        float vHigh = 0.0f;
        ForShapePoints(renderer, [&](Vector2 vertex) {
            const engine::Vector3 point = world.Apply(engine::Vector3{flip * vertex.x, vertex.y, 0.0f});
            const float u = engine::Vector3::Dot(point, m_right);
            const float v = engine::Vector3::Dot(point, m_up);
            uLow = any ? std::min(uLow, u) : u;
            uHigh = any ? std::max(uHigh, u) : u;
            vLow = any ? std::min(vLow, v) : v;
            vHigh = any ? std::max(vHigh, v) : v;
            any = true;
        });
        if (!any) {
            return;
        }
        const CellRange range = RangeOf(uLow, uHigh, vLow, vHigh);
        if (!std::isfinite(uLow + uHigh + vLow + vHigh) || range.x1 - range.x0 >= kMostCells ||
            range.y1 - range.y0 >= kMostCells || static_cast<std::int64_t>(range.Count()) > kMostCells) {
            entry.large = true;
            m_large.push_back(&entry);
            return;
        }
        entry.cells = range;
        for (std::int64_t x = range.x0; x <= range.x1; ++x) {
            for (std::int64_t y = range.y0; y <= range.y1; ++y) {
                m_cells[KeyOf(x, y)].push_back(&entry);
            }
        }
    }

    void Unplace(Entry& entry) {
        const auto drop = [&entry](std::vector<Entry*>& list) {
            if (const auto found = std::ranges::find(list, &entry); found != list.end()) {
                *found = list.back();
                list.pop_back();
            }
        };
        if (entry.large) {
            drop(m_large);
            entry.large = false;
        }
        for (std::int64_t x = entry.cells.x0; x <= entry.cells.x1; ++x) {
            for (std::int64_t y = entry.cells.y0; y <= entry.cells.y1; ++y) {
                if (const auto found = m_cells.find(KeyOf(x, y)); found != m_cells.end()) {
                    drop(found->second);
                    if (found->second.empty()) {
                        m_cells.erase(found);
                    }
                }
            }
        }
        entry.cells = CellRange{};
    }

    std::unordered_map<const ui::SpriteRenderer*, std::unique_ptr<Entry>> m_entries;
    std::vector<Entry*> m_marked;
    std::vector<std::unique_ptr<Entry>> m_retired;  // left while marked: freed by the next refresh
    std::unordered_map<std::uint64_t, std::vector<Entry*>> m_cells;
    std::vector<Entry*> m_large;
    bool m_based = false;
    engine::Vector3 m_right;
    engine::Vector3 m_up;
    float m_side = 1.0f;
    std::uint32_t m_stamp = 0;
};

void AddWorld(const engine::Scene& scene, DrawWalk& walk) {
    WorldMappings mappings;
    const auto add = [&](const ui::SpriteRenderer& renderer) {
        if (renderer.IsActiveAndEnabled() && renderer.GetGameObject().GetScene() == &scene) {
            AddSprite(renderer, mappings.Of(renderer.GetGameObject()), walk);
        }
    };
    // Without a camera no sprite draws; through one, the renderers near the screen are read.
    if (walk.projection && !SpriteBuckets::Instance().Near(*walk.projection, walk.width, walk.height, add)) {
        for (const ui::SpriteRenderer* renderer : ui::SpriteRenderer::Running()) {
            if (renderer != nullptr) {
                add(*renderer);
            }
        }
    }
    for (const ui::TileLayer* layer : ui::TileLayer::Running()) {
        if (layer == nullptr || !layer->IsActiveAndEnabled() || layer->GetGameObject().GetScene() != &scene) {
            continue;
        }
        AddTiles(*layer, mappings.Of(layer->GetGameObject()), walk);
    }
}

// The root canvases of `scene` (running, with no canvas on an object above them: a disabled one
// there hides them), in hierarchy order, each tree walked with the masks above it.
void AddUi(const engine::Scene& scene, DrawWalk& walk) {
    std::vector<const ui::Canvas*> roots;
    for (const ui::Canvas* canvas : ui::Canvas::Running()) {
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        const GameObject& object = canvas->GetGameObject();
        if (object.GetScene() != &scene || object.GetComponent<ui::Canvas>() != canvas) {
            continue;
        }
        bool nested = false;
        for (const GameObject* above = object.Parent(); above != nullptr && !nested;
             above = above->Parent()) {
            nested = above->GetComponent<ui::Canvas>() != nullptr;
        }
        if (!nested) {
            roots.push_back(canvas);
        }
    }
    std::sort(roots.begin(), roots.end(),
              [](const ui::Canvas* a, const ui::Canvas* b) { return HierarchyBefore(*a, *b); });
    std::vector<const GameObject*> above;
    for (const ui::Canvas* canvas : roots) {
        const GameObject& object = canvas->GetGameObject();
        above.clear();
        for (const GameObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
            above.push_back(at);
        }
        const std::size_t masks = walk.masks.size();
        for (std::size_t i = above.size(); i > 0; --i) {
            const GameObject& at = *above[i - 1];
            const ui::RectMask* mask = at.GetComponent<ui::RectMask>();
            const ui::RectTransform* rect = at.GetComponent<ui::RectTransform>();
            if (mask != nullptr && mask->IsEnabled() && rect != nullptr &&
                canvas->GetRenderMode() != ui::RenderMode::WorldSpace) {
                walk.masks.push_back(rect->ScreenRect().Normalized());
            }
        }
        Walk(object, CanvasOf{}, walk);
        walk.masks.resize(masks);
    }
}

bool Inside(const ui::Rect& rect, Vector2 point) {
    return rect.Contains(point);
}

}  // namespace

DrawList BuildDrawList(const engine::Scene& scene, const input::Camera* camera,
                       const DrawListOptions& options) {
    DrawWalk walk;
    if (camera != nullptr) {
        walk.projection.emplace(*camera);
    }
    walk.layers = &options.sortingLayers;
    walk.width = static_cast<float>(options.width);
    walk.height = static_cast<float>(options.height);
    AddWorld(scene, walk);
    AddUi(scene, walk);
    // The keys are sorted (small records), then each item is moved once into place.
    std::sort(walk.tileKeys.begin(), walk.tileKeys.end(), WorldKeyBefore);
    std::sort(walk.flatKeys.begin(), walk.flatKeys.end(), WorldKeyBefore);
    std::sort(walk.worldKeys.begin(), walk.worldKeys.end(), WorldKeyBefore);
    std::sort(walk.worldUiKeys.begin(), walk.worldUiKeys.end(), KeyBefore);
    std::sort(walk.uiKeys.begin(), walk.uiKeys.end(), KeyBefore);
    DrawList list;
    list.width = options.width;
    list.height = options.height;
    list.items.reserve(walk.tiles.size() + walk.flat.size() + walk.world.size() + walk.worldUi.size() +
                       walk.ui.size());
    const auto append = [&list](std::vector<DrawItem>& items, const std::vector<SortKey>& keys) {
        for (const SortKey& key : keys) {
            list.items.push_back(std::move(items[key.index]));
        }
    };
    append(walk.tiles, walk.tileKeys);
    append(walk.flat, walk.flatKeys);
    append(walk.world, walk.worldKeys);
    list.firstUiItem = list.items.size();
    append(walk.worldUi, walk.worldUiKeys);
    list.firstScreenItem = list.items.size();
    append(walk.ui, walk.uiKeys);
    return list;
}

DrawList BuildDrawList(const engine::Engine& engine, const DrawListOptions& options) {
    // The engine keeps a list of its running cameras for the current engine: no scan of the scene.
    const input::Camera* main = nullptr;
    if (&engine == engine::Engine::Current()) {
        main = input::Camera::Main();
    } else {
        for (const input::Camera* camera : engine.FindObjectsOfType<input::Camera>()) {
            if (camera->IsActiveAndEnabled() &&
                camera->GetGameObject().CompareTag(input::Camera::kMainCameraTag)) {
                main = camera;
                break;
            }
        }
    }
    return BuildDrawList(engine.Scenes().ActiveScene(), main, options);
}

const DrawItem* DrawList::TopmostRayTarget(engine::Vector2 point) const {
    for (std::size_t i = items.size(); i > firstUiItem; --i) {
        const DrawItem& item = items[i - 1];
        if (item.takesRays && Inside(item.bounds, point) && (!item.clip || Inside(*item.clip, point))) {
            return &item;
        }
    }
    return nullptr;
}

char ResourceBadgeOf(std::string_view name) {
    // The name's words: runs of letters, split where a lower-case letter meets an upper-case one.
    std::vector<std::string> words;
    std::string word;
    char previous = 0;
    for (const char c : name) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        const bool split = !letter || (std::isupper(static_cast<unsigned char>(c)) != 0 &&
                                       std::islower(static_cast<unsigned char>(previous)) != 0);
        if (split && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (letter) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        previous = c;
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    for (const std::string& part : words) {
        if (part == "coin" || part == "coins" || part == "gold" || part == "soft") {
            return 'C';
        }
        if (part == "gem" || part == "gems" || part == "hard") {
            return 'G';
        }
        if (part == "energy") {
            return 'E';
        }
        if (part == "xp" || part == "exp" || part == "experience") {
            return 'X';
        }
    }
    return 0;
}

engine::Color ResourceBadgeColor(char badge) {
    switch (badge) {
        case 'C': return {0.96f, 0.78f, 0.2f, 1.0f};
        case 'G': return {0.25f, 0.78f, 0.55f, 1.0f};
        case 'E': return {0.98f, 0.55f, 0.15f, 1.0f};
        case 'X': return {0.55f, 0.45f, 0.92f, 1.0f};
        default: return {0.8f, 0.8f, 0.8f, 1.0f};
    }
}

engine::Color PlaceholderColor(std::string_view name) {
    // FNV-1a over the name's bytes, spread over hue, with saturation and value kept in a band
    // where neighbouring pictures stay distinguishable and text stays readable.
    const std::uint32_t hash = engine::Fnv1a32(name);
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float saturation = 0.45f + static_cast<float>((hash >> 9) % 30u) / 100.0f;
    const float value = 0.6f + static_cast<float>((hash >> 17) % 30u) / 100.0f;
    const float chroma = value * saturation;
    const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    const float low = value - chroma;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + low, g + low, b + low, 1.0f};
}

engine::Color FillColor(const DrawItem& item) {
    if (item.kind == DrawKind::Label || (item.name.empty() && !item.fill)) {
        return item.color;
    }
    engine::Color base = item.fill ? *item.fill : PlaceholderColor(item.name);
    if (item.style == ui::PlaceholderStyle::Locked) {
        // Greyed: the colour's lightness kept, most of its hue taken out, and darker.
        const float grey = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
        base = {(grey * 0.8f + base.r * 0.2f) * 0.6f, (grey * 0.8f + base.g * 0.2f) * 0.6f,
                (grey * 0.8f + base.b * 0.2f) * 0.6f, base.a};
    }
    return {base.r * item.color.r, base.g * item.color.g, base.b * item.color.b, item.color.a};
}

}  // namespace fd::render
