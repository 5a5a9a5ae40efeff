#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd::render {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr std::uint16_t kQuadTriangles[] = {0, 1, 2, 2, 3, 0};

// A world item before sorting: its keys and where it came in the hierarchy.
struct WorldEntry {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    DrawItem item;
};

// A UI item before sorting, with the keys the event system sorts its hits by.
struct UiEntry {
    int sortingOrder = 0;
    int drawIndex = 0;
    DrawItem item;
};

// What an entry is sorted by, ties broken by where it came in the walk (so the sort is stable).
struct SortKey {
    int first = 0;
    int second = 0;
    float third = 0.0f;
    std::size_t index = 0;

    friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

struct DrawWalk {
    const input::Camera* camera = nullptr;
    const std::vector<std::string>* layers = nullptr;
    std::vector<WorldEntry> world;
    std::vector<UiEntry> ui;
    std::vector<ui::Rect> masks;
    int drawIndex = 0;
};

int LayerRank(const std::vector<std::string>& layers, const std::string& name) {
    const auto found = std::ranges::find(layers, name);
    return found == layers.end() ? 0 : static_cast<int>(found - layers.begin());
}

ui::Rect BoundsOf(const std::vector<Vector2>& points) {
    ui::Rect box{points.front(), points.front()};
    for (const Vector2& point : points) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
    }
    return box;
}

void AddSprite(const ui::SpriteRenderer& renderer, DrawWalk& walk) {
    const std::optional<ui::Sprite>& sprite = renderer.GetSprite();
    if (!sprite || renderer.GetColor().a <= 0.0f || walk.camera == nullptr) {
        return;
    }
    const engine::Transform& transform = renderer.GetTransform();
    WorldEntry entry;
    entry.layer = LayerRank(*walk.layers, renderer.SortingLayerName);
    entry.order = renderer.SortingOrder;
    entry.depth = walk.camera->WorldToScreenPoint(transform.Position()).z;
    DrawItem& item = entry.item;
    item.kind = DrawKind::Sprite;
    item.object = &renderer.GetGameObject();
    item.name = sprite->name;
    item.color = renderer.GetColor();
    for (const Vector2& vertex : sprite->Vertices()) {
        const engine::Vector3 local{renderer.FlipX() ? -vertex.x : vertex.x, vertex.y, 0.0f};
        const engine::Vector3 screen = walk.camera->WorldToScreenPoint(transform.TransformPoint(local));
        item.points.emplace_back(screen.x, screen.y);
    }
    item.triangles = sprite->Triangles();
    item.bounds = BoundsOf(item.points);
    walk.world.push_back(std::move(entry));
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

void AddGraphic(const ui::Graphic& graphic, const ui::Canvas& canvas, int drawIndex, DrawWalk& walk) {
    const GameObject& object = graphic.GetGameObject();
    const ui::RectTransform* transform = object.GetComponent<ui::RectTransform>();
    if (transform == nullptr) {
        return;
    }
    const float alpha = graphic.VisibleAlpha();
    if (alpha <= 0.0f) {
        return;
    }
    UiEntry entry{canvas.EffectiveSortingOrder(), drawIndex, {}};
    DrawItem& item = entry.item;
    item.object = &object;
    item.graphic = &graphic;
    item.color = graphic.GetColor();
    item.color.a = alpha;
    item.bounds = transform->ScreenRect().Normalized();
    item.clip = graphic.IsMaskable() ? ClipOf(walk.masks) : std::nullopt;
    if (item.clip && !Overlaps(item.bounds, *item.clip)) {
        return;
    }
    const ui::GraphicRaycaster* raycaster = canvas.GetGameObject().GetComponent<ui::GraphicRaycaster>();
    item.takesRays = graphic.RaycastTarget() && raycaster != nullptr && raycaster->IsActiveAndEnabled() &&
                     ui::CanvasGroup::AllowsRaycasts(object);
    SetQuad(item, item.bounds);
    if (const auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
        item.kind = DrawKind::Image;
        if (image->GetSprite()) {
            item.name = image->GetSprite()->name;
        }
        if (image->Type() == ui::ImageType::Filled) {
            if (image->FillAmount() <= 0.0f) {
                return;
            }
            if (image->FillAmount() < 1.0f) {
                SetFilled(item, item.bounds, image->GetFillMethod(), image->FillAmount());
            }
        }
    } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(&graphic)) {
        item.kind = DrawKind::RawImage;
        if (raw->GetTexture()) {
            item.name = raw->GetTexture()->name;
        }
    } else if (const auto* label = dynamic_cast<const ui::Label*>(&graphic)) {
        if (label->Text().empty()) {
            return;
        }
        item.kind = DrawKind::Label;
        item.text = label->Text();
        item.fontSize = 36.0f;
        if (const auto* rich = dynamic_cast<const ui::RichTextLabel*>(label)) {
            item.fontSize = rich->FontSize();
            item.alignment = rich->Alignment();
        }
    } else {
        return;  // a graphic kind the renderer does not know draws nothing
    }
    walk.ui.push_back(std::move(entry));
}

// The scene's hierarchy order, depth first, as the event system walks it (EventSystem.cpp).
void Walk(const GameObject& object, const ui::Canvas* canvas, DrawWalk& walk) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const ui::SpriteRenderer* renderer : object.GetComponents<ui::SpriteRenderer>()) {
        if (renderer->IsActiveAndEnabled()) {
            AddSprite(*renderer, walk);
        }
    }
    if (const ui::Canvas* own = object.GetComponent<ui::Canvas>()) {
        if (!own->IsEnabled()) {
            return;
        }
        canvas = own;
    }
    bool masked = false;
    if (const ui::RectMask* mask = object.GetComponent<ui::RectMask>();
        mask != nullptr && mask->IsEnabled()) {
        if (const ui::RectTransform* rect = object.GetComponent<ui::RectTransform>()) {
            walk.masks.push_back(rect->ScreenRect().Normalized());
            masked = true;
        }
    }
    for (const ui::Graphic* graphic : object.GetComponents<ui::Graphic>()) {
        const int drawIndex = walk.drawIndex++;
        if (canvas != nullptr && graphic->IsActiveAndEnabled()) {
            AddGraphic(*graphic, *canvas, drawIndex, walk);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Walk(object.GetChild(i), canvas, walk);
    }
    if (masked) {
        walk.masks.pop_back();
    }
}

bool Inside(const ui::Rect& rect, Vector2 point) {
    return rect.Contains(point);
}

}  // namespace

DrawList BuildDrawList(const engine::Scene& scene, const input::Camera* camera,
                       const DrawListOptions& options) {
    DrawWalk walk;
    walk.camera = camera;
    walk.layers = &options.sortingLayers;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Walk(scene.GetRoot(i), nullptr, walk);
    }
    // The entries are sorted by key and index (small records), then moved once into place.
    std::vector<SortKey> world;
    world.reserve(walk.world.size());
    for (std::size_t i = 0; i < walk.world.size(); ++i) {
        const WorldEntry& entry = walk.world[i];
        world.push_back(SortKey{entry.layer, entry.order, -entry.depth, i});
    }
    std::ranges::sort(world);
    std::vector<SortKey> ui;
    ui.reserve(walk.ui.size());
    for (std::size_t i = 0; i < walk.ui.size(); ++i) {
        ui.push_back(SortKey{walk.ui[i].sortingOrder, walk.ui[i].drawIndex, 0.0f, i});
    }
    std::ranges::sort(ui);
    DrawList list;
    list.width = options.width;
    list.height = options.height;
    list.items.reserve(walk.world.size() + walk.ui.size());
    for (const SortKey& key : world) {
        list.items.push_back(std::move(walk.world[key.index].item));
    }
    list.firstUiItem = list.items.size();
    for (const SortKey& key : ui) {
        list.items.push_back(std::move(walk.ui[key.index].item));
    }
    return list;
}

DrawList BuildDrawList(const engine::Engine& engine, const DrawListOptions& options) {
    const input::Camera* main = nullptr;
    for (const input::Camera* camera : engine.FindObjectsOfType<input::Camera>()) {
        if (camera->IsActiveAndEnabled() &&
            camera->GetGameObject().CompareTag(input::Camera::kMainCameraTag)) {
            main = camera;
            break;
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

engine::Color PlaceholderColor(std::string_view name) {
    // FNV-1a over the name's bytes, spread over hue, with saturation and value kept in a band
    // where neighbouring pictures stay distinguishable and text stays readable.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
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
    if (item.name.empty() || item.kind == DrawKind::Label) {
        return item.color;
    }
    const engine::Color base = PlaceholderColor(item.name);
    return {base.r * item.color.r, base.g * item.color.g, base.b * item.color.b, item.color.a};
}

}  // namespace fd::render
