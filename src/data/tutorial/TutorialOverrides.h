#pragma once

#include <unordered_map>
#include <vector>

#include "data/tutorial/ILogickOverrides.h"

namespace fd {

// The context's one set of tutorial overrides; nothing is stored.
class TutorialOverrides final : public ILogickOverrides {
public:
    bool IsOverridingAnyLockedSector() const override { return !m_lockedAreas.empty(); }
    bool ShouldOverrideLockedSectorTap(int id) const override;
    void AddOverrideLockedArea(int id) override { m_lockedAreas.push_back(id); }
    void RemoveOverrideLockedArea(int id) override;
    bool GetOverrideOrderRewardLocationAndRemoveIt(int id, engine::Vector2Int& cell) override;
    void AddOverrideOrderRewardLocation(int id, engine::Vector2Int cell) override {
        m_orderRewardCells[id] = cell;
    }
    void RemoveOverrideOrderRewardLocation(int id) override { m_orderRewardCells.erase(id); }

private:
    std::vector<int> m_lockedAreas;  // in the order added; an id once per hold
    std::unordered_map<int, engine::Vector2Int> m_orderRewardCells;
};

}  // namespace fd
