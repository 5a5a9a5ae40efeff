#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class MaterialAsset;
}
namespace engine {
class Gradient;
class IFrameHooks;
}  // namespace engine
namespace ioc {
class Injector;
}
namespace ui {
class SpriteRenderer;
}

class IGlobalMapObjectViewSettings;
template <typename T>
class LocalAddressableCache;

// A blinking coloured outline on a building ("ColorFocusComponent"), which the tutorial's look-at
// panel puts on what the player is to tap. Focusing lays the focus material over the view's
// sprites (on the static animations' material stack) and starts the blink: the outline colour
// "_ColorOut" is the settings' gradient at 0 while it waits TimeWaitBeforeFocusAnimation seconds,
// then runs 0 -> 1 -> 0 over two seconds of frame time, again and again, in each blinking sprite's
// property block (with "_OutlineWidth" set). Removing the focus, or the view's going, restores the
// blocks as they were; removing it takes the focus material off the stack again. Main thread only.
class ColorFocusComponent : public MapObjectViewComponent {
public:
    static constexpr const char* kColorOut = "_ColorOut";
    static constexpr const char* kOutlineWidth = "_OutlineWidth";

    // The sprites of one blink with their property blocks: the ones they had and the ones drawn.
    struct ListOfVisibleSprites {
        std::vector<engine::ObjectRef<ui::SpriteRenderer>> sprites;
        std::vector<engine::MaterialPropertyBlock> initialProps;
        std::vector<engine::MaterialPropertyBlock> currentProps;
        const engine::Gradient* gradient = nullptr;
        bool overrideWidth = false;
        float width = 0.0f;

        // The colour at `phase` into every drawn block, and the blocks onto the sprites.
        void Apply(float phase);
        // The sprites still there get their own blocks back.
        void Restore();
    };

    ColorFocusComponent();
    ~ColorFocusComponent() override;

    void Inject(ioc::Injector& in);

    // The settings' focus material, loaded at the first focus of a use (a caller may give another).
    engine::MaterialPtr FocusMaterial;
    engine::MaterialPtr IdleMaterial;
    bool IsFocusActive() const { return m_isFocusActive; }
    // Whether the blink runs.
    bool IsBlinking() const { return m_sprites != nullptr; }

    void InitializeComponent(MapObjectView& target) override;
    // RemoveFocusing; then the view and model go and the loaded material is released.
    void DisposeComponent() override;

    virtual void InitializeSpriteRenderer();
    virtual void SetFocusing();
    virtual void RemoveFocusing();
    // The sprites that blink: the main sprite here.
    virtual std::vector<ui::SpriteRenderer*> GetSpritesList();

    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;  // when bound
    addressables::IAddressables* jAddressables = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;

protected:
    // Loads the settings' focus material into FocusMaterial (left as it is without one).
    void LoadFocusMaterial();
    // The blink over GetSpritesList(), started afresh; stopping gives the blocks back.
    void StartBlink();
    void StopBlink();
    void SetFocusActive(bool active) { m_isFocusActive = active; }

private:
    void BlinkStep(double delta);

    bool m_isFocusActive = false;
    bool m_materialPushed = false;
    rx::Disposable m_blink;
    std::unique_ptr<ListOfVisibleSprites> m_sprites;
    double m_waitLeft = 0.0;
    double m_blinkTime = 0.0;
    std::unique_ptr<LocalAddressableCache<assets::MaterialAsset>> m_addressableCache;
};

}  // namespace fd
