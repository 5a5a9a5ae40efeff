#pragma once

#include <memory>
#include <typeindex>

#include "platform/engine/Object.h"
#include "platform/ioc/Shared.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IConstructionProgressBar;
class IMapObject;
class IWorldSpaceCanvas;
class SignalOnGroundTap;
class SignalOnMapObjectViewTap;
class WindowOpenedSignal;

// The construction bar over an object while it is built, upgraded or runs its object timer
// ("ProgressBarComponent"): taken from the world-space canvas at the build or timer start (or at
// the view's initialisation when the object is mid-build, mid-upgrade or mid-timer) and handed back
// at the finish. Roads, walls and tiles never get one. While a bar shows, a tap on the object shows
// its skip button; a tap on another idle object, on the ground, or an opened window hides it.
// Main thread only.
class MapObjectProgressBarComponent final : public MapObjectViewComponent {
public:
    MapObjectProgressBarComponent();
    ~MapObjectProgressBarComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    void AddProgressBar();
    void RemoveProgressBar();
    void SetActiveSkipButton(bool isActive);
    void OnMapObjectBuildingStarted(IMapObject& model);
    void OnMapObjectBuildingMoved(IMapObject& model);
    void OnMapObjectBuildingFinished(IMapObject& model);
    void OnTapMapObjectView(MapObjectView* view);
    void OnTapGroud();
    void OnViewOpen(std::type_index windowType);

    // The bar shown; null while there is none.
    IConstructionProgressBar* ConstructionProgressBar() const;

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;                 // not owned
        SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;  // not owned
        SignalOnGroundTap* jSignalOnGroundTap = nullptr;                // not owned
        WindowOpenedSignal* jWindowOpenedSignal = nullptr;              // not owned
    };
    ioc::Shared<Services> jServices;

private:
    struct Shown;

    void StopListeningToInput();

    // The bar with the input it hears while it shows; null while there is none.
    std::unique_ptr<Shown> m_shown;
    signals::ConnectionGroup m_modelEvents;
};

}  // namespace fd
