#pragma once

#include <optional>
#include <typeindex>

#include "contracts/tutorial/ITutorialHighlight.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/Object.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace ioc {
class Injector;
}

class TutorialCanvas;

// What a highlight panel is shown with: its target (none: a veil over the whole screen), the veil
// and pointer, whether the veil's images catch touches, and a delay the panels do not use.
struct TutorialLookAtParameters {
    engine::ObjectRef<engine::GameObject> Target;
    fd::VeilParams VeilParams;
    bool IsLookerCollidersActive = true;
    float Delay = 0.0f;
};

// How the rest of the game reaches the scene's tutorial canvas: looked up in the scene when first
// needed, and again once the one found has been destroyed. Without a canvas every call does
// nothing. One instance of the context, bound under ITutorialHighlight too. Main thread only.
class TutorialPanelsProvider final : public ITutorialHighlight {
public:
    void Inject(ioc::Injector& in);
    engine::Engine* jEngine = nullptr;

    // The scene's canvas; null without one.
    fd::TutorialCanvas* TutorialCanvas();
    // Shows the panel of the class `panelType` (one of the three highlight panels) with the
    // parameters; with `multiCanvas` the panel shown before stays visible beside it.
    void Show(std::type_index panelType, const TutorialLookAtParameters& parameters, bool multiCanvas);
    void Hide();
    void SetLockRayCast(bool value, bool lockValue);

    bool IsTarget(const engine::GameObject& object) const override;
    std::optional<TutorialCanvasType> ActivePanelType() const override;

private:
    fd::TutorialCanvas* Cached() const;

    mutable engine::ObjectRef<fd::TutorialCanvas> m_tutorialCanvas;
};

}  // namespace fd
