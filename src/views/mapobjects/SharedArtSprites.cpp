/*
 * Builds the shown value of a picture on its first request and answers later requests from the
 * map.
 */
#include "views/mapobjects/SharedArtSprites.h"

namespace fd {

ui::SharedSprite SharedArtSprites::Share(const std::shared_ptr<const ui::Sprite>& picture) {
    // An absent picture gets no entry, so the map holds no null key.
    if (picture == nullptr) {
        return {};
    }
    const auto found = m_shown.find(picture.get());
    if (found != m_shown.end()) {
        return found->second.second;
    }
    ui::SharedSprite shown;
    shown.Set(*picture);
    m_shown.emplace(picture.get(), std::make_pair(picture, shown));
    return shown;
}

}  // namespace fd
