#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

void MapObjectSemiTransparentComponent::SetModeState(MaterialMode mode, bool on) {
    if (on) {
        ++m_activeModes[mode];
        return;
    }
    const auto found = m_activeModes.find(mode);
    if (found != m_activeModes.end() && --found->second <= 0) {
        m_activeModes.erase(found);
    }
}

}  // namespace fd
