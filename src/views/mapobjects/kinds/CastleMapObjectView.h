#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

namespace fd {

class HideWindowSignal;
class IMapObjectsData;
class IPanelOpeningGate;
class IPopupManager;
class ShowRepairSeaportPanelSignal;

// The view of the castle, which stands in the town and cannot be moved. A tap on a repaired castle
// opens its panel (hiding it first when it is open) when the panel-opening gate lets it; on an
// unrepaired one it skips the repair timer while it runs, opens the castle when the timer has run,
// and else asks for the repair bubble. Main thread only.
class CastleMapObjectView final
    : public engine::CloneableComponent<CastleMapObjectView, AGlobalCityBuildingView> {
public:
    void Inject(ioc::Injector& in) override;

    // The global building's initialisation, then the timer of the castle's rewards (logged when the
    // model has none).
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // Hides the satisfaction indicator, then the building view's disposal.
    void DisposeView() override;
    // Always the town.
    std::optional<Id<IBusinessSector>> SectorId() const override;
    // The collider from the sprite and the transform.
    void SetColliderMesh() override;
    // Only the upgrade effect; the construction animation is left as it is.
    void OnMapObjectBuildingRepaired() override;

    void ShowCastlePanel();
    // Asks for the repair bubble for this view.
    void ShowRepairBubble();

    IPopupManager* jPopupManager = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IPanelOpeningGate* jPanelOpeningGate = nullptr;
    ShowRepairSeaportPanelSignal* jShowRepairSeaportPanelSignal = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnObjectTapInternal() override;
    // Nothing while the build confirm panel is active; else the punch and the castle's panel.
    void OnBuildingTap() override;

private:
    void RefreshAttention();
};

}  // namespace fd
