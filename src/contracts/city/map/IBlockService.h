#pragma once

#include <functional>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IBusinessSector;

// Which cells of the playable business sectors can never be used: the static cells of the cliff
// data, and the free cells from which no path of side-by-side cells reaches the sector's target
// cell. Recalculations run on a worker over a snapshot; their changes are applied on the main
// thread. Main thread only.
class IBlockService {
public:
    // The sector, the cell and its new state.
    using CellStateChangedSignal = signals::Signal<Id<IBusinessSector>, engine::Vector2Int, bool>;

    IBlockService() = default;
    IBlockService(const IBlockService&) = delete;
    IBlockService& operator=(const IBlockService&) = delete;
    virtual ~IBlockService() = default;

    // Takes the cliff cells of each business sector it manages into that sector's blocked cells
    // (before the game services start).
    virtual void InitCliffsData(const std::vector<CliffSectorData>& cliffs) = 0;
    // The last computed state of the cell; false for another sector, before the sector's first
    // computation and for a cell outside the sector.
    virtual bool IsCellBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const = 0;
    // Holds (or releases) the path block of a free cell in the grid blocker; nothing when the
    // service already holds (or does not hold) it.
    virtual void SetBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell, bool isBlocked) = 0;
    // Asks for a recalculation one frame from now; requests within one frame fold into one.
    virtual void NeedRecalculateGrid() = 0;
    // Asks for a recalculation at once; `onFinished` runs (main thread) once a full pass that
    // began after this request has ended.
    virtual void WaitRecalculate(std::function<void()> onFinished) = 0;
    // Raised on the main thread when the computed state of a cell on which an object stands
    // changes, and for each blocked cell under an object when a sector is first computed.
    virtual CellStateChangedSignal& OnCellStateChanged() = 0;
};

}  // namespace fd
