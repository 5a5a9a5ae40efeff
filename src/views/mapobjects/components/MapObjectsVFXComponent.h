#pragma once

#include <cstdint>
#include <memory>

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
    IMapObjectEffect* BuildingBuildEffect() const { return Held(Effect::Build); }
    IMapObjectEffect* BuildingSpeedUpEffect() const { return Held(Effect::SpeedUp); }
    IMapObjectEffect* BuildingUpgradeEffect() const { return Held(Effect::Upgrade); }
    IMapObjectEffect* BuildingSatisfactionChangeEffect() const { return Held(Effect::Satisfaction); }
    IMapObjectEffect* HighlightEffect() const { return Held(Effect::Highlight); }
    IMapObjectEffect* FireEffect() const { return Held(Effect::Fire); }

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
    enum class Effect : std::uint8_t { Build, SpeedUp, Upgrade, Satisfaction, Highlight, Fire };
    struct HeldEffects;

    IMapObjectEffect* Held(Effect effect) const;
    // The slot of `effect`, the slots made when the view first takes an effect.
    engine::ObjectRef<IMapObjectEffect>& Slot(Effect effect);
    // Hands back the effect held for `effect` (when any) and plays a fresh one from `take` over the view.
    void PlayFresh(Effect effect, IMapObjectEffect* (IWorldSpaceCanvas::*take)());
    // Forgets the effect held for `effect` and hands it back when it still plays over `view`.
    void Free(Effect effect, const MapObjectView* view);
    // Forgets the effect held for `effect` and stops it (back to its pool) when it still plays over `view`.
    void StopHeld(Effect effect, const MapObjectView* view);

    // The effects taken during this use, by Effect; null until the first. The canvas's pools hold
    // the effects; they go with the canvas.
    std::unique_ptr<HeldEffects> m_held;
    signals::ConnectionGroup m_modelEvents;
};

}  // namespace fd
