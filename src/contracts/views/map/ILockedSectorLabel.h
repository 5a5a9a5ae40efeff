#pragma once

#include <functional>
#include <memory>

namespace fd {

class ICityLockedSector;
class LockedSectorView;

// The floating lock label of a locked sub-sector, taken from the world-space canvas's pool by the
// sub-map view of its city map and kept while the sector's view is shown. Main thread only.
class ILockedSectorLabel {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<ICityLockedSector>&)>;

    ILockedSectorLabel() = default;
    ILockedSectorLabel(const ILockedSectorLabel&) = delete;
    ILockedSectorLabel& operator=(const ILockedSectorLabel&) = delete;
    virtual ~ILockedSectorLabel() = default;

    // Binds the label to the sector: it follows the view (null: nothing) and its lock picture
    // takes the sector's size; then UpdateView.
    virtual void SetTarget(std::shared_ptr<ICityLockedSector> sector, LockedSectorView* target) = 0;
    // The sector changed: the lock picture hides.
    virtual void UpdateView() = 0;
    // The hint the label gives for a sector of that kind (SectorType): a hut names the population
    // it opens at, any other kind asks to open the land around it first.
    virtual void InitHint(int sectorType, int population) = 0;
    // Sounds the tap and shows the floating hint over the label.
    virtual void ShowBlockTooltip() = 0;
    // Called with the label's sector when its lock is clicked (null: nobody hears it).
    virtual void SetOnClick(ClickHandler handler) = 0;
    // Back to its pool: it follows nothing and nobody hears its clicks.
    virtual void FreeObject() = 0;
};

}  // namespace fd
