#pragma once

#include <optional>
#include <string_view>
#include <typeindex>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/BuildingPanelView.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

class IEditModeService;
class ISoundManager;
class SignalOnNonPlayableBuildTap;

// The panel of a school, police station, hospital or entertainment building: the building's name
// in upper case, the population it lets the city hold and its upgrade button; both texts are
// emptied when it hides. Parts found by name: the labels "Name" and "Population", the upgrade
// button "UpgradeButton" and the exit button "ExitButton". Main thread only.
class EntertaimentPanelView final
    : public engine::CloneableComponent<EntertaimentPanelView, BuildingPanelView<IServiceBuildingMapObject>>,
      public IEntertaimentPanelView {
public:
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kPopulation = "Population";
    static constexpr std::string_view kUpgradeButton = "UpgradeButton";
    static constexpr std::string_view kExitButton = "ExitButton";

    EntertaimentPanelView() = default;
    EntertaimentPanelView(const EntertaimentPanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(IEntertaimentPanelView); }

    void Initialize(const std::any& param) override;
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::ScopedConnection m_exit;
};

// While the panel is shown the building is greyed out around and a tap on any non-playable
// building closes the panel; its upgrade button opens the upgrade-with-products panel for the
// building and closes this one. Hiding leaves the building grey only while edit mode shows the
// areas of effect.
class EntertainmentPanelMediator final
    : public BuildingPanelMediator<IServiceBuildingMapObject, EntertaimentPanelView, IEntertaimentPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    SignalOnNonPlayableBuildTap* jSignalOnNonPlayableBuildTap = nullptr;
    IEditModeService* jEditModeService = nullptr;
    ISoundManager* jSoundManager = nullptr;

    void OnUpgradeButtonClick();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    signals::ScopedConnection m_nonPlayableTap;
};

// The entertainment panel's mediator, and its template where the context has the registry.
void EntertainmentPanelBinds(ioc::Context& context);

}  // namespace fd
