#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/signals/Signal.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/kinds/INeedPowerMapObjectView.h"

namespace fd {

class ICityPopulation;
class IDwellingHouseMapObject;
class IHighlightController;
class IMapObjectsData;
class IPanelOpeningGate;
class IPopupManager;
class SignalInitializeDwellingView;
class SignalMapObjectViewDrag;

// The view of a dwelling house. A house made at level 0 is raised to level 1 as it is shown (its
// construction animation is kept until then). A tap skips or starts the timer of a house reached by
// merging, opens it when its timer has run, follows an open dwelling panel to this house, and else,
// when the panel-opening gate lets it, claims the house's rewards or opens its upgrade panel. The
// upgrade attention asks the city's population limit first. Main thread only.
class DwellingMapObjectView final
    : public engine::CloneableComponent<DwellingMapObjectView, AMapBuildingView>,
      public INeedPowerMapObjectView {
public:
    DwellingMapObjectView() = default;
    // A clone copies the template's serialized fields only (see MapObjectView).
    DwellingMapObjectView(const DwellingMapObjectView& other)
        : engine::CloneableComponent<DwellingMapObjectView, AMapBuildingView>(other),
          INeedPowerMapObjectView() {}

    void Inject(ioc::Injector& in) override;

    // The model as a dwelling house; null when it is not one.
    std::shared_ptr<IDwellingHouseMapObject> TargetModel() const;

    // The building view's initialisation; a model at level 0 goes to level 1, a model with timed
    // rewards starts their timer; then the view listens to drags, the construct mode and the
    // model's build end, and announces itself (SignalInitializeDwellingView).
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // Stops listening, hides the satisfaction indicator, then the building view's disposal.
    void DisposeView() override;
    // The model's flag, and then its manual unblock.
    bool IsMovable() const override;
    // While the model is below level 1.
    bool KeepConstructAnimation() const override;

    IPopupManager* jPopupManager = nullptr;
    ICityPopulation* jCityPopulation = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IHighlightController* jHighlightController = nullptr;  // when bound
    IPanelOpeningGate* jPanelOpeningGate = nullptr;
    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalInitializeDwellingView* jSignalInitializeDwellingViewDispatch = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;
    // The upgrade panel when the population gain of the upgrade (C − 2P, C and P the population of
    // the house's level and of the level below) fits the city; else the population limit popup.
    void OnUpgradeAttentionTap() override;

private:
    void RefreshAttention();

    signals::ConnectionGroup m_dwellingListeners;
    signals::ScopedConnection m_buildFinished;
};

}  // namespace fd
