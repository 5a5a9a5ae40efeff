/*
 * Switches a view's animator, sprites and particles, and manages the materials laid over its
 * sprites. SwitchAnimationsRenders is the full path: it combines the request with the model's
 * constructed state, passes the result to the sprite and particle switches, then copies the view's
 * material to the animated sprites. The material stack is separate bookkeeping: PushMaterial and
 * PopMaterial change only the stack, and the caller's callbacks do the actual work on the sprites.
 * Sprites, particles and animator are asked of the view on each call, so nothing here can outlive
 * it.
 */
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

#include <algorithm>
#include <string>

#include "contracts/city/mapobjects/IMapObjectViewModel.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"

namespace fd {

namespace {

constexpr std::string_view kInstanceMark = "(Instance)";

// Looks for the mark anywhere in the name, so both "Stone (Instance)" and "Stone (Instance)
// (Instance)" count as copies.
bool IsInstanceCopy(const engine::Material& material) {
    return material.Name().find(kInstanceMark) != std::string::npos;
}

}  // namespace

void MapObjectStaticAnimations::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_selectComponent = target.SelectComponent();
    if (m_selectComponent != nullptr) {
        m_selectListener = m_selectComponent->SignalOnSelectChanged.AddListener(
            [this](bool selected) { OnSelectChanged(selected); });
    }
}

void MapObjectStaticAnimations::DisposeComponent() {
    m_selectListener.Disconnect();
    m_selectComponent = nullptr;
    MapObjectViewComponent::DisposeComponent();
}

std::vector<ui::SpriteRenderer*> MapObjectStaticAnimations::AnimatedSprites() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->AnimatedSprites() : std::vector<ui::SpriteRenderer*>{};
}

std::vector<engine::Renderer*> MapObjectStaticAnimations::VfxParticles() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->VfxParticles() : std::vector<engine::Renderer*>{};
}

engine::Animator* MapObjectStaticAnimations::MapObjectAnimator() const {
    const MapObjectView* view = Target();
    return view != nullptr ? view->Animator() : nullptr;
}

bool MapObjectStaticAnimations::IsModelConstructed() const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObjectViewModel> model = view != nullptr ? view->Model() : nullptr;
    return model != nullptr && model->IsConstructed();
}

void MapObjectStaticAnimations::SwitchSpriteAnimations(bool on) {
    IsEnabled = on;
    if (engine::Animator* animator = MapObjectAnimator()) {
        animator->SetEnabled(on);
    }
    for (ui::SpriteRenderer* sprite : AnimatedSprites()) {
        sprite->SetEnabled(on);
    }
}

void MapObjectStaticAnimations::SwitchVfxParticles(bool on) {
    if (Target() == nullptr) {
        return;
    }
    // Only switching on depends on the model; a request for off always reaches the renderers.
    const bool enabled = on && IsModelConstructed();
    for (engine::Renderer* particles : VfxParticles()) {
        particles->SetEnabled(enabled);
    }
}

void MapObjectStaticAnimations::SwitchAnimationsRenders(bool on) {
    MapObjectView* view = Target();
    if (view == nullptr || view->Model() == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[MapObjectStaticAnimations] Can't switch animations.");
        return;
    }
    // Crop views leave before any change, so IsEnabled, the renderers and the materials all stay
    // as they were.
    if (engine::CachedDynamicCast<const ICropBuildingView>(view) != nullptr) {
        return;
    }
    // For an unconstructed model a request for on becomes false here, so the call actively turns
    // animations and particles off instead of leaving them alone.
    IsEnabled = on && IsModelConstructed();
    SwitchSpriteAnimations(IsEnabled);
    SwitchVfxParticles(IsEnabled);
    ApplyBackgroundSpriteMaterialToChildren();
}

void MapObjectStaticAnimations::ApplyBackgroundSpriteMaterialToChildren() {
    const MapObjectView* view = Target();
    const engine::MaterialPtr material = view != nullptr ? view->Material() : nullptr;
    if (material == nullptr) {
        return;
    }
    const int effects = input::LayerMask::NameToLayer("TransparentFX");
    for (ui::SpriteRenderer* sprite : AnimatedSprites()) {
        // A negative index means the layer name is not defined; then no sprite is left out.
        if (effects >= 0 && sprite->GetGameObject().Layer() == effects) {
            continue;
        }
        sprite->SetSharedMaterial(material);
    }
}

void MapObjectStaticAnimations::SetMaterialToAllSprites(const engine::MaterialPtr& material) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // The view has to take the material first, because the next call reads it back from the view
    // to pass it on to the sprites.
    view->Material(material);
    ApplyBackgroundSpriteMaterialToChildren();
}

const std::vector<engine::MaterialPtr>& MapObjectStaticAnimations::MaterialsStack() const {
    // One shared empty list lets the method return a reference without allocating a stack for
    // views that never push.
    static const std::vector<engine::MaterialPtr> kNone;
    return m_materialsStack != nullptr ? *m_materialsStack : kNone;
}

void MapObjectStaticAnimations::PushMaterial(const ui::SpriteRenderer* sample) {
    if (sample == nullptr || sample->SharedMaterial() == nullptr) {
        return;
    }
    engine::MaterialPtr material = sample->SharedMaterial();
    if (m_materialsStack == nullptr) {
        m_materialsStack = std::make_unique<std::vector<engine::MaterialPtr>>();
    }
    std::vector<engine::MaterialPtr>& stack = *m_materialsStack;
    // Only the top is compared. Pushing a copy of B on [A, B] replaces B and keeps two entries,
    // while pushing A on [A, B] gives [A, B, A].
    if (!stack.empty() && CheckSameMaterials(stack.back(), material)) {
        stack.back() = std::move(material);
        return;
    }
    stack.push_back(std::move(material));
}

bool MapObjectStaticAnimations::PopMaterial(const engine::MaterialPtr& toPop,
                                            const std::function<engine::MaterialPtr()>& current,
                                            const std::function<void(const engine::MaterialPtr&)>& onPop,
                                            const std::function<void(const engine::MaterialPtr&)>& onRemove,
                                            const std::function<void()>& onReset) {
    // Read once, before the stack changes. Without `current` this is null, which matches nothing,
    // so the call takes the last branch and `onRemove` receives null.
    const engine::MaterialPtr shown = current ? current() : nullptr;
    const auto removeFirst = [this](const engine::MaterialPtr& material) {
        if (m_materialsStack == nullptr) {
            return;
        }
        // Compares the pointers, not by CheckSameMaterials: a copy with the same name is not found
        // and the stack stays as it is.
        const auto found = std::find(m_materialsStack->begin(), m_materialsStack->end(), material);
        if (found != m_materialsStack->end()) {
            m_materialsStack->erase(found);
        }
    };
    // With the stack [A, B] and C both shown and popped, B leaves the stack and goes to `onPop`,
    // so [A] remains. If B is shown instead while C is popped, B is removed and goes to
    // `onRemove`.
    if (CheckSameMaterials(shown, toPop)) {
        if (MaterialsStack().empty()) {
            if (onReset) {
                onReset();
            }
            return false;
        }
        // Taken by value so that the material outlives its entry, which is erased before the
        // callback runs. A non-empty MaterialsStack() guarantees that m_materialsStack exists.
        const engine::MaterialPtr top = m_materialsStack->back();
        removeFirst(top);
        if (onPop) {
            onPop(top);
        }
        return true;
    }
    removeFirst(shown);
    if (onRemove) {
        onRemove(shown);
    }
    return true;
}

bool MapObjectStaticAnimations::CheckSameMaterials(const engine::MaterialPtr& first,
                                                   const engine::MaterialPtr& second) {
    if (first == nullptr || second == nullptr) {
        return false;
    }
    if (first == second) {
        return true;
    }
    // A copy's name differs from its source's, so names cannot be compared here. The shader is a
    // looser test: two differently named materials with one shader count as the same once either
    // is a copy.
    if (IsInstanceCopy(*first) || IsInstanceCopy(*second)) {
        return first->ShaderName() == second->ShaderName();
    }
    return first->Name() == second->Name();
}

}  // namespace fd
