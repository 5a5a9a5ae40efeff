#pragma once

#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "vocabulary/Id.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBlockService;
class IBusinessSector;
class IMapObject;

// Marks a map object as blocked while every cell under it is a cell that must stay passable
// ("BlockByPathComponent"). At the start of a use and whenever the model is set up on its map it
// counts the blocked cells of its footprint, and it follows the block service's cell changes; when
// the count reaches the footprint's size the object holds its cells in the block service and shows
// the Blocked material mode, and one freed cell releases both. Main thread only.
class BlockByPathComponent final : public MapObjectViewComponent {
public:
    void Inject(ioc::Injector& in);

    // Counts the model's cells and listens for its set-up on its map.
    void InitializeComponent(MapObjectView& target) override;
    // Stops listening and forgets the counts; no cell is released here.
    void DisposeComponent() override;

    bool IsBlocked() const { return m_blocked; }
    int BlockedPositionsCounter() const { return m_blockedPositionsCounter; }
    int CellCount() const { return m_cellCount; }

    IBlockService* jBlockService = nullptr;

private:
    void CountCells(IMapObject& model);
    void OnCellStateChanged(Id<IBusinessSector> sector, engine::Vector2Int cell, bool blocked);
    void SetBlocked(bool blocked);

    int m_blockedPositionsCounter = 0;
    int m_cellCount = 0;
    bool m_blocked = false;
    signals::ScopedConnection m_onInited;
    signals::ScopedConnection m_onCellStateChanged;
};

}  // namespace fd
