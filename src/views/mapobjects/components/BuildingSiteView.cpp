/*
 * Dresses a cloned construction site for the building it stands on and readies it for its pool
 * again. Awake gathers the sprites and particle renderers that the material and particle methods
 * later walk, SetTarget places the site and picks its look and animation, and OnPush undoes the
 * material and the parenting. With _useMaterialhelper set the gathered lists stay empty and
 * materials go through a helper instead.
 */
#include "views/mapobjects/components/BuildingSiteView.h"

#include <memory>
#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The gathered lists, the animator reference, the target and the OnWillHide listeners are left
// out, so a clone starts without the template's runtime state. Until OnCloned runs,
// _spriteRenderer still points at the template's sprite.
BuildingSiteView::BuildingSiteView(const BuildingSiteView& other)
    : CloneableComponent(other),
      _spriteRenderer(other._spriteRenderer),
      _customScale(other._customScale),
      _useMaterialhelper(other._useMaterialhelper),
      ViewSize(other.ViewSize),
      IdleMaterial(other.IdleMaterial),
      MaterialsHelpers(other.MaterialsHelpers) {}

BuildingSiteView::~BuildingSiteView() = default;

void BuildingSiteView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    _spriteRenderer = clones.Remap(_spriteRenderer);
}

void BuildingSiteView::Awake() {
    GameObjectPullableView::Awake();
    // A resting material given by the template wins; otherwise the sprite's current one becomes
    // what OnPush restores. This comes before the helper check, so both kinds of template get it.
    if (IdleMaterial == nullptr && _spriteRenderer != nullptr) {
        IdleMaterial = _spriteRenderer->SharedMaterial();
    }
    if (_useMaterialhelper) {
        return;
    }
    m_animator = engine::ObjectRef<engine::Animator>(GetGameObject().GetComponent<engine::Animator>());
    const int buildingsLayer = input::LayerMask::NameToLayer("Buildings");
    if (buildingsLayer < 0) {
        return;
    }
    m_animatedSprites.clear();
    for (ui::SpriteRenderer* sprite : GetGameObject().GetComponentsInChildren<ui::SpriteRenderer>(true)) {
        // The main sprite is left out because SetMaterialToAllSprites sets it separately and then
        // copies its material to this list.
        if (sprite != _spriteRenderer && sprite->GetGameObject().Layer() == buildingsLayer) {
            m_animatedSprites.push_back(sprite);
        }
    }
    m_vfxParticles.clear();
    for (engine::ParticleSystem* particles :
         GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        engine::GameObject& holder = particles->GetGameObject();
        engine::Renderer* renderer = holder.GetComponent<engine::Renderer>();
        if (renderer != nullptr && holder.Layer() == buildingsLayer) {
            m_vfxParticles.push_back(renderer);
        }
    }
}

engine::Animator* BuildingSiteView::Animator() {
    // Looks again when the reference is empty, which also covers a call before Awake or on a
    // helper template, where Awake returns before caching it.
    if (m_animator.Get() == nullptr) {
        m_animator = engine::ObjectRef<engine::Animator>(GetGameObject().GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void BuildingSiteView::SetTarget(MapObjectView& view) {
    m_target = &view;
    engine::GameObject& site = GetGameObject();
    site.SetParent(nullptr, true);
    site.SetParent(&view.GetGameObject(), true);
    // The view's scale is divided out of the site's: _customScale 1.5 under a view scale of 0.5
    // gives 3. A view scale of zero counts as 1, which avoids a division by zero.
    const float viewScale = view.CustomScale() != 0.0f ? view.CustomScale() : 1.0f;
    const float scale = _customScale / viewScale;
    engine::Transform& transform = site.GetTransform();
    transform.SetLocalScale(engine::Vector3{scale, scale, scale});
    transform.SetLocalPosition(engine::Vector3{});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    // The site says whose it is: the building's caption and colour, hatched.
    if (_spriteRenderer != nullptr) {
        ui::PlaceholderLook look;
        const ui::SpriteRenderer* main = view.SpriteRenderer();
        if (const ui::PlaceholderLook* building = main != nullptr ? main->Look() : nullptr) {
            look.caption = building->caption;
            look.fill = building->fill;
        }
        look.style = ui::PlaceholderStyle::Site;
        _spriteRenderer->SetLook(std::move(look));
    }
    if (_useMaterialhelper) {
        return;
    }
    if (engine::Animator* animator = Animator()) {
        const std::shared_ptr<IMapObject> model = view.MapObjectModel();
        // A missing model or a construct time of 0 gives the Idle trigger; 1 or more gives Work.
        const bool started = model != nullptr && model->CurrentConstructTime() >= 1;
        animator->SetTrigger(started ? kWorkTrigger : kIdleTrigger);
    }
}

void BuildingSiteView::SwitchVfxParticles(bool isEnabled) {
    if (_useMaterialhelper) {
        return;
    }
    for (engine::Renderer* renderer : m_vfxParticles) {
        renderer->SetEnabled(isEnabled);
    }
}

void BuildingSiteView::SetMaterialToAllSprites(const engine::MaterialPtr& material) {
    if (_useMaterialhelper) {
        if (MaterialsHelpers != nullptr) {
            // The helper lives for this one call; a factory that returns null leaves the materials
            // unchanged.
            if (std::unique_ptr<IMaterialsHelper> helper =
                    MaterialsHelpers->Make(GetGameObject().GetTransform())) {
                helper->SetMaterial(material);
            }
        }
        return;
    }
    if (_spriteRenderer == nullptr) {
        return;
    }
    _spriteRenderer->SetSharedMaterial(material);
    // Read back from the main sprite: if it ends up without a material, the animated sprites keep
    // what they have.
    if (_spriteRenderer->SharedMaterial() == nullptr) {
        return;
    }
    for (ui::SpriteRenderer* sprite : m_animatedSprites) {
        sprite->SetSharedMaterial(_spriteRenderer->SharedMaterial());
    }
}

void BuildingSiteView::OnPush() {
    SetMaterialToAllSprites(IdleMaterial);
    GameObjectPullableView::OnPush();
    if (engine::GameObject* site = CacheGameObject()) {
        site->SetParent(nullptr, true);
    }
    m_target = nullptr;
}

}  // namespace fd
