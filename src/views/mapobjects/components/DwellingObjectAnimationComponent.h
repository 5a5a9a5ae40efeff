#pragma once

#include <memory>
#include <string_view>

#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IMapBuilding;
class SignalOnMapBuildingUpgradeVerificated;

// Plays a dwelling's work animation once its first level is built and its idle animation before
// ("DwellingObjectAnimationComponent"): the view's animator gets the trigger at the start of each
// use and again when the server confirms an upgrade of the view's own building. A view without an
// animator is left alone. Main thread only.
class DwellingObjectAnimationComponent final : public MapObjectViewComponent {
public:
    // The animator triggers of a built and of an unbuilt dwelling.
    static constexpr std::string_view kConstructedFinishedAnimationId = "Work";
    static constexpr std::string_view kStartConstructionAnimationId = "Idle";

    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    SignalOnMapBuildingUpgradeVerificated* jSignalOnMapBuildingUpgradeVerificated = nullptr;

private:
    void SetTrigger();
    void OnUpgradeVerificated(const std::shared_ptr<IMapBuilding>& building);

    signals::ScopedConnection m_onUpgradeVerificated;
};

}  // namespace fd
