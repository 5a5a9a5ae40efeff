#pragma once

#include <optional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Texture.h"

namespace fd::ui {

// A UI widget that shows a whole texture, or nothing when it has none. It keeps its own copy of
// the texture value. Its rectangle is the RectTransform of the same object, when there is one.
class RawImage final : public engine::CloneableComponent<RawImage, Graphic> {
public:
    const std::optional<Texture>& GetTexture() const { return m_texture; }
    // An empty value removes the texture.
    void SetTexture(std::optional<Texture> texture) { m_texture = std::move(texture); }

private:
    std::optional<Texture> m_texture;
};

}  // namespace fd::ui
