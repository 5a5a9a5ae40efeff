#pragma once

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/ioc/Shared.h"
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
class IPlayerProfile;
class IUserLevelsData;
class IWorldSpaceCanvas;
enum class SatisfactionState : std::int32_t;

// The effects over a building ("VFXComponent"): the build start effect when its construction
// starts, and when it finishes the speed-up effect (construction skipped, which clears the skipped
// flag) or the upgrade effect. Roads, walls and tiles show no build start effect, roads no upgrade
// effect either. The satisfaction indicator shows a dwelling's mood once it is built, outside edit
// mode, from the happiness level on; the highlight and fire effects show on request. Each show
// takes a fresh effect from the world-space canvas and hands back the one held before, so an
// effect given back is never played again through a stale reference; a hide hands back what it
// stops and forgets it, and disposal hands back only what is still held. Main thread only.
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
    void HideSatisfactionIndicator() override;

    void ShowSatisfactionIndicator(SatisfactionState state);
    void ShowHighlightEffect();
    void HideHighlightEffect();
    void ShowFireEffect();
    void HideFireEffect();

    // The effects last taken; null while none was (one that went back by itself stays named until
    // the next show or disposal, which then leave it alone).
    IMapObjectEffect* BuildingBuildEffect() const { return m_build.Get(); }
    IMapObjectEffect* BuildingSpeedUpEffect() const { return m_speedUp.Get(); }
    IMapObjectEffect* BuildingUpgradeEffect() const { return m_upgrade.Get(); }
    IMapObjectEffect* BuildingSatisfactionChangeEffect() const { return m_satisfaction.Get(); }
    IMapObjectEffect* HighlightEffect() const { return m_highlight.Get(); }
    IMapObjectEffect* FireEffect() const { return m_fire.Get(); }

    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;  // not owned
        IEditModeService* jEditModeService = nullptr;    // not owned
        IPlayerProfile* jPlayerProfile = nullptr;        // not owned
        IUserLevelsData* jUserLevelsData = nullptr;      // not owned
    };
    ioc::Shared<Services> jServices;

private:
    // Hands back the effect held in `slot` (when any) and plays a fresh one from `take` over the view.
    void PlayFresh(engine::ObjectRef<IMapObjectEffect>& slot, IMapObjectEffect* (IWorldSpaceCanvas::*take)());
    // Forgets the effect in `slot` and hands it back when it still plays over `view`.
    static void Free(engine::ObjectRef<IMapObjectEffect>& slot, const MapObjectView* view);
    // Forgets the effect in `slot` and stops it (back to its pool) when it still plays over `view`.
    static void StopHeld(engine::ObjectRef<IMapObjectEffect>& slot, const MapObjectView* view);

    // The canvas's pools hold them; they go with the canvas.
    engine::ObjectRef<IMapObjectEffect> m_build;
    engine::ObjectRef<IMapObjectEffect> m_speedUp;
    engine::ObjectRef<IMapObjectEffect> m_upgrade;
    engine::ObjectRef<IMapObjectEffect> m_satisfaction;
    engine::ObjectRef<IMapObjectEffect> m_highlight;
    engine::ObjectRef<IMapObjectEffect> m_fire;
    signals::ConnectionGroup m_modelEvents;
};

}  // namespace fd
