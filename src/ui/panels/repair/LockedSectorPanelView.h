#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelView.h"
#include "vocabulary/Price.h"

namespace fd::ui {
class Image;
}

namespace fd {

class DraggableUpgradeItem;
class LockedSectorView;
class SpecialItemsTooltip;

// The panel that sells a locked sector for products: a title, one slot card per product of the
// sector's price and the panel's own product tooltip ("ProductGoToTooltip"). A slot dragged and
// released over the panel's own sector on the map (a ray at the point where its drag let it go,
// against the "LockedSubSector" layer) goes back to its place and raises ItemReceived; released
// anywhere else it only returns.
//
// Its parts, found by name: the label "Title", the image "DropArea" (it takes rays only while a
// slot is dragged), the slots under "Slots" (each holds its card) and the tooltip. Main thread only.
class LockedSectorPanelView final : public engine::CloneableComponent<LockedSectorPanelView, PanelView>,
                                    public ILockedSectorPanelView {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kDropArea = "DropArea";
    static constexpr std::string_view kSlots = "Slots";
    static constexpr std::string_view kTooltip = "ProductGoToTooltip";
    static constexpr std::string_view kLockedLayer = "LockedSubSector";

    LockedSectorPanelView() = default;
    LockedSectorPanelView(const LockedSectorPanelView& other)
        : CloneableComponent(other), ILockedSectorPanelView() {}

    // A slot was dropped on the panel's sector.
    signals::Signal<DraggableUpgradeItem*> ItemReceived;
    // The price shown; set on show, none once hidden.
    std::optional<Price> SectorPrice;

    std::optional<std::type_index> PanelKey() const override { return typeid(ILockedSectorPanelView); }
    void Initialize(const std::any& targetView) override;
    void Show() override;
    void Hide() override;

    // The locked sector the panel sells (kept by handle: none once it is gone).
    void SetTargetSector(LockedSectorView* sector);
    LockedSectorView* TargetSector() const { return m_sector.Get(); }
    // A slot let go over `hit` (none: over no locked sector): only the panel's own sector takes it.
    void DropOnSector(DraggableUpgradeItem* slot, const LockedSectorView* hit);

    std::vector<DraggableUpgradeItem*> UpgradeItems() const;
    ui::Image* DragReceiverImage() const;
    SpecialItemsTooltip* ProductGoToTooltip() const;
    std::string Title() const;

private:
    void SlotReleased(DraggableUpgradeItem* slot);

    signals::ConnectionGroup m_slots;
    engine::ObjectRef<LockedSectorView> m_sector;
};

}  // namespace fd
