/*
 * Puts the focus material and a blinking outline on the front state of a locked sector and takes
 * them off again. SetFocusing hands the front renderer to the material stack of
 * MapObjectStaticAnimations, swaps in FocusMaterial and then listens for state changes, so that
 * OnStateIndexChanged can repeat the swap on the new front state. RemoveFocusing ends the blink
 * and the listening, then pops the stack. The base's focus flag keeps a second SetFocusing from
 * pushing again.
 */
#include "views/mapobjects/components/LockedAreaFocusComponent.h"

#include <typeinfo>

#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/kinds/ILockedSectorSprites.h"
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

void LockedAreaFocusComponent::InitializeComponent(MapObjectView& target) {
    // Set before the base initialises, so an override called from there already finds the sector's
    // sprites.
    m_lockedSector = LockedSectorViewOf(&target);
    ColorFocusComponent::InitializeComponent(target);
}

void LockedAreaFocusComponent::DisposeComponent() {
    // The base goes first, while Sprites() can still reach the sector.
    ColorFocusComponent::DisposeComponent();
    m_stateChanges.Disconnect();
    m_lockedSector = nullptr;
}

ILockedSectorSprites* LockedAreaFocusComponent::Sprites() const {
    return m_lockedSector != nullptr ? m_lockedSector->Sprites() : nullptr;
}

void LockedAreaFocusComponent::InitializeSpriteRenderer() {
    if (FocusMaterial == nullptr) {
        LoadFocusMaterial();
    }
    ILockedSectorSprites* sprites = Sprites();
    if (sprites == nullptr) {
        return;
    }
    // The idle material is whatever the front renderer holds at this moment; without a front
    // renderer it is null.
    const ui::SpriteRenderer* front = sprites->GetSpriteRendererForCurrentState();
    IdleMaterial = front != nullptr ? front->SharedMaterial() : nullptr;
    sprites->SetIdleMaterial(IdleMaterial);
}

std::vector<ui::SpriteRenderer*> LockedAreaFocusComponent::GetSpritesList() {
    ILockedSectorSprites* sprites = Sprites();
    // States count from zero and the front one is the last: with 3 states it is index 2.
    return sprites != nullptr ? sprites->GetStateSprites(sprites->GetStatesNumber() - 1)
                              : std::vector<ui::SpriteRenderer*>{};
}

void LockedAreaFocusComponent::SetFocusing() {
    ILockedSectorSprites* sprites = Sprites();
    if (sprites == nullptr || IsFocusActive()) {
        return;
    }
    SetFocusActive(true);
    // Without a focus material (none authored) the sprites keep theirs and only the outline blinks.
    if (FocusMaterial != nullptr) {
        // The push precedes the highlighting, while the renderer still carries the material
        // underneath the focus.
        if (auto* animations = Target()->GetCachedComponent<MapObjectStaticAnimations>()) {
            animations->PushMaterial(sprites->GetSpriteRendererForCurrentState());
        }
        sprites->SetHighlightingForCurrentState(FocusMaterial);
    }
    m_stateChanges =
        sprites->OnStateIndexChanged().AddListener([this](int states) { OnStateIndexChanged(states); });
    StartBlink();
}

void LockedAreaFocusComponent::OnStateIndexChanged(int /*states*/) {
    ILockedSectorSprites* sprites = Sprites();
    if (!IsFocusActive() || sprites == nullptr) {
        return;
    }
    // The new front state takes the material without a second push, so the single pop in
    // RemoveFocusing still matches the single push.
    if (FocusMaterial != nullptr) {
        sprites->SetHighlightingForCurrentState(FocusMaterial);
    }
    // The outline moves to the new front state too.
    StartBlink();
}

void LockedAreaFocusComponent::RemoveFocusing() {
    StopBlink();
    if (!IsFocusActive()) {
        return;
    }
    m_stateChanges.Disconnect();
    ILockedSectorSprites* sprites = Sprites();
    MapObjectView* view = Target();
    auto* animations = view != nullptr ? view->GetCachedComponent<MapObjectStaticAnimations>() : nullptr;
    if (sprites != nullptr && animations != nullptr && FocusMaterial != nullptr) {
        // May be null: the panel then counts as hidden and the sprites go back to their default
        // material.
        const IUIManager* uiManager = view->jServices->jUIManager;
        animations->PopMaterial(
            FocusMaterial,
            [sprites]() -> engine::MaterialPtr {
                const ui::SpriteRenderer* front = sprites->GetSpriteRendererForCurrentState();
                return front != nullptr ? front->SharedMaterial() : nullptr;
            },
            [sprites, uiManager](const engine::MaterialPtr& underneath) {
                sprites->SetHighlightingForCurrentState(underneath);
                // The locked sector panel keeps its highlight on the sector.
                if (uiManager == nullptr || !uiManager->IsViewVisible(typeid(ILockedSectorPanelView))) {
                    sprites->RevertMaterialToDefault();
                }
            },
            nullptr,
            [this, sprites] {
                // This path puts back the material noted by InitializeSpriteRenderer and reverts
                // without asking about the panel.
                sprites->SetHighlightingForCurrentState(IdleMaterial);
                sprites->RevertMaterialToDefault();
            });
    }
    SetFocusActive(false);
}

}  // namespace fd
