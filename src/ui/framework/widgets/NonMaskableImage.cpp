#include "ui/framework/widgets/NonMaskableImage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

bool SameSize(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    return a && b && a->width == b->width && a->height == b->height;
}

bool SameTexture(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    return a && b && a->name == b->name;
}

bool SameSprite(const std::optional<ui::Sprite>& a, const std::optional<ui::Sprite>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a ||
           (a->name == b->name && a->width == b->width && a->height == b->height && a->pivot == b->pivot);
}

}  // namespace

void NonMaskableImage::sprite(std::optional<ui::Sprite> value) {
    if (SameSprite(m_Sprite, value)) {
        return;
    }
    m_skipLayoutUpdate = SameSize(m_Sprite, value);
    m_skipMaterialUpdate = SameTexture(m_Sprite, value);
    m_Sprite = std::move(value);
    SetAllDirty();
}

void NonMaskableImage::overrideSprite(std::optional<ui::Sprite> value) {
    if (SameSprite(m_OverrideSprite, value)) {
        return;
    }
    m_OverrideSprite = std::move(value);
    SetAllDirty();
}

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
        m_FillOrigin = 0;
        SetVerticesDirty();
    }
}

void NonMaskableImage::fillAmount(float value) {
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

void NonMaskableImage::fillOrigin(int value) {
    if (m_FillOrigin != value) {
        m_FillOrigin = value;
        SetVerticesDirty();
    }
}

void NonMaskableImage::pixelsPerUnitMultiplier(float value) {
    m_PixelsPerUnitMultiplier = std::max(0.01f, value);
}

void NonMaskableImage::DisableSpriteOptimizations() {
    m_skipLayoutUpdate = false;
    m_skipMaterialUpdate = false;
}

void NonMaskableImage::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    DisableSpriteOptimizations();
}

void NonMaskableImage::OnTransformParentChanged() {
    SetAllDirty();
    DisableSpriteOptimizations();
}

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

void NonMaskableImage::OnAfterDeserialize() {
    const bool linear =
        m_FillMethod == ui::FillMethod::Horizontal || m_FillMethod == ui::FillMethod::Vertical;
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || (!linear && m_FillOrigin > 3)) {
        m_FillOrigin = 0;
    }
    m_FillAmount = std::clamp(m_FillAmount, 0.0f, 1.0f);
}

bool NonMaskableImage::IsRaycastLocationValid(engine::Vector2) {
    if (m_AlphaHitTestMinimumThreshold <= 0.0f) {
        return true;
    }
    if (m_AlphaHitTestMinimumThreshold > 1.0f) {
        return false;
    }
    if (!overrideSprite()) {
        return true;
    }
    // The headless UI keeps no pixels: no texture can be read.
    engine::Log::Error(
        "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read. "
        "The texture has no readable pixels. Also make sure to disable sprite packing for this sprite.",
        this);
    return true;
}

const std::vector<engine::Vector2>& NonMaskableImage::Rebuild() {
    m_vertices.clear();
    const ui::RectTransform* rect = GetRectTransform();
    const std::optional<ui::Sprite>& shown = overrideSprite();
    const engine::Vector2 size = rect != nullptr ? rect->Size() : engine::Vector2{};
    const auto quad = [this](engine::Vector2 min, engine::Vector2 max) {
        m_vertices.push_back({min.x, min.y});
        m_vertices.push_back({min.x, max.y});
        m_vertices.push_back({max.x, max.y});
        m_vertices.push_back({max.x, min.y});
    };
    if (m_Type == ui::ImageType::Tiled && shown && shown->width > 0.0f && shown->height > 0.0f) {
        BuildTiled(size, *shown);
    } else {
        quad({0.0f, 0.0f}, size);
    }
    m_verticesDirty = m_layoutDirty = m_materialDirty = false;
    return m_vertices;
}

void NonMaskableImage::BuildTiled(engine::Vector2 size, const ui::Sprite& sprite) {
    const float ppu = pixelsPerUnit();
    float tileWidth = sprite.width / ppu;
    float tileHeight = sprite.height / ppu;
    if (tileWidth <= 0.0f || tileHeight <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    double across = std::ceil(size.x / tileWidth);
    double up = std::ceil(size.y / tileHeight);
    if (across * up * 4.0 > static_cast<double>(kMaxVertices)) {
        if (!m_loggedTiles) {
            m_loggedTiles = true;
            engine::Log::Error(
                "Too many sprite tiles on Image \"" + GetGameObject().Name() +
                    "\". The tile size will be increased. To remove the limit on the number of tiles, "
                    "set the Wrap mode to Repeat in the Image Import Settings",
                this);
        }
        const double maxTiles = static_cast<double>(kMaxVertices) / 4.0;
        const double ratio = across / up;
        across = std::max(1.0, std::floor(std::sqrt(maxTiles * ratio)));
        up = std::max(1.0, std::floor(maxTiles / across));
        tileWidth = size.x / static_cast<float>(across);
        tileHeight = size.y / static_cast<float>(up);
    }
    m_vertices.reserve(static_cast<std::size_t>(across * up * 4.0));
    for (int y = 0; y < static_cast<int>(up); ++y) {
        const float y0 = tileHeight * static_cast<float>(y);
        const float y1 = std::min(size.y, y0 + tileHeight);
        for (int x = 0; x < static_cast<int>(across); ++x) {
            const float x0 = tileWidth * static_cast<float>(x);
            const float x1 = std::min(size.x, x0 + tileWidth);
            m_vertices.push_back({x0, y0});
            m_vertices.push_back({x0, y1});
            m_vertices.push_back({x1, y1});
            m_vertices.push_back({x1, y0});
        }
    }
}

}  // namespace fd
