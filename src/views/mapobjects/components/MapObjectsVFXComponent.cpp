/*
 * Plays pooled canvas effects on one view, in answer to build events and to direct show and hide
 * calls. Each kind has one slot in m_held, and showing a kind frees the effect held there before
 * taking another from the canvas. Effects can return to their pool by themselves and be given to
 * another view, so a held effect is freed or stopped only if it still targets this view. Disposal
 * cuts the model events, frees what is still ours and then lets the base drop the view.
 */
#include "views/mapobjects/components/MapObjectsVFXComponent.h"

#include <array>
#include <memory>

#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/IUserLevelsData.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/ui/hud/ISatisfactionIndicator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Indexed by the numeric value of Effect, so every kind needs a value from 0 to 5; a new kind
// needs a larger array and a place in the list in DisposeComponent.
struct MapObjectsVFXComponent::HeldEffects {
    std::array<engine::ObjectRef<IMapObjectEffect>, 6> slots;
};

MapObjectsVFXComponent::MapObjectsVFXComponent() = default;
// Effects still held at the end go with the canvas's scene objects.
MapObjectsVFXComponent::~MapObjectsVFXComponent() = default;

void MapObjectsVFXComponent::Services::Inject(ioc::Injector& in) {
    in(jWorldSpaceCanvas)(jEditModeService)(jPlayerProfile)(jUserLevelsData);
}

void MapObjectsVFXComponent::Inject(ioc::Injector& in) {
    in(jServices);
}

void MapObjectsVFXComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // A view whose model is not a building gets no build events, but the show and hide methods
    // still work on it.
    const std::shared_ptr<IMapBuilding> building = TargetModel();
    if (building == nullptr) {
        return;
    }
    m_modelEvents += building->EventOnMapObjectBuildStarted().AddListener(
        [this](IMapObject& model) { OnMapObjectBuildingStarted(model); });
    m_modelEvents += building->EventOnMapObjectBuildFinished().AddListener(
        [this](IMapObject& model) { OnMapObjectBuildingFinished(model); });
}

void MapObjectsVFXComponent::OnMapObjectBuildingStarted(IMapObject& model) {
    ShowBuildingStartEffect(model);
}

void MapObjectsVFXComponent::OnMapObjectBuildingFinished(IMapObject& model) {
    // A skipped build gets the speed-up effect in place of the upgrade one. Finished roads get
    // neither unless they were skipped.
    if (model.IsSkipped()) {
        ShowSpeedUpEffect();
    } else {
        const MapObjectView* view = Target();
        const std::shared_ptr<IMapObject> shown = view != nullptr ? view->MapObjectModel() : nullptr;
        if (shown == nullptr || shown->MapObjectType() != MapObjectintTypes::Road) {
            ShowUpgradeFxEffect();
        }
    }
    // Cleared after it has been read, so that the next finish of this model does not count as
    // skipped too.
    model.IsSkipped(false);
}

void MapObjectsVFXComponent::ShowBuildingStartEffect(IMapObject& model) {
    const MapObjectintTypes type = model.MapObjectType();
    if (type == MapObjectintTypes::Road || type == MapObjectintTypes::Walls ||
        type == MapObjectintTypes::Tiles) {
        return;
    }
    PlayFresh(Effect::Build, &IWorldSpaceCanvas::GetBuildEffect);
}

void MapObjectsVFXComponent::ShowSpeedUpEffect() {
    if (jServices->jEditModeService->IsEditModeEnable()) {
        return;
    }
    PlayFresh(Effect::SpeedUp, &IWorldSpaceCanvas::GetSpeedFxItem);
}

void MapObjectsVFXComponent::ShowUpgradeFxEffect() {
    PlayFresh(Effect::Upgrade, &IWorldSpaceCanvas::GetUpgradeFxItem);
}

void MapObjectsVFXComponent::ResetBuildingUpgradeEffect() {
    // The effect plays on and goes back by itself; the next show takes a fresh one.
    if (m_held != nullptr) {
        // Only the reference is dropped, without FreeObject or Stop, so a later show cannot cut
        // this effect short.
        Slot(Effect::Upgrade).Reset();
    }
}

void MapObjectsVFXComponent::ShowSatisfactionIndicator(SatisfactionState state) {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // The level gate is inclusive: if happiness opens at level 5, a player at 4 sees nothing and
    // one at 5 does. Leaving here also keeps an indicator that is already playing.
    if (model == nullptr || !model->IsConstructed() || jServices->jEditModeService->IsEditModeEnable() ||
        jServices->jPlayerProfile->CurrentLevel() < jServices->jUserLevelsData->LevelToOpenHappiness()) {
        return;
    }
    // The indicator held may have been handed to another view since it went back; a fresh one is
    // taken for each show.
    Free(Effect::Satisfaction, view);
    IMapObjectEffect* effect = jServices->jWorldSpaceCanvas->GetSatisfactionChangeItem();
    if (effect == nullptr) {
        return;
    }
    // The state is set before Play. An effect that is not an ISatisfactionIndicator is still
    // played, just without a state.
    if (auto* indicator = engine::CachedDynamicCast<ISatisfactionIndicator>(effect)) {
        indicator->SetSatisfactionState(state);
    }
    Slot(Effect::Satisfaction) =
        engine::ObjectRef<IMapObjectEffect>(engine::CachedDynamicCast<const engine::Object>(effect), effect);
    effect->SetTarget(view);
    effect->Play();
}

void MapObjectsVFXComponent::HideSatisfactionIndicator() {
    StopHeld(Effect::Satisfaction, Target());
}

void MapObjectsVFXComponent::ShowHighlightEffect() {
    PlayFresh(Effect::Highlight, &IWorldSpaceCanvas::GetHighlightFxItem);
}

void MapObjectsVFXComponent::HideHighlightEffect() {
    StopHeld(Effect::Highlight, Target());
}

void MapObjectsVFXComponent::ShowFireEffect() {
    PlayFresh(Effect::Fire, &IWorldSpaceCanvas::GetFireFxItem);
}

void MapObjectsVFXComponent::HideFireEffect() {
    StopHeld(Effect::Fire, Target());
}

IMapObjectEffect* MapObjectsVFXComponent::Held(Effect effect) const {
    return m_held != nullptr ? m_held->slots[static_cast<std::size_t>(effect)].Get() : nullptr;
}

engine::ObjectRef<IMapObjectEffect>& MapObjectsVFXComponent::Slot(Effect effect) {
    // Made on first use, so views that never show an effect hold no slots. Free and StopHeld check
    // m_held themselves to avoid creating it just to clear a slot.
    if (m_held == nullptr) {
        m_held = std::make_unique<HeldEffects>();
    }
    return m_held->slots[static_cast<std::size_t>(effect)];
}

// `take` is the canvas getter for the kind, which lets all the plain effects share this sequence.
// If the canvas gives none, the earlier effect is already gone and the slot stays empty.
void MapObjectsVFXComponent::PlayFresh(Effect kind, IMapObjectEffect* (IWorldSpaceCanvas::*take)()) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    Free(kind, view);
    IMapObjectEffect* effect = (jServices->jWorldSpaceCanvas->*take)();
    if (effect == nullptr) {
        return;
    }
    // Stored before SetTarget and Play, so a hide or disposal set off by them finds the effect in
    // its slot.
    Slot(kind) =
        engine::ObjectRef<IMapObjectEffect>(engine::CachedDynamicCast<const engine::Object>(effect), effect);
    effect->SetTarget(view);
    effect->Play();
}

void MapObjectsVFXComponent::Free(Effect effect, const MapObjectView* view) {
    if (m_held == nullptr) {
        return;
    }
    engine::ObjectRef<IMapObjectEffect>& slot = Slot(effect);
    IMapObjectEffect* held = slot.Get();
    // Emptied before FreeObject, so a nested call cannot free the same effect twice, and the slot
    // is not touched afterwards.
    slot.Reset();
    // An effect that went back by itself follows nothing, or another view by now: it is not ours.
    if (held != nullptr && view != nullptr && held->Target() == view) {
        held->FreeObject();
    }
}

void MapObjectsVFXComponent::StopHeld(Effect effect, const MapObjectView* view) {
    if (m_held == nullptr) {
        return;
    }
    engine::ObjectRef<IMapObjectEffect>& slot = Slot(effect);
    IMapObjectEffect* held = slot.Get();
    slot.Reset();
    // The same ownership test as in Free: if the effect held for this view now targets another
    // one, it is forgotten here and plays on there.
    if (held != nullptr && view != nullptr && held->Target() == view) {
        held->Stop();
    }
}

void MapObjectsVFXComponent::DisposeComponent() {
    m_modelEvents.DisconnectAll();
    // Read before the base disposal, because without the view Free could not recognise its own
    // effects and would leave them playing.
    const MapObjectView* view = Target();
    for (const Effect effect : {Effect::Build, Effect::SpeedUp, Effect::Upgrade, Effect::Satisfaction,
                                Effect::Highlight, Effect::Fire}) {
        Free(effect, view);
    }
    m_held.reset();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
