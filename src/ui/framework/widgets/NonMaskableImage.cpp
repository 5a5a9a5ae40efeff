/*
 * Builds the quads that draw a sprite in a rectangle (simple, sliced, tiled or filled) and tells
 * whether a screen point falls on a pixel opaque enough to count as a hit. Setters store a value
 * and mark what has to be redone; Rebuild then picks a builder by type, fills the shared
 * m_vertices and clears the dirty flags. A sprite without a texture puts the image in the atlas
 * manager's queue until OnAtlasRegistered binds it. Drawing and hit testing both take their
 * borders from AdjustedBorders, so a change there moves the two together.
 */
#include "ui/framework/widgets/NonMaskableImage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

// False when either sprite is missing, so going from no sprite to one, or back, counts as a change
// of size.
bool SameSize(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    return a && b && a->width == b->width && a->height == b->height;
}

// Sprites not yet bound to a texture are compared by name instead, as two null pointers would tell
// nothing about them.
bool SameTexture(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    return a && b && (a->texture != nullptr ? a->texture == b->texture : a->name == b->name);
}

// The texture's alpha at pixel (x, y) (pixel centres at .5), blended from the four nearest pixels.
float BilinearAlpha(const ui::Texture& texture, float x, float y) {
    // The half pixel moves pixel centres onto whole numbers: x = 0.5 reads pixel 0 alone, and x =
    // 1.0 gives 0.5, an even mix of pixels 0 and 1. Clamping repeats the edge pixels outside the
    // texture. The texture has to be at least one pixel in each direction for the clamp range to
    // be valid.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(texture.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(texture.height - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    // On the last column or row the neighbour is the pixel itself, which keeps the reads inside
    // the array.
    const int x1 = std::min(x0 + 1, texture.width - 1);
    const int y1 = std::min(y0 + 1, texture.height - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Alpha is one byte per pixel, stored row by row, and is scaled here to 0..1 to compare with
    // the threshold.
    const auto at = [&texture](int px, int py) {
        return static_cast<float>(
                   texture.alpha[static_cast<std::size_t>(py) * static_cast<std::size_t>(texture.width) +
                                 static_cast<std::size_t>(px)]) /
               255.0f;
    };
    const float bottom = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const float top = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return bottom + (top - bottom) * ty;
}

// One axis of the border mapping: a point `local` of a rectangle `length` long with borders
// `low` and `high` (rectangle units) to a sprite pixel of a sprite `pixels` long with borders
// `lowPixels` and `highPixels`; the centre stretched, or repeated when `repeat`.
float BorderAxis(float local, float length, float low, float high, float pixels, float lowPixels,
                 float highPixels, bool repeat) {
    // A low border of 10 units showing 20 pixels puts local 5 at pixel 10. With no border, just a
    // point before the rectangle gets here, and it takes pixel 0.
    if (local < low) {
        return low > 0.0f ? local / low * lowPixels : 0.0f;
    }
    // Measured back from the far end: in a length of 100 with a high border of 10 units for 20
    // pixels, local 95 on a 64-pixel sprite is 64 - 5 / 10 * 20 = 54.
    if (local > length - high) {
        return high > 0.0f ? pixels - (length - local) / high * highPixels : pixels;
    }
    const float centrePixels = pixels - lowPixels - highPixels;
    const float centreLength = length - low - high;
    // With no centre in the sprite or in the rectangle there is nothing to divide by, so the point
    // takes the pixel where the low border ends.
    if (centrePixels <= 0.0f || centreLength <= 0.0f) {
        return lowPixels;
    }
    if (repeat) {
        // A tile of the centre is as long as its pixels in rectangle units, scaled as the borders are.
        const float unit = (lowPixels + highPixels) > 0.0f ? (low + high) / (lowPixels + highPixels) : 1.0f;
        // With borders of 4 + 4 pixels drawn 2 + 2 units wide, a unit is 0.5 and 8 centre pixels
        // make a tile of 4 units. Local 7 is then 5 past the border, 1 into the second tile, which
        // is pixel 4 + 1 / 0.5 = 6.
        const float tile = centrePixels * unit;
        return lowPixels + std::fmod(local - low, tile) / unit;
    }
    return lowPixels + (local - low) / centreLength * centrePixels;
}

// Two missing sprites are equal. The texture is part of the comparison, so a bound and an unbound
// sprite of the same name differ and setting one over the other isn't dropped.
bool SameSprite(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->name == b->name && a->width == b->width && a->height == b->height &&
                  a->pivot == b->pivot && a->border == b->border && a->texture == b->texture);
}

}  // namespace

// The fields are copied by hand, so a new one has to be added here or copies start with its
// default. Copying m_loggedTiles means a clone of an image that has reported too many tiles
// doesn't report it again.
NonMaskableImage::NonMaskableImage(const NonMaskableImage& other)
    : engine::CloneableComponent<NonMaskableImage, ui::Graphic>(other),
      ui::SpriteAtlasWaiter(other),
      m_Sprite(other.m_Sprite),
      m_OverrideSprite(other.m_OverrideSprite),
      m_Type(other.m_Type),
      m_PreserveAspect(other.m_PreserveAspect),
      m_FillCenter(other.m_FillCenter),
      m_FillMethod(other.m_FillMethod),
      m_FillAmount(other.m_FillAmount),
      m_FillClockwise(other.m_FillClockwise),
      m_FillOrigin(other.m_FillOrigin),
      m_AlphaHitTestMinimumThreshold(other.m_AlphaHitTestMinimumThreshold),
      m_PixelsPerUnitMultiplier(other.m_PixelsPerUnitMultiplier),
      m_CachedReferencePixelsPerUnit(other.m_CachedReferencePixelsPerUnit),
      m_skipLayoutUpdate(other.m_skipLayoutUpdate),
      m_skipMaterialUpdate(other.m_skipMaterialUpdate),
      m_verticesDirty(other.m_verticesDirty),
      m_layoutDirty(other.m_layoutDirty),
      m_materialDirty(other.m_materialDirty),
      m_loggedTiles(other.m_loggedTiles),
      m_vertices(other.m_vertices) {}

// The manager was handed a reference to this object, so it has to be taken out of the queue before
// it goes away.
NonMaskableImage::~NonMaskableImage() {
    ui::SpriteAtlasManager::StopWaiting(*this);
}

// A sprite set while the image was disabled was not queued then, as WaitForAtlasIfNeeded asks for
// an active image; it is queued here.
void NonMaskableImage::OnEnable() {
    WaitForAtlasIfNeeded();
}

void NonMaskableImage::OnDisable() {
    ui::SpriteAtlasManager::StopWaiting(*this);
}

// Looks at the shown sprite alone. A plain sprite hidden behind an override is considered once the
// override is cleared, since that setter calls this too.
void NonMaskableImage::WaitForAtlasIfNeeded() {
    const std::optional<ui::Sprite>& shown = overrideSprite();
    if (shown && shown->texture == nullptr && IsActiveAndEnabled()) {
        ui::SpriteAtlasManager::Wait(*this);
    }
}

bool NonMaskableImage::OnAtlasRegistered(const ui::SpriteAtlas& atlas) {
    // Takes a reference to the stored sprite, the override if there is one, so that Bind changes
    // the image's own copy.
    std::optional<ui::Sprite>& shown = m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    if (!shown || !atlas.Bind(*shown)) {
        return false;
    }
    SetAllDirty();
    return true;
}

void NonMaskableImage::sprite(std::optional<ui::Sprite> value) {
    if (SameSprite(m_Sprite, value)) {
        return;
    }
    // Both flags compare the old sprite with the new one, so they are worked out before the move
    // overwrites the old. Changing between two 64 by 64 icons on one texture sets both.
    m_skipLayoutUpdate = SameSize(m_Sprite, value);
    m_skipMaterialUpdate = SameTexture(m_Sprite, value);
    m_Sprite = std::move(value);
    SetAllDirty();
    WaitForAtlasIfNeeded();
}

void NonMaskableImage::overrideSprite(std::optional<ui::Sprite> value) {
    if (SameSprite(m_OverrideSprite, value)) {
        return;
    }
    m_OverrideSprite = std::move(value);
    SetAllDirty();
    WaitForAtlasIfNeeded();
}

// As in the setters below, an unchanged value marks nothing dirty, so code may set it every frame
// without causing a rebuild.
void NonMaskableImage::type(ui::ImageType value) {
    if (m_Type != value) {
        m_Type = value;
        SetVerticesDirty();
    }
}

void NonMaskableImage::preserveAspect(bool value) {
    if (m_PreserveAspect != value) {
        m_PreserveAspect = value;
        SetVerticesDirty();
    }
}

void NonMaskableImage::fillCenter(bool value) {
    if (m_FillCenter != value) {
        m_FillCenter = value;
        SetVerticesDirty();
    }
}

void NonMaskableImage::fillMethod(ui::FillMethod value) {
    if (m_FillMethod != value) {
        m_FillMethod = value;
        // What an origin means depends on the method, and so does its range: 3 names a corner or
        // side for the radial fills but nothing for the linear ones. The old value is therefore
        // not carried over.
        m_FillOrigin = 0;
        SetVerticesDirty();
    }
}

void NonMaskableImage::fillAmount(float value) {
    // Clamped before the comparison, so 1.2 followed by 1.5 stores 1 once and marks the vertices
    // dirty at most once.
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (m_FillAmount != clamped) {
        m_FillAmount = clamped;
        SetVerticesDirty();
    }
}

void NonMaskableImage::fillClockwise(bool value) {
    if (m_FillClockwise != value) {
        m_FillClockwise = value;
        SetVerticesDirty();
    }
}

// The range isn't checked here. BuildRadial clamps the origin to 0..3, and the linear fills treat
// anything but 1 as the left or bottom.
void NonMaskableImage::fillOrigin(int value) {
    if (m_FillOrigin != value) {
        m_FillOrigin = value;
        SetVerticesDirty();
    }
}

// Keeps the multiplier positive: 0 or a negative value becomes 0.01.
void NonMaskableImage::pixelsPerUnitMultiplier(float value) {
    m_PixelsPerUnitMultiplier = std::max(0.01f, value);
}

void NonMaskableImage::DisableSpriteOptimizations() {
    m_skipLayoutUpdate = false;
    m_skipMaterialUpdate = false;
}

// The vertices are in the rectangle's own units, so a new size makes the old ones wrong.
void NonMaskableImage::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    DisableSpriteOptimizations();
}

void NonMaskableImage::OnTransformParentChanged() {
    SetAllDirty();
    DisableSpriteOptimizations();
}

// Bringing the anchors together makes the size delta the size itself, independent of the parent. A
// sprite 128 pixels wide at 2 pixels per unit becomes 64 units wide.
void NonMaskableImage::SetNativeSize() {
    const std::optional<ui::Sprite>& shown = overrideSprite();
    ui::RectTransform* rect = GetRectTransform();
    if (!shown || rect == nullptr) {
        return;
    }
    const float ppu = pixelsPerUnit();
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({shown->width / ppu, shown->height / ppu});
    SetAllDirty();
}

// Loaded values don't pass through the setters, so their ranges are enforced here: an origin of 0
// or 1 for the linear fills, 0 to 3 for the radial ones, and an amount from 0 to 1.
void NonMaskableImage::OnAfterDeserialize() {
    const bool linear =
        m_FillMethod == ui::FillMethod::Horizontal || m_FillMethod == ui::FillMethod::Vertical;
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || (!linear && m_FillOrigin > 3)) {
        m_FillOrigin = 0;
    }
    m_FillAmount = std::clamp(m_FillAmount, 0.0f, 1.0f);
}

// A threshold of 0 or less accepts every point, and one above 1 rejects every point, as alpha
// can't reach it. In between, the point is traced to a pixel. When that can't be done, for want of
// a sprite, readable texture or rectangle, the answer is true, so the image stays clickable.
bool NonMaskableImage::IsRaycastLocationValid(engine::Vector2 screenPoint) {
    if (m_AlphaHitTestMinimumThreshold <= 0.0f) {
        return true;
    }
    if (m_AlphaHitTestMinimumThreshold > 1.0f) {
        return false;
    }
    const std::optional<ui::Sprite>& shown = overrideSprite();
    if (!shown) {
        return true;
    }
    const ui::Texture* texture = shown->texture.get();
    if (texture == nullptr || !texture->HasReadableAlpha()) {
        const char* reason =
            texture == nullptr ? "The sprite has no texture yet." : "The texture is not kept readable.";
        engine::Log::Error(
            std::string("Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite "
                        "texture cannot be read. ") +
                reason + " Also make sure to disable sprite packing for this sprite.",
            this);
        return true;
    }
    const ui::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return true;
    }
    const ui::Rect screen = rect->ScreenRect();
    const engine::Vector2 size = rect->Size();
    // An empty screen rectangle would mean dividing by zero in the mapping below.
    if (screen.Width() <= 0.0f || screen.Height() <= 0.0f) {
        return true;
    }
    // Into the rectangle's own units, then onto the sprite's pixels and the texture page.
    const engine::Vector2 local{(screenPoint.x - screen.min.x) / screen.Width() * size.x,
                                (screenPoint.y - screen.min.y) / screen.Height() * size.y};
    // For a rectangle 50 units wide shown from 100 to 300 on screen, a point at x = 150 is a
    // quarter of the way across, so local x is 12.5.
    const engine::Vector2 pixel = SpritePixelAt(local, size, *shown);
    // The sprite may be one part of a larger page; its offset turns a sprite pixel into a page
    // pixel.
    const float alpha =
        BilinearAlpha(*texture, shown->textureOffset.x + pixel.x, shown->textureOffset.y + pixel.y);
    return alpha >= m_AlphaHitTestMinimumThreshold;
}

// Maps a point in the rectangle to a sprite pixel for the current type. A sliced sprite without
// borders falls through to the plain stretch at the end, matching Rebuild, which draws it with
// BuildSimple.
engine::Vector2 NonMaskableImage::SpritePixelAt(engine::Vector2 local, engine::Vector2 size,
                                                const ui::Sprite& sprite) const {
    if ((m_Type == ui::ImageType::Sliced || m_Type == ui::ImageType::Tiled) && sprite.border.Any()) {
        const ui::SpriteBorder borders = AdjustedBorders(size, sprite);
        const bool repeat = m_Type == ui::ImageType::Tiled;
        return {BorderAxis(local.x, size.x, borders.left, borders.right, sprite.width, sprite.border.left,
                           sprite.border.right, repeat),
                BorderAxis(local.y, size.y, borders.bottom, borders.top, sprite.height, sprite.border.bottom,
                           sprite.border.top, repeat)};
    }
    if (m_Type == ui::ImageType::Tiled) {
        const float ppu = pixelsPerUnit();
        // A 32-pixel sprite at 2 pixels per unit makes tiles 16 units wide; local 20 is 4 units
        // into the second tile, which is pixel 8.
        const float tileWidth = sprite.width / ppu;
        const float tileHeight = sprite.height / ppu;
        return {tileWidth > 0.0f ? std::fmod(local.x, tileWidth) * ppu : 0.0f,
                tileHeight > 0.0f ? std::fmod(local.y, tileHeight) * ppu : 0.0f};
    }
    return {size.x > 0.0f ? local.x / size.x * sprite.width : 0.0f,
            size.y > 0.0f ? local.y / size.y * sprite.height : 0.0f};
}

// Gives the borders in rectangle units. The two axes are shrunk separately, so a rectangle that is
// just too narrow keeps its full top and bottom borders.
ui::SpriteBorder NonMaskableImage::AdjustedBorders(engine::Vector2 size, const ui::Sprite& sprite) const {
    const float ppu = pixelsPerUnit();
    ui::SpriteBorder borders{sprite.border.left / ppu, sprite.border.bottom / ppu, sprite.border.right / ppu,
                             sprite.border.top / ppu};
    // A rectangle smaller than its borders shrinks them in proportion.
    const float across = borders.left + borders.right;
    // Borders of 10 and 30 in a width of 20 are halved to 5 and 15 and meet with no centre between
    // them. The second test avoids dividing by zero when there are no borders and the size is
    // negative.
    if (across > size.x && across > 0.0f) {
        const float scale = size.x / across;
        borders.left *= scale;
        borders.right *= scale;
    }
    const float up = borders.bottom + borders.top;
    if (up > size.y && up > 0.0f) {
        const float scale = size.y / up;
        borders.bottom *= scale;
        borders.top *= scale;
    }
    return borders;
}

// Adds the corners in the order lower left, upper left, upper right, lower right. Vertices are
// stored in groups of four, and BuildRadial, which writes its own, keeps to that.
void NonMaskableImage::Quad(engine::Vector2 min, engine::Vector2 max) {
    m_vertices.push_back({min.x, min.y});
    m_vertices.push_back({min.x, max.y});
    m_vertices.push_back({max.x, max.y});
    m_vertices.push_back({max.x, min.y});
}

// Returns a reference to the image's own list, which the next call clears and refills. A caller
// that needs the vertices for longer has to copy them.
const std::vector<engine::Vector2>& NonMaskableImage::Rebuild() {
    m_vertices.clear();
    const ui::RectTransform* rect = GetRectTransform();
    const std::optional<ui::Sprite>& shown = overrideSprite();
    const engine::Vector2 size = rect != nullptr ? rect->Size() : engine::Vector2{};
    const bool drawable = shown && shown->width > 0.0f && shown->height > 0.0f;
    // Tiled and sliced need a sprite with a real size, since they work from its dimensions. What
    // no branch takes goes to BuildSimple, so an image without a sprite covers its whole
    // rectangle, even one of type Filled with a small amount.
    if (m_Type == ui::ImageType::Tiled && drawable) {
        BuildTiled(size, *shown);
    } else if (m_Type == ui::ImageType::Sliced && drawable && shown->border.Any()) {
        BuildSliced(size, *shown);
    } else if (m_Type == ui::ImageType::Filled && shown) {
        BuildFilled(size);
    } else {
        BuildSimple(size, shown);
    }
    m_verticesDirty = m_layoutDirty = m_materialDirty = false;
    return m_vertices;
}

void NonMaskableImage::BuildSimple(engine::Vector2 size, const std::optional<ui::Sprite>& sprite) {
    // Each of these sizes is a divisor or part of a ratio below, so a missing or empty one falls
    // back to the whole rectangle.
    if (!m_PreserveAspect || !sprite || sprite->width <= 0.0f || sprite->height <= 0.0f || size.x <= 0.0f ||
        size.y <= 0.0f) {
        Quad({0.0f, 0.0f}, size);
        return;
    }
    // The sprite's aspect inside the rectangle, placed by the rectangle's pivot.
    const float spriteRatio = sprite->width / sprite->height;
    engine::Vector2 fitted = size;
    // The wider shape decides which side is limited. A 200 by 100 sprite in a 100 by 100 rectangle
    // has ratio 2 against 1, so it becomes 100 by 50; a pivot of 0.5 then leaves 25 above and
    // below, and a pivot of 0 sets it on the bottom edge.
    if (spriteRatio > size.x / size.y) {
        fitted.y = size.x / spriteRatio;
    } else {
        fitted.x = size.y * spriteRatio;
    }
    const ui::RectTransform* rect = GetRectTransform();
    const engine::Vector2 pivot = rect != nullptr ? rect->Pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Vector2 min{(size.x - fitted.x) * pivot.x, (size.y - fitted.y) * pivot.y};
    Quad(min, min + fitted);
}

void NonMaskableImage::BuildSliced(engine::Vector2 size, const ui::Sprite& sprite) {
    const ui::SpriteBorder borders = AdjustedBorders(size, sprite);
    // The grid lines of the nine cells: a width of 100 with borders of 10 and 20 gives 0, 10, 80
    // and 100. AdjustedBorders has already made the borders fit, so for a positive size the lines
    // don't cross beyond rounding.
    const float xs[4] = {0.0f, borders.left, size.x - borders.right, size.x};
    const float ys[4] = {0.0f, borders.bottom, size.y - borders.top, size.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_FillCenter) {
                continue;
            }
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) {
                continue;  // a border of width 0
            }
            Quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]});
        }
    }
}

void NonMaskableImage::BuildFilled(engine::Vector2 size) {
    // An almost empty fill draws nothing instead of a sliver, and an empty rectangle has nothing
    // to fill.
    if (m_FillAmount < 0.001f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    switch (m_FillMethod) {
        case ui::FillMethod::Horizontal:
            // In a width of 100, an amount of 0.3 covers 70 to 100 from this side and 0 to 30 from
            // the other.
            if (m_FillOrigin == 1) {  // from the right
                Quad({size.x * (1.0f - m_FillAmount), 0.0f}, size);
            } else {
                Quad({0.0f, 0.0f}, {size.x * m_FillAmount, size.y});
            }
            return;
        case ui::FillMethod::Vertical:
            if (m_FillOrigin == 1) {  // from the top
                Quad({0.0f, size.y * (1.0f - m_FillAmount)}, size);
            } else {
                Quad({0.0f, 0.0f}, {size.x, size.y * m_FillAmount});
            }
            return;
        default: BuildRadial(size); return;
    }
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from `centre` at `angle` (radians, counter-clockwise from +x) leaves the rectangle
// (0, 0)-(size).
engine::Vector2 RayExit(engine::Vector2 centre, float angle, engine::Vector2 size) {
    // The direction is split into its axes, and t is the distance along the ray to the nearest
    // side it faces. From (0, 0) at 45 degrees in a 100 by 50 rectangle the right side is at about
    // 141.4 and the top at 70.7, so the ray leaves at (50, 50).
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float t = std::numeric_limits<float>::max();
    // A ray almost parallel to the left and right sides skips them, as dividing by a direction
    // near zero would give a huge or infinite distance.
    if (dx > 1e-6f) {
        t = std::min(t, (size.x - centre.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, -centre.x / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (size.y - centre.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, -centre.y / dy);
    }
    // Clamping removes rounding errors, so an exit never lies outside the rectangle.
    return {std::clamp(centre.x + dx * t, 0.0f, size.x), std::clamp(centre.y + dy * t, 0.0f, size.y)};
}

}  // namespace

void NonMaskableImage::BuildRadial(engine::Vector2 size) {
    // The fill turns about a centre (the middle for 360 degrees, an edge's middle for 180, a corner
    // for 90) from a start direction given by the origin; clockwise it starts at the
    // counter-clockwise end of its range.
    const int origin = std::clamp(m_FillOrigin, 0, 3);
    engine::Vector2 centre;
    float range = 0.0f;
    float clockwiseStart = 0.0f;  // degrees
    switch (m_FillMethod) {
        case ui::FillMethod::Radial90: {
            const engine::Vector2 corners[4] = {
                {0.0f, 0.0f}, {0.0f, size.y}, {size.x, size.y}, {size.x, 0.0f}};
            // From the lower-left corner the rectangle lies between 0 and 90 degrees, so a
            // clockwise fill starts at 90. From the upper left, origin 1, it lies between -90 and
            // 0 and starts at 0. The two arrays have to keep the same order.
            const float starts[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            centre = corners[origin];
            clockwiseStart = starts[origin];
            range = 90.0f;
            break;
        }
        case ui::FillMethod::Radial180: {
            const engine::Vector2 edges[4] = {{size.x * 0.5f, 0.0f},
                                              {0.0f, size.y * 0.5f},
                                              {size.x * 0.5f, size.y},
                                              {size.x, size.y * 0.5f}};
            // From the middle of the bottom edge the rectangle spans 0 to 180 degrees, so
            // clockwise starts at 180; from the middle of the left edge it spans -90 to 90 and
            // starts at 90.
            const float starts[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            centre = edges[origin];
            clockwiseStart = starts[origin];
            range = 180.0f;
            break;
        }
        default: {
            // The origins are down, right, up and left here, and the fill may start at any of them
            // since the centre sees the rectangle all round.
            const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
            centre = size * 0.5f;
            clockwiseStart = starts[origin];
            range = 360.0f;
            break;
        }
    }
    // A practically full fill is the plain rectangle, so one quad replaces the fan of wedges.
    if (m_FillAmount > 0.999f) {
        Quad({0.0f, 0.0f}, size);
        return;
    }
    const float sweep = range * m_FillAmount;
    // Counter-clockwise angles throughout: a clockwise fill covers [start - sweep, start].
    const float from = m_FillClockwise ? clockwiseStart - sweep
                                       : (range >= 360.0f ? clockwiseStart : clockwiseStart - range);
    // For Radial90 at origin 0 with amount 0.5 the sweep is 45 degrees: clockwise it covers 45 to
    // 90, counter-clockwise 0 to 45.
    const float to = from + sweep;
    // The outline from the ray at `from` to the ray at `to` along the rectangle's edge: the two
    // exits and every corner whose direction lies between them.
    std::vector<std::pair<float, engine::Vector2>> outline;
    outline.emplace_back(from, RayExit(centre, from * kPi / 180.0f, size));
    const engine::Vector2 corners[4] = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, size.y}, {0.0f, size.y}};
    for (const engine::Vector2 corner : corners) {
        const engine::Vector2 offset = corner - centre;
        if (std::abs(offset.x) < 1e-4f && std::abs(offset.y) < 1e-4f) {
            continue;  // the centre itself
        }
        float angle = std::atan2(offset.y, offset.x) * 180.0f / kPi;
        while (angle < from) {
            angle += 360.0f;
        }
        if (angle < to) {
            outline.emplace_back(angle, corner);
        }
    }
    outline.emplace_back(to, RayExit(centre, to * kPi / 180.0f, size));
    // Corners were added in a fixed order, not by angle. The two ray exits stay first and last,
    // outside the sorted range; with no corners between them that range is empty.
    std::sort(outline.begin() + 1, outline.end() - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each pair of neighbouring outline points forms a triangle with the centre. Its last point is
    // written twice to fill a group of four, as the other builders produce.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        m_vertices.push_back(centre);
        m_vertices.push_back(outline[i].second);
        m_vertices.push_back(outline[i + 1].second);
        m_vertices.push_back(outline[i + 1].second);
    }
}

// Covers a region with tiles from its lower-left corner. A region or tile without area adds
// nothing, which lets BuildTiled call this for borders of zero thickness.
void NonMaskableImage::TileRegion(engine::Vector2 min, engine::Vector2 max, float tileWidth,
                                  float tileHeight) {
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f || tileWidth <= 0.0f || tileHeight <= 0.0f) {
        return;
    }
    // Counted, not stepped, so that many small tiles add up to no extra sliver.
    const int across = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / tileWidth - 1e-4f)));
    // Taking off a tiny part of a tile before rounding up makes 3.00005 tiles count as 3, while
    // 3.2 still gives 4.
    const int up = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / tileHeight - 1e-4f)));
    for (int y = 0; y < up; ++y) {
        const float y0 = min.y + tileHeight * static_cast<float>(y);
        // The last row is cut at the region's edge, and so is the last column below: tiles of 10
        // in a height of 25 end at 10, 20 and 25.
        const float y1 = std::min(max.y, y0 + tileHeight);
        for (int x = 0; x < across; ++x) {
            const float x0 = min.x + tileWidth * static_cast<float>(x);
            Quad({x0, y0}, {std::min(max.x, x0 + tileWidth), y1});
        }
    }
}

void NonMaskableImage::BuildTiled(engine::Vector2 size, const ui::Sprite& sprite) {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // A bordered sprite keeps its corners, repeats its edges along them and its centre inside.
    const float ppu = pixelsPerUnit();
    const ui::SpriteBorder borders = sprite.border.Any() ? AdjustedBorders(size, sprite) : ui::SpriteBorder{};
    const engine::Vector2 low{borders.left, borders.bottom};
    const engine::Vector2 high{size.x - borders.right, size.y - borders.top};
    // The repeated part is the sprite without its borders: 64 pixels with borders of 8 on each
    // side at 2 pixels per unit gives a tile of 24 units.
    float tileWidth = (sprite.width - sprite.border.left - sprite.border.right) / ppu;
    float tileHeight = (sprite.height - sprite.border.bottom - sprite.border.top) / ppu;
    if (tileWidth <= 0.0f || tileHeight <= 0.0f) {
        BuildSliced(size, sprite);  // nothing to repeat
        return;
    }
    const engine::Vector2 centre = high - low;
    // Counted in floating point because tiny tiles in a large rectangle could give a count too
    // large for an int.
    const double across = std::ceil(std::max(centre.x, 0.0f) / tileWidth);
    const double up = std::ceil(std::max(centre.y, 0.0f) / tileHeight);
    // Two edges repeat across, two repeat upwards, and there are four corners. With 3 across and 2
    // up that is 14, and with the 6 centre tiles 20 tiles or 80 vertices.
    const double edgeTiles = sprite.border.Any() ? 2.0 * (across + up) + 4.0 : 0.0;
    if ((across * up + edgeTiles) * 4.0 > static_cast<double>(kMaxVertices)) {
        // Rebuild may run often, so the message is given once per image.
        if (!m_loggedTiles) {
            m_loggedTiles = true;
            engine::Log::Error(
                "Too many sprite tiles on Image \"" + GetGameObject().Name() +
                    "\". The tile size will be increased. To remove the limit on the number of tiles, "
                    "set the Wrap mode to Repeat in the Image Import Settings",
                this);
        }
        // About 16,250 tiles in all, keeping the ratio of tiles across to tiles up.
        const double maxTiles = static_cast<double>(kMaxVertices) / 4.0 - edgeTiles;
        const double ratio = across / up;
        // If 10000 tiles are allowed and 400 by 100 are wanted, the ratio is 4, so the square root
        // of 40000 gives 200 across and leaves 50 up. At least one tile is kept in each direction.
        const double newAcross = std::max(1.0, std::floor(std::sqrt(maxTiles * ratio)));
        const double newUp = std::max(1.0, std::floor(maxTiles / newAcross));
        // The tiles are stretched so that a whole number of them fits the centre exactly.
        tileWidth = centre.x / static_cast<float>(newAcross);
        tileHeight = centre.y / static_cast<float>(newUp);
    }
    const double tiles =
        std::ceil(std::max(centre.x, 0.0f) / tileWidth) * std::ceil(std::max(centre.y, 0.0f) / tileHeight);
    // Counted again because the tile size may just have grown. This is space set aside in advance,
    // so the edge count from the earlier size is good enough.
    m_vertices.reserve(static_cast<std::size_t>((tiles + edgeTiles) * 4.0));
    // Without borders the centre is the whole image, so it is drawn whatever m_FillCenter says.
    if (m_FillCenter || !sprite.border.Any()) {
        TileRegion(low, high, tileWidth, tileHeight);
    }
    if (!sprite.border.Any()) {
        return;
    }
    // Each edge uses its own thickness as the tile size across it, so it is one tile deep and
    // repeats only along its length, in step with the centre tiles.
    TileRegion({low.x, 0.0f}, {high.x, low.y}, tileWidth, low.y);                // bottom edge
    TileRegion({low.x, high.y}, {high.x, size.y}, tileWidth, size.y - high.y);   // top edge
    TileRegion({0.0f, low.y}, {low.x, high.y}, low.x, tileHeight);               // left edge
    TileRegion({high.x, low.y}, {size.x, high.y}, size.x - high.x, tileHeight);  // right edge
    // The corners are drawn once each, without repeating, and one that has no width or height is
    // left out.
    for (const auto& [min, max] :
         {std::pair{engine::Vector2{0.0f, 0.0f}, low},
          std::pair{engine::Vector2{high.x, 0.0f}, engine::Vector2{size.x, low.y}},
          std::pair{engine::Vector2{0.0f, high.y}, engine::Vector2{low.x, size.y}}, std::pair{high, size}}) {
        if (max.x - min.x > 0.0f && max.y - min.y > 0.0f) {
            Quad(min, max);
        }
    }
}

}  // namespace fd
