/*
 * Keeps a count of holders per reason for the cells of each sector's grid, and tells listeners
 * when those counts change. SetBlockedState is where the counts change: it updates one, works out
 * whether the cell is still blocked, then tells the cell's own listeners first and the sector's
 * listeners after them. Cell listeners share one list of slots per sector, linked by index into a
 * chain per cell, with freed slots linked into a free chain. Cell and sector subscriptions draw
 * handles from the same counter, and a handle is removed through the sector, and for cell
 * listeners the cell, it was made with.
 */
#include "city/map/GridBlockerService.h"

#include <algorithm>
#include <vector>

namespace fd {

// Makes the sector's grid when it is missing. The map's references survive later insertions, so
// SetBlockedState may hold its grid while a listener names a new sector.
GridBlockerService::SectorGrid& GridBlockerService::ValidateGrid(Id<IBusinessSector> sectorId) {
    return m_grids[sectorId.Value()];
}

// Looks up without inserting. Null means the cell has no entry; a non-null result may still be an
// empty counter, so callers check what it holds.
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
    // Presence of a key is enough, since a reason whose count runs out is erased. An empty list of
    // reasons gives false.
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
            // Releasing a reason that is not held leaves the counts alone and tells nobody.
            return;
        }
        // Holders of the same reason add up: after two sets the count is 2, the first release
        // leaves 1 and the cell stays blocked, the second reaches 0 and removes the reason.
        if (--found->second <= 0) {
            reasons.erase(found);
        }
    }
    // Taken over all reasons, so releasing one still reports true while another is held. Listeners
    // hear of each count change, even when this value is the same as before.
    const bool blocked = !reasons.empty();
    // A listener may subscribe or unsubscribe while it is told: those there now are told, from
    // a copy.
    if (const auto chain = grid.m_chains.find(cell); chain != grid.m_chains.end()) {
        struct Told {
            TargetListener listen;
            void* target;
            std::weak_ptr<const void> alive;
            Listener listener;
        };
        std::vector<Told> told;
        for (std::uint32_t at = chain->second.first; at != SectorGrid::kNone;
             at = grid.m_subscribers[at].next) {
            const SectorGrid::Subscriber& subscriber = grid.m_subscribers[at];
            told.push_back({subscriber.listen, subscriber.target, subscriber.alive,
                            subscriber.listener != nullptr ? *subscriber.listener : Listener{}});
        }
        for (const Told& one : told) {
            // A function object takes precedence. A target is checked at the moment of its call,
            // so one that expired because of an earlier listener is skipped.
            if (one.listener) {
                one.listener(blocked);
            } else if (one.listen != nullptr && !one.alive.expired()) {
                one.listen(one.target, blocked);
            }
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

// Puts the subscriber in a slot and appends that slot to the cell's chain, which keeps the order
// of arrival.
int GridBlockerService::AddSubscriber(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                                      SectorGrid::Subscriber subscriber) {
    SectorGrid& grid = ValidateGrid(sectorId);
    subscriber.handle = ++m_lastHandle;
    subscriber.next = SectorGrid::kNone;
    std::uint32_t at = grid.m_free;
    if (at != SectorGrid::kNone) {
        // The free chain's next link sits in the slot itself, so it must be read before the slot
        // is overwritten.
        grid.m_free = grid.m_subscribers[at].next;
        grid.m_subscribers[at] = std::move(subscriber);
    } else {
        at = static_cast<std::uint32_t>(grid.m_subscribers.size());
        grid.m_subscribers.push_back(std::move(subscriber));
    }
    SectorGrid::Chain& chain = grid.m_chains[cell];
    if (chain.last == SectorGrid::kNone) {
        chain.first = at;
    } else {
        grid.m_subscribers[chain.last].next = at;
    }
    chain.last = at;
    return grid.m_subscribers[at].handle;
}

int GridBlockerService::Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) {
    SectorGrid::Subscriber subscriber;
    subscriber.listener = std::make_unique<Listener>(std::move(listener));
    return AddSubscriber(sectorId, cell, std::move(subscriber));
}

int GridBlockerService::SubscribeTarget(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                                        TargetListener listen, void* target,
                                        std::weak_ptr<const void> alive) {
    SectorGrid::Subscriber subscriber;
    subscriber.listen = listen;
    subscriber.target = target;
    subscriber.alive = std::move(alive);
    return AddSubscriber(sectorId, cell, std::move(subscriber));
}

// Walks the cell's chain for the handle, remembering the slot before it so the link can be closed.
// An unknown cell or handle changes nothing.
void GridBlockerService::Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) {
    SectorGrid& grid = ValidateGrid(sectorId);
    const auto found = grid.m_chains.find(cell);
    if (found == grid.m_chains.end()) {
        return;
    }
    SectorGrid::Chain& chain = found->second;
    std::uint32_t before = SectorGrid::kNone;
    std::uint32_t at = chain.first;
    while (at != SectorGrid::kNone && grid.m_subscribers[at].handle != handle) {
        before = at;
        at = grid.m_subscribers[at].next;
    }
    if (at == SectorGrid::kNone) {
        return;
    }
    SectorGrid::Subscriber& leaving = grid.m_subscribers[at];
    if (before == SectorGrid::kNone) {
        chain.first = leaving.next;
    } else {
        grid.m_subscribers[before].next = leaving.next;
    }
    if (chain.last == at) {
        chain.last = before;
    }
    // Resetting the slot releases the listener it held, and comes after its next link was used
    // above. If slots 2 and then 0 are freed, m_free is 0 and leads to 2, so the next subscriber
    // takes 0.
    leaving = SectorGrid::Subscriber{};
    leaving.next = grid.m_free;
    grid.m_free = at;
    if (chain.first == SectorGrid::kNone) {
        grid.m_chains.erase(found);
    }
}

// Visits cells in no set order. The visitor must not block a cell of this sector that has no entry
// yet, since the insertion could invalidate the iteration.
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
        // Cells whose reasons were all released keep an empty entry and are passed over here.
        if (mask != 0) {
            visit(cell, mask);
        }
    }
}

}  // namespace fd
