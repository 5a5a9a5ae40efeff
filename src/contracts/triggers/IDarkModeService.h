#pragma once

#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IGameService.h"

namespace fd {

class MapObjectView;

// A rectangle of grid cells that the dark focus mode keeps lit: its first cell and its size.
struct DarkModeRegion {
    engine::Vector2Int Position;
    engine::Vector2Int Size;

    friend constexpr bool operator==(const DarkModeRegion&, const DarkModeRegion&) = default;
};

// The dark focus mode: the city dims but for the regions and views it focuses. A game service
// whose Init, PostInit and Dispose do nothing observable. Main thread only.
//
// Only IsDarkMode must be given. The other operations have bodies for a service that focuses
// nothing (no region, no view, no attention): switching, adding and removing do nothing, and the
// queries answer as if nothing was ever lit.
class IDarkModeService : public IGameService {
public:
    // Whether the dark focus mode is on.
    virtual bool IsDarkMode() const = 0;
    // Whether the mode was switched within the last 0.01 s of game time.
    virtual bool DidJustChangedDarkMode() const { return false; }
    // Switches the mode on or off (DarkModeStateChangedSignal); switching off forgets every region,
    // view and attention. Asking for the current state does nothing.
    virtual void EnterDarkMode(bool /*value*/) {}
    // Lights the rectangle of `size` cells from `position` in the sector.
    virtual void AddRegion(BusinessSectorsTypes /*sector*/, engine::Vector2Int /*position*/,
                           engine::Vector2Int /*size*/) {}
    // Darkens again every rectangle of the sector with that position and size.
    virtual void RemoveRegion(BusinessSectorsTypes /*sector*/, engine::Vector2Int /*position*/,
                              engine::Vector2Int /*size*/) {}
    // Keeps the view lit; `addRegion` lights its cells too, which `cachePosition` remembers so the
    // view's removal darkens them even after it moved; `cacheMaterial` records its material.
    virtual void AddMapObjectView(MapObjectView& /*view*/, bool /*addRegion*/, bool /*cachePosition*/,
                                  bool /*cacheMaterial*/) {}
    // Stops keeping the view lit (one occurrence) and darkens its cells.
    virtual void RemoveMapObjectView(MapObjectView& /*view*/) {}
    // Keeps the view's attention icon visible in the mode.
    virtual void AddAttention(MapObjectView& /*view*/) {}
    // Stops keeping the view's attention icon visible (one occurrence).
    virtual void RemoveAttention(MapObjectView& /*view*/) {}
    // The lit rectangles of the sector, or null when the sector never had one since the mode was
    // last switched off.
    virtual const std::vector<DarkModeRegion>* GetRegions(BusinessSectorsTypes /*sector*/) const {
        return nullptr;
    }
    // Whether the view is among the views or attentions the mode keeps lit (DarkModeViewAddedSignal
    // and DarkModeViewRemovedSignal report changes).
    virtual bool ContainsView(const MapObjectView& /*view*/) const { return false; }

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
};

}  // namespace fd
