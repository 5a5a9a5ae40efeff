#pragma once

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class IEditModeService;
class IMapObject;
class IMapObjectEffect;
class IWorldSpaceCanvas;

// The effects over a building ("VFXComponent"): the build start effect when its construction
// starts, and when it finishes the speed-up effect (construction skipped, which clears the skipped
// flag) or the upgrade effect. Roads, walls and tiles show no build start effect, roads no upgrade
// effect either. Each show takes a fresh effect from the world-space canvas and hands back the one
// held before, so an effect given back is never played again through a stale reference; disposal
// hands back every effect held. Main thread only.
class MapObjectsVFXComponent final : public MapObjectViewComponent, public IMapObjectsVfxComponent {
public:
    MapObjectsVFXComponent();
    ~MapObjectsVFXComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    void OnMapObjectBuildingStarted(IMapObject& model);
    void OnMapObjectBuildingFinished(IMapObject& model);
    void ShowBuildingStartEffect(IMapObject& model);
    void ShowSpeedUpEffect();
    void ResetBuildingUpgradeEffect();

    // IMapObjectsVfxComponent.
    void ShowUpgradeFxEffect() override;
    void HideSatisfactionIndicator() override {}

    // The effects last taken; null while none was (one that went back by itself stays named until
    // the next show or disposal, which then leave it alone).
    IMapObjectEffect* BuildingBuildEffect() const { return m_build.Get(); }
    IMapObjectEffect* BuildingSpeedUpEffect() const { return m_speedUp.Get(); }
    IMapObjectEffect* BuildingUpgradeEffect() const { return m_upgrade.Get(); }

    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;  // not owned
    IEditModeService* jEditModeService = nullptr;    // not owned

private:
    // Hands back the effect held in `slot` (when any) and plays a fresh one from `take` over the view.
    void PlayFresh(engine::ObjectRef<IMapObjectEffect>& slot, IMapObjectEffect* (IWorldSpaceCanvas::*take)());
    // Forgets the effect in `slot` and hands it back when it still plays over `view`.
    static void Free(engine::ObjectRef<IMapObjectEffect>& slot, const MapObjectView* view);

    // The canvas's pools hold them; they go with the canvas.
    engine::ObjectRef<IMapObjectEffect> m_build;
    engine::ObjectRef<IMapObjectEffect> m_speedUp;
    engine::ObjectRef<IMapObjectEffect> m_upgrade;
    signals::ConnectionGroup m_modelEvents;
};

}  // namespace fd
