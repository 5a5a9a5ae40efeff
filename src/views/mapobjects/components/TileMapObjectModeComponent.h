#pragma once

#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "vocabulary/Id.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IBusinessSector;
class IGridBlockerService;

// The material modes of roads and tiles ("TileMapObjectModeComponent"): the tile shows Blocked
// while its cell is held as a path that must stay free, and LockedSector while it lies in a locked
// area, following the grid blocker's news of its cell. Main thread only.
class TileMapObjectModeComponent : public MapObjectSemiTransparentComponent {
public:
    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    bool IsBlocked() const { return m_isBlocked; }
    bool IsLocked() const { return m_isLocked; }

    IGridBlockerService* jGridBlockerService = nullptr;

private:
    void OnBlockStateChanged();

    Id<IBusinessSector> m_savedBusinessSectorId;
    Vector2F m_savedPosition;
    bool m_isBlocked = false;
    bool m_isLocked = false;
    int m_subscription = -1;
};

}  // namespace fd
