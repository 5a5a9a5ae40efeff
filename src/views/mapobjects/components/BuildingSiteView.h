#pragma once

#include <memory>
#include <vector>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class Animator;
class CloneMap;
class Renderer;
}  // namespace engine
namespace ui {
class SpriteRenderer;
}

class IMaterialsHelperFactory;
class MapObjectView;

// A construction site or a reward box: a pooled scene object cloned from a template of one building
// width (ViewSize), shown over a map object view instead of its own sprite. Popped it switches on;
// pushed it gets its resting material back, switches off, leaves its parent and forgets its view.
// A view of the context: each clone registers once, when it first wakes, and gets its
// ConstractAnimationMediator; its pops and pushes do not register again. Main thread only.
class BuildingSiteView final : public engine::CloneableComponent<BuildingSiteView, GameObjectPullableView> {
public:
    // The animator triggers of a site over a building that has not started (Idle) or is being built.
    static constexpr const char* kWorkTrigger = "Work";
    static constexpr const char* kIdleTrigger = "Idle";

    BuildingSiteView() = default;
    // A copy keeps the template's serialized fields; its references point into the clone.
    BuildingSiteView(const BuildingSiteView& other);
    BuildingSiteView& operator=(const BuildingSiteView&) = delete;
    ~BuildingSiteView() override;

    void OnCloned(const engine::CloneMap& clones) override;

    // --- Serialized fields (set by the template's builder) ---
    ui::SpriteRenderer* _spriteRenderer = nullptr;
    float _customScale = 1.0f;
    // A layered template whose materials go through a materials helper: no trigger, no particles.
    bool _useMaterialhelper = false;
    int ViewSize = 1;
    engine::MaterialPtr IdleMaterial;
    // Makes the helper of a layered template; null: its materials stay.
    IMaterialsHelperFactory* MaterialsHelpers = nullptr;

    // Parents the site under the view (scaled by the two custom scales, at the view's origin) and
    // sets its animator's trigger from the model's construction time.
    void SetTarget(MapObjectView& view);
    MapObjectView* Target() const { return m_target; }
    void SwitchVfxParticles(bool isEnabled);
    void SetMaterialToAllSprites(const engine::MaterialPtr& material);
    void SetDefaultMaterial() { SetMaterialToAllSprites(IdleMaterial); }
    // Called by the box's animation when it starts to disappear.
    void OnWillHideEvent() { OnWillHide.Dispatch(); }
    engine::Animator* Animator();
    const std::vector<ui::SpriteRenderer*>& AnimatedSprites() const { return m_animatedSprites; }
    const std::vector<engine::Renderer*>& VfxParticles() const { return m_vfxParticles; }

    signals::Signal<> OnWillHide;

    // IPullableObject.
    void OnPush() override;

protected:
    void Awake() override;

private:
    std::vector<ui::SpriteRenderer*> m_animatedSprites;
    std::vector<engine::Renderer*> m_vfxParticles;
    engine::ObjectRef<engine::Animator> m_animator;
    MapObjectView* m_target = nullptr;  // not owned
};

// The mediator of the construction sites and reward boxes: they are mediated, and nothing is done
// on their behalf.
class ConstractAnimationMediator final : public ioc::Mediator {};

}  // namespace fd
