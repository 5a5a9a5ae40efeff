/*
 * Searches and edits in-memory overrides: locked sector ids, and cells stored by id.
 */
#include "data/tutorial/TutorialOverrides.h"

#include <algorithm>

namespace fd {

bool TutorialOverrides::ShouldOverrideLockedSectorTap(int id) const {
    return std::find(m_lockedAreas.begin(), m_lockedAreas.end(), id) != m_lockedAreas.end();
}

void TutorialOverrides::RemoveOverrideLockedArea(int id) {
    const auto it = std::find(m_lockedAreas.begin(), m_lockedAreas.end(), id);
    if (it != m_lockedAreas.end()) {
        // Only one entry goes: with 5 added twice, the first removal leaves it overridden.
        m_lockedAreas.erase(it);
    }
}

bool TutorialOverrides::GetOverrideOrderRewardLocationAndRemoveIt(int id, engine::Vector2Int& cell) {
    const auto it = m_orderRewardCells.find(id);
    if (it == m_orderRewardCells.end()) {
        return false;
    }
    cell = it->second;
    // A second call for the id returns false.
    m_orderRewardCells.erase(it);
    return true;
}

}  // namespace fd
