#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IConstructionController;
class IGameCameraModel;
class IMapObject;
class IMapObjectEffect;
class IProductionActivity;
class IWorldSpaceCanvas;
class OnProductProduceAndCollectSignal;
class SignalOnConstructControllerChangeState;

// The building's own animator between "Work" while some slot produces and "Idle" otherwise
// ("ProductionBuildingAnimationComponent"). A model that is no production building leaves it
// inert. Main thread only.
class ProductionBuildingAnimationComponent final : public MapObjectViewComponent {
public:
    static constexpr const char* WorkAnimationId = "Work";
    static constexpr const char* IdleAnimationId = "Idle";

    ProductionBuildingAnimationComponent();
    ~ProductionBuildingAnimationComponent() override;

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

private:
    void SetTrigger();
    void OnStartProduction();
    // A confirmed finish or a shipped slot: idle once nothing produces.
    void OnSlotDone();

    IProductionActivity* m_productionBuilding = nullptr;  // the view's model, while it has one
    std::shared_ptr<IMapObject> m_model;                  // keeps it while listened to
    signals::ConnectionGroup m_events;
};

// The work effect over a producing building and the downtime effect over an idle one, taken from the
// world-space canvas ("ProductionInProgressComponent"); neither while the building is upgraded or
// has products to collect, in build mode, while its attention shows or the camera is grey. At most
// one effect shows; an effect handed back by itself is dropped, never stopped again. Main thread
// only.
class ProductionInProgressComponent final : public MapObjectViewComponent {
public:
    ProductionInProgressComponent();
    ~ProductionInProgressComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    void UpdateEffects();
    void StopEffects();
    bool IsPreConditionSatisfied() const;
    void PlayEffects();
    void StopWorkInProgressEffect();
    void StopDowntimeEffect();

    // The effects shown; null while none is.
    IMapObjectEffect* WorkInProgressEffect() const;
    IMapObjectEffect* DowntimeEffect() const;

    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;                                             // not owned
    IConstructionController* jConstructionController = nullptr;                                 // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    OnProductProduceAndCollectSignal* jOnProductProduceAndCollectSignal = nullptr;              // not owned
    IGameCameraModel* jGameCameraModel = nullptr;                                               // not owned

private:
    // The effect in `slot` while it still plays over this view; a stale one is forgotten.
    IMapObjectEffect* Held(engine::ObjectRef<IMapObjectEffect>& slot) const;
    void Stop(engine::ObjectRef<IMapObjectEffect>& slot);
    void Start(engine::ObjectRef<IMapObjectEffect>& slot, IMapObjectEffect* (IWorldSpaceCanvas::*take)());

    IProductionActivity* m_productionBuilding = nullptr;  // the view's model, while it has one
    std::shared_ptr<IMapObject> m_model;                  // keeps it while listened to
    // The canvas's pools hold them.
    mutable engine::ObjectRef<IMapObjectEffect> m_workInProgressEffect;
    mutable engine::ObjectRef<IMapObjectEffect> m_downtimeEffect;
    rx::Disposable m_grayscaleEffectDisposable;
    signals::ConnectionGroup m_events;
};

}  // namespace fd
