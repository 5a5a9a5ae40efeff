/*
 * Moves one remembered highlight between map object views, with smaller switches for pick focus,
 * static animations and a renderer's outline values. Highlight is the main path: it announces the
 * view, turns the camera's highlight on, clears the component remembered before, then remembers
 * and lights the new one. SetGrayscale puts the camera's grayscale in front of that path. Inject
 * has to run first, because it fills the pointers and builds the cache these steps use. The
 * removal methods leave the camera flags as they were set.
 */
#include "views/map/HighlightController.h"

#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

namespace fd {

// Both are defined here, where LocalAddressableCache is a complete type; the header only declares
// it, and the unique_ptr member needs the full type to delete it.
HighlightController::HighlightController() = default;
HighlightController::~HighlightController() = default;

void HighlightController::Inject(ioc::Injector& in) {
    in(jGameCamera)(jGlobalMapObjectViewSettings)(jAddressables)(jOnHighlightChanged);
    // Comes after the injection because it dereferences jAddressables.
    m_cache = std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
}

engine::MaterialPtr HighlightController::SelectedMaterial() {
    const std::shared_ptr<assets::MaterialAsset> asset =
        m_cache->LoadAsset(&jGlobalMapObjectViewSettings->SelectedBuildingMaterial());
    return asset != nullptr ? asset->Material() : nullptr;
}

void HighlightController::Highlight(MapObjectView& view) {
    // Sent before the component lookup, so listeners also hear of a view that has no colour
    // highlight component.
    jOnHighlightChanged->Dispatch(&view, true);
    jGameCamera->SetHighlightActive(true);
    if (ColorHighlightComponent* last = m_lastHighlightComponent.Get()) {
        last->RemoveHighlighting();
    }
    ColorHighlightComponent* component = view.GetCachedComponent<ColorHighlightComponent>();
    // Stored even when the component is null, so a later RemoveLastHighlight does not reach back
    // to the view before this one.
    m_lastHighlightComponent = engine::ObjectRef<ColorHighlightComponent>(&view, component);
    if (component == nullptr) {
        return;
    }
    component->HighlightMaterial = SelectedMaterial();
    component->SetHighlighting(false);
}

void HighlightController::SetGrayscale(MapObjectView& view) {
    jGameCamera->SetGrayscaleActive(true);
    Highlight(view);
}

void HighlightController::RemoveLastHighlight() {
    // The reference is not reset, so a second call reaches the same component again.
    if (ColorHighlightComponent* last = m_lastHighlightComponent.Get()) {
        last->RemoveHighlighting();
    }
}

void HighlightController::RemoveHighlight(MapObjectView& view) {
    if (auto* component = view.GetCachedComponent<ColorHighlightComponent>()) {
        component->RemoveHighlighting();
    }
}

void HighlightController::ChangeHighlightForProduct(MapObjectView& view, bool on) {
    auto* pick = view.GetCachedComponent<PickFocusComponent>();
    if (pick == nullptr) {
        return;
    }
    if (on) {
        pick->SetFocusing();
    } else {
        pick->RemoveFocusing();
    }
}

void HighlightController::ChangeHighlightForQuest(MapObjectView& view, bool on) {
    // Debris a quest wants glows as debris a locked sector needs does.
    ChangeHighlightForProduct(view, on);
}

void HighlightController::EnableBuildingsAnimation(MapObjectView& view) {
    if (auto* animations = view.GetCachedComponent<MapObjectStaticAnimations>()) {
        animations->SwitchAnimationsRenders(true);
    }
}

bool HighlightController::HighlightAllowed(const IMapObject* model) {
    return model == nullptr || (model->IsConstructed() && model->IsVerificated());
}

void HighlightEffectOverride::Apply() {
    if (TargetRenderer == nullptr) {
        TargetRenderer = GetGameObject().GetComponent<engine::Renderer>();
    }
    if (TargetRenderer == nullptr) {
        return;
    }
    engine::MaterialPropertyBlock block;
    // Starts from the renderer's current block, so other values in it are written back along with
    // the two set here.
    TargetRenderer->GetPropertyBlock(block);
    block.SetFloat(kParamOutlineWidth, Outline);
    block.SetFloat(kParamOutlineClipping, Clipping);
    TargetRenderer->SetPropertyBlock(block);
}

}  // namespace fd
