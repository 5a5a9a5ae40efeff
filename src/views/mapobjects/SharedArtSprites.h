#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/ui/Sprite.h"

namespace fd {

// The art pictures of a context's map object views as their sprite renderers show them: one shown
// value per picture, shared by every view of that art (a city has thousands of views of a few
// dozen arts), where each renderer would otherwise keep a copy of its own. An entry lives as long
// as the context. Main thread only, as the views are.
class SharedArtSprites {
public:
    SharedArtSprites() = default;
    SharedArtSprites(const SharedArtSprites&) = delete;
    SharedArtSprites& operator=(const SharedArtSprites&) = delete;

    // The shown value of `picture` (empty for none), the same for every call with that picture.
    ui::SharedSprite Share(const std::shared_ptr<const ui::Sprite>& picture);

private:
    // Keyed by the picture, which the entry keeps alive, so that no other picture takes its
    // address.
    std::map<const ui::Sprite*, std::pair<std::shared_ptr<const ui::Sprite>, ui::SharedSprite>> m_shown;
};

}  // namespace fd
