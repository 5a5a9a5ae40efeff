#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace engine {
class Animator;
class Renderer;
}  // namespace engine
namespace ui {
class SpriteRenderer;
}

class MapObjectSelect;

// The idle look of a map object view ("StaticAnimationsComponent"): switches the animator, the
// animated sprites and the effect particles on and off (particles and animations only ever come
// on for a constructed model), puts a material on all of the view's sprites, and keeps a stack of
// the materials that several parties lay over the sprites and take off again. Renderers that are
// gone are skipped. Logs on the Buildings channel. Main thread only.
class MapObjectStaticAnimations : public MapObjectViewComponent {
public:
    // Whether the idle animation is on.
    bool IsEnabled = false;

    // Idle animations and particles on for a constructed model (`on`), else off, and the view's
    // material given to its animated sprites; a crop view keeps its own. Without a view or model
    // an error is logged and nothing changes.
    void SwitchAnimationsRenders(bool on);
    // Every effect particle renderer on exactly when `on` and the model is constructed.
    void SwitchVfxParticles(bool on);
    // The view's material and that of its animated sprites (but those on "TransparentFX").
    void SetMaterialToAllSprites(const engine::MaterialPtr& material);

    // Lays the sample's material on the stack; one that is the same as the top replaces it.
    void PushMaterial(const ui::SpriteRenderer* sample);
    // Takes `toPop` off. When it is what the sprites show (`current`), the top of the stack is
    // removed and given to `onPop` (true), or `onReset` is called on an empty stack (false).
    // Otherwise another party's material lies over it: that one is removed from the stack and given
    // to `onRemove` (true). Absent callbacks are skipped.
    bool PopMaterial(const engine::MaterialPtr& toPop, const std::function<engine::MaterialPtr()>& current,
                     const std::function<void(const engine::MaterialPtr&)>& onPop,
                     const std::function<void(const engine::MaterialPtr&)>& onRemove,
                     const std::function<void()>& onReset);
    void ClearMaterialStack() { m_materialsStack.reset(); }
    const std::vector<engine::MaterialPtr>& MaterialsStack() const;

    // The same object, or (when either is a renderer's own copy, "(Instance)") the same shader,
    // or else the same name; never for a missing one.
    static bool CheckSameMaterials(const engine::MaterialPtr& first, const engine::MaterialPtr& second);

    std::vector<ui::SpriteRenderer*> AnimatedSprites() const;
    std::vector<engine::Renderer*> VfxParticles() const;
    engine::Animator* MapObjectAnimator() const;

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

private:
    void SwitchSpriteAnimations(bool on);
    void ApplyBackgroundSpriteMaterialToChildren();
    void OnSelectChanged(bool /*selected*/) {}
    bool IsModelConstructed() const;

    MapObjectSelect* m_selectComponent = nullptr;
    // Made with the first material pushed (most views never stack one).
    std::unique_ptr<std::vector<engine::MaterialPtr>> m_materialsStack;
    signals::ScopedConnection m_selectListener;
};

}  // namespace fd
