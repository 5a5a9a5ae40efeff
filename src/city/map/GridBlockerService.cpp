#include "city/map/GridBlockerService.h"

#include <algorithm>
#include <vector>

namespace fd {

GridBlockerService::SectorGrid& GridBlockerService::ValidateGrid(Id<IBusinessSector> sectorId) {
    return m_grids[sectorId.Value()];
}

const GridBlockerService::ReasonCounter* GridBlockerService::Find(Id<IBusinessSector> sectorId,
                                                                  engine::Vector2Int cell) const {
    const auto grid = m_grids.find(sectorId.Value());
    if (grid == m_grids.end()) {
        return nullptr;
    }
    const auto found = grid->second.m_counters.find(cell);
    return found == grid->second.m_counters.end() ? nullptr : &found->second;
}

bool GridBlockerService::IsBlocked(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const {
    const ReasonCounter* reasons = Find(sectorId, cell);
    return reasons != nullptr && !reasons->empty();
}

bool GridBlockerService::GetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                                         std::initializer_list<BlockReason> reasons) const {
    const ReasonCounter* held = Find(sectorId, cell);
    if (held == nullptr) {
        return false;
    }
    return std::any_of(reasons.begin(), reasons.end(),
                       [held](BlockReason reason) { return held->find(reason) != held->end(); });
}

void GridBlockerService::SetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                                         BlockReason reason, bool value) {
    SectorGrid& grid = ValidateGrid(sectorId);
    ReasonCounter& reasons = grid.m_counters[cell];
    if (value) {
        ++reasons[reason];
    } else {
        const auto found = reasons.find(reason);
        if (found == reasons.end()) {
            return;
        }
        if (--found->second <= 0) {
            reasons.erase(found);
        }
    }
    const bool blocked = !reasons.empty();
    // A listener may subscribe or unsubscribe while it is told.
    if (const auto subscribers = grid.m_subscribers.find(cell); subscribers != grid.m_subscribers.end()) {
        const std::vector<SectorGrid::Subscriber> told = subscribers->second;
        for (const SectorGrid::Subscriber& subscriber : told) {
            subscriber.listener(blocked);
        }
    }
    if (!grid.m_sectorSubscribers.empty()) {
        const std::vector<SectorGrid::SectorSubscriber> told = grid.m_sectorSubscribers;
        for (const SectorGrid::SectorSubscriber& subscriber : told) {
            subscriber.listener(cell, blocked);
        }
    }
}

int GridBlockerService::SubscribeSector(Id<IBusinessSector> sectorId, SectorListener listener) {
    const int handle = ++m_lastHandle;
    ValidateGrid(sectorId).m_sectorSubscribers.push_back({handle, std::move(listener)});
    return handle;
}

void GridBlockerService::UnsubscribeSector(Id<IBusinessSector> sectorId, int handle) {
    std::erase_if(
        ValidateGrid(sectorId).m_sectorSubscribers,
        [handle](const SectorGrid::SectorSubscriber& subscriber) { return subscriber.handle == handle; });
}

int GridBlockerService::Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) {
    const int handle = ++m_lastHandle;
    ValidateGrid(sectorId).m_subscribers[cell].push_back({handle, std::move(listener)});
    return handle;
}

void GridBlockerService::Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) {
    SectorGrid& grid = ValidateGrid(sectorId);
    const auto found = grid.m_subscribers.find(cell);
    if (found == grid.m_subscribers.end()) {
        return;
    }
    std::erase_if(found->second,
                  [handle](const SectorGrid::Subscriber& subscriber) { return subscriber.handle == handle; });
    if (found->second.empty()) {
        grid.m_subscribers.erase(found);
    }
}

void GridBlockerService::ForEachBlockedCell(
    Id<IBusinessSector> sectorId,
    const std::function<void(engine::Vector2Int cell, BlockReasonMask reasons)>& visit) const {
    const auto grid = m_grids.find(sectorId.Value());
    if (grid == m_grids.end()) {
        return;
    }
    for (const auto& [cell, reasons] : grid->second.m_counters) {
        BlockReasonMask mask = 0;
        for (const auto& entry : reasons) {
            mask |= BlockReasonBit(entry.first);
        }
        if (mask != 0) {
            visit(cell, mask);
        }
    }
}

}  // namespace fd
