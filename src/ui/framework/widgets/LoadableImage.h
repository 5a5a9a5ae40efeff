#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace fd {

// An image that shows a spinning placeholder (its `spinner` material) while it has no sprite, as
// an icon loaded later does.
class LoadableImage final : public engine::CloneableComponent<LoadableImage, ui::Image> {
public:
    const std::string& spinner() const { return m_spinner; }
    void spinner(std::string material) { m_spinner = std::move(material); }

    // The sprite shown: the default material comes back, then the sprite is set; with none the
    // spinner's material shows.
    void sprite(std::optional<ui::Sprite> value) {
        SetMaterialName({});
        SetSprite(std::move(value));
        if (!GetSprite()) {
            SetMaterialName(m_spinner);
        }
    }
    const std::optional<ui::Sprite>& sprite() const { return GetSprite(); }
    // Shows the spinner until a sprite comes.
    void SetLoadingImage() { sprite(std::nullopt); }

private:
    std::string m_spinner = "Spinner";
};

}  // namespace fd
