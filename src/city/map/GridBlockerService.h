#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <utility>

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
        struct Subscriber {
            int handle = 0;
            Listener listener;
        };
        std::unordered_map<engine::Vector2Int, ReasonCounter, CellHash> m_counters;
        std::unordered_map<engine::Vector2Int, std::vector<Subscriber>, CellHash> m_subscribers;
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
    const ReasonCounter* Find(Id<IBusinessSector> sectorId, engine::Vector2Int cell) const;

    // Reads make no grid: a sector never named reads as an empty one.
    std::map<int, SectorGrid> m_grids;
    int m_lastHandle = 0;
};

}  // namespace fd
