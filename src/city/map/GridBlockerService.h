#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "vocabulary/IGameService.h"

namespace fd {

// The registry of blocked cells per business sector. Each cell counts its holders per reason; a
// cell is blocked while any reason is held. A sector's grid is made the first time an operation
// names it and is never dropped; a cell's entry, once made, stays (possibly empty). Main thread
// only.
class GridBlockerService final : public IGridBlockerService, public IGameService {
public:
    // The holders of one cell, per reason; a reason whose count falls to 0 is removed.
    using ReasonCounter = std::map<BlockReason, int>;

    class SectorGrid {
    public:
        const std::unordered_map<engine::Vector2Int, ReasonCounter, CellHash>& PositionReasonCounter() const {
            return m_counters;
        }

    private:
        friend class GridBlockerService;
        static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
        // One cell listener: a function object (held apart, few subscribe so) or a target
        // listener; the cell's listeners are chained through `next` in the order they came.
        struct Subscriber {
            int handle = 0;
            std::uint32_t next = kNone;
            TargetListener listen = nullptr;
            void* target = nullptr;
            std::weak_ptr<const void> alive;
            std::unique_ptr<Listener> listener;
        };
        // The first and the last of a cell's chain of listeners.
        struct Chain {
            std::uint32_t first = kNone;
            std::uint32_t last = kNone;
        };
        std::unordered_map<engine::Vector2Int, ReasonCounter, CellHash> m_counters;
        // Every cell listener in one list (a place freed by one that left is taken by the next to
        // come, chained from m_free), and each cell's chain in it.
        std::deque<Subscriber> m_subscribers;
        std::uint32_t m_free = kNone;
        std::unordered_map<engine::Vector2Int, Chain, CellHash> m_chains;
        struct SectorSubscriber {
            int handle = 0;
            SectorListener listener;
        };
        std::vector<SectorSubscriber> m_sectorSubscribers;
    };

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    bool IsBlocked(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const override;
    bool GetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                         std::initializer_list<BlockReason> reasons) const override;
    void SetBlockedState(Id<IBusinessSector> sectorId, engine::Vector2Int cell, BlockReason reason,
                         bool value) override;
    int Subscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, Listener listener) override;
    int SubscribeTarget(Id<IBusinessSector> sectorId, engine::Vector2Int cell, TargetListener listen,
                        void* target, std::weak_ptr<const void> alive) override;
    void Unsubscribe(Id<IBusinessSector> sectorId, engine::Vector2Int cell, int handle) override;
    int SubscribeSector(Id<IBusinessSector> sectorId, SectorListener listener) override;
    void UnsubscribeSector(Id<IBusinessSector> sectorId, int handle) override;
    void ForEachBlockedCell(
        Id<IBusinessSector> sectorId,
        const std::function<void(engine::Vector2Int cell, BlockReasonMask reasons)>& visit) const override;

    // The sectors' grids, for the overlay that draws blocked cells.
    const std::map<int, SectorGrid>& GridMap() const { return m_grids; }

private:
    SectorGrid& ValidateGrid(Id<IBusinessSector> sectorId);
    int AddSubscriber(Id<IBusinessSector> sectorId, engine::Vector2Int cell,
                      SectorGrid::Subscriber subscriber);
    const ReasonCounter* Find(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const;

    // Reads make no grid: a sector never named reads as an empty one.
    std::map<int, SectorGrid> m_grids;
    int m_lastHandle = 0;
};

}  // namespace fd
