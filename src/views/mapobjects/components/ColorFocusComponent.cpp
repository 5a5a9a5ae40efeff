/*
 * Lays a focus material over a building's sprites and blinks their outline colour by frame time.
 * SetFocusing pushes the material and calls StartBlink, which records the sprites' property blocks
 * and subscribes BlinkStep to the frames; RemoveFocusing undoes both in reverse order. While
 * m_sprites is set the sprites wear changed blocks, and m_materialPushed tells whether there is a
 * material to pop. Popping needs the view, so it must come before the base class lets go of it.
 */
#include "views/mapobjects/components/ColorFocusComponent.h"

#include <cmath>

#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Gradient.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

namespace fd {

namespace {

// 0 -> 1 in the first second, 1 -> 0 in the next, and so on.
float PingPongOfOne(double t) {
    // Expects t to be zero or more: 0.25 gives 0.25, 1.5 gives 2 - 1.5 = 0.5, and 2.0 wraps round
    // to 0.
    const double inTwo = std::fmod(t, 2.0);
    return static_cast<float>(inTwo <= 1.0 ? inTwo : 2.0 - inTwo);
}

}  // namespace

// The three vectors run in parallel, one entry per sprite in the same order. A sprite that is gone
// yields null and is passed over, while its block stays so that the indices still match.
void ColorFocusComponent::ListOfVisibleSprites::Apply(float phase) {
    const engine::Color color = gradient != nullptr ? gradient->Evaluate(phase) : engine::Color{};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        currentProps[i].SetColor(kColorOut, color);
        if (ui::SpriteRenderer* sprite = sprites[i].Get()) {
            sprite->SetPropertyBlock(currentProps[i]);
        }
    }
}

void ColorFocusComponent::ListOfVisibleSprites::Restore() {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (ui::SpriteRenderer* sprite = sprites[i].Get()) {
            sprite->SetPropertyBlock(initialProps[i]);
        }
    }
}

ColorFocusComponent::ColorFocusComponent() = default;

ColorFocusComponent::~ColorFocusComponent() {
    // The frame callback captures this, so it must not outlive the component.
    m_blink.Dispose();
}

void ColorFocusComponent::Inject(ioc::Injector& in) {
    // The settings may stay null, and the code that reads them checks for it; the other two are
    // used without a check, so they must be injected before focusing.
    in.IfBound(jGlobalMapObjectViewSettings)(jAddressables)(jFrameHooks);
}

void ColorFocusComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    InitializeSpriteRenderer();
}

void ColorFocusComponent::InitializeSpriteRenderer() {
    const ui::SpriteRenderer* renderer = Target() != nullptr ? Target()->SpriteRenderer() : nullptr;
    IdleMaterial = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void ColorFocusComponent::LoadFocusMaterial() {
    // Settings without a focus material (a unit fixture's defaults) leave the sprites' own.
    if (jGlobalMapObjectViewSettings == nullptr ||
        jGlobalMapObjectViewSettings->FocusedBuildingMaterial().AssetGuid().empty()) {
        return;
    }
    if (m_addressableCache == nullptr) {
        m_addressableCache = std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
    }
    const std::shared_ptr<assets::MaterialAsset> asset =
        m_addressableCache->LoadAsset(&jGlobalMapObjectViewSettings->FocusedBuildingMaterial());
    FocusMaterial = asset != nullptr ? asset->Material() : nullptr;
}

void ColorFocusComponent::DisposeComponent() {
    // Runs first, while Target and IdleMaterial are still there to pop the material with. The
    // cache is disposed after that, not while the sprites may still use its material.
    RemoveFocusing();
    StopBlink();
    MapObjectViewComponent::DisposeComponent();
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
    FocusMaterial = nullptr;
    IdleMaterial = nullptr;
}

std::vector<ui::SpriteRenderer*> ColorFocusComponent::GetSpritesList() {
    std::vector<ui::SpriteRenderer*> sprites;
    if (Target() != nullptr && Target()->SpriteRenderer() != nullptr) {
        sprites.push_back(Target()->SpriteRenderer());
    }
    return sprites;
}

void ColorFocusComponent::SetFocusing() {
    // A second push would need a second pop, while RemoveFocusing pops once.
    if (m_isFocusActive) {
        return;
    }
    m_isFocusActive = true;
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // Loaded at the first focus, not with every view: most views are never focused.
    if (FocusMaterial == nullptr) {
        LoadFocusMaterial();
    }
    // Without a focus material (none authored) the sprites keep theirs and only the outline blinks.
    auto* animations = view->GetCachedComponent<MapObjectStaticAnimations>();
    if (animations != nullptr && FocusMaterial != nullptr) {
        // Pushed before the next call replaces it, while the main sprite still wears its earlier
        // material.
        animations->PushMaterial(view->SpriteRenderer());
        animations->SetMaterialToAllSprites(FocusMaterial);
        m_materialPushed = true;
    }
    StartBlink();
}

void ColorFocusComponent::RemoveFocusing() {
    MapObjectView* view = Target();
    if (!m_isFocusActive || view == nullptr) {
        return;
    }
    StopBlink();
    auto* animations = view->GetCachedComponent<MapObjectStaticAnimations>();
    if (animations != nullptr && m_materialPushed) {
        // While the view is disposed the animations component may already have let go of it:
        // the material then goes on the view itself, so that the pooled view keeps no focus look.
        const auto give = [view, animations](const engine::MaterialPtr& material) {
            if (animations->Target() != nullptr) {
                animations->SetMaterialToAllSprites(material);
            } else {
                view->Material(material);
            }
        };
        // The last callback reads IdleMaterial through this when it runs, hence DisposeComponent
        // clears that field after the removal.
        animations->PopMaterial(
            FocusMaterial,
            [view]() -> engine::MaterialPtr {
                const ui::SpriteRenderer* renderer = view->SpriteRenderer();
                return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
            },
            give, nullptr, [this, give] { give(IdleMaterial); });
    }
    m_materialPushed = false;
    m_isFocusActive = false;
}

void ColorFocusComponent::StartBlink() {
    // An older blink has to give its blocks back first, or its coloured blocks would be recorded
    // below as the sprites' own.
    StopBlink();
    auto list = std::make_unique<ListOfVisibleSprites>();
    if (jGlobalMapObjectViewSettings != nullptr) {
        list->gradient = &jGlobalMapObjectViewSettings->FocusedBuildingColor();
        list->overrideWidth = true;
        list->width = jGlobalMapObjectViewSettings->FocusedBuildingOutlineWidth();
        m_waitLeft = jGlobalMapObjectViewSettings->TimeWaitBeforeFocusAnimation();
    } else {
        m_waitLeft = 0.0;
    }
    for (ui::SpriteRenderer* sprite : GetSpritesList()) {
        engine::MaterialPropertyBlock block;
        sprite->GetPropertyBlock(block);
        list->sprites.emplace_back(sprite);
        // Stored before the width is set, so restoring takes back the width as well as the colour.
        list->initialProps.push_back(block);
        if (list->overrideWidth) {
            block.SetFloat(kOutlineWidth, list->width);
        }
        list->currentProps.push_back(block);
    }
    list->Apply(0.0f);
    m_sprites = std::move(list);
    m_blinkTime = 0.0;
    m_blink = rx::FrameScheduler(*jFrameHooks).EveryUpdate([this](double delta) { BlinkStep(delta); });
}

void ColorFocusComponent::BlinkStep(double delta) {
    if (Target() == nullptr || m_sprites == nullptr) {
        StopBlink();
        return;
    }
    // The frame that ends the wait also draws phase 0, and the overshoot is dropped. With a wait
    // of 0.5 and frames of 0.3, the first leaves 0.2 and returns; the second leaves -0.1, draws
    // phase 0 and moves m_blinkTime to 0.3, which the third frame draws.
    if (m_waitLeft > rx::FrameScheduler::kTolerance) {
        m_waitLeft -= delta;
        if (m_waitLeft > rx::FrameScheduler::kTolerance) {
            return;
        }
    }
    m_sprites->Apply(PingPongOfOne(m_blinkTime));
    m_blinkTime += delta;
}

void ColorFocusComponent::StopBlink() {
    m_blink.Dispose();
    // Dropping the list once it is restored makes a repeated call do nothing, so blocks set on the
    // sprites later are not overwritten.
    if (m_sprites != nullptr) {
        m_sprites->Restore();
        m_sprites.reset();
    }
}

}  // namespace fd
