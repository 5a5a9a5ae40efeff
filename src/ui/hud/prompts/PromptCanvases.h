#pragma once

#include <map>
#include <memory>

#include "core/pools/IPoolable.h"
#include "core/pools/VantorPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/rx/Disposable.h"
#include "triggers/views/IPromptCanvas.h"
#include "triggers/views/IPromptController.h"
#include "ui/hud/prompts/UIPointer.h"

namespace fd {

namespace engine {
class Engine;
class IFrameHooks;
}  // namespace engine
namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}
namespace ui {
class RectTransform;
}

class MapObjectLooker;

// The marker a screen-overlay prompt puts on its UI target; the pointer sits inside it.
class PromptTargetPosition final : public engine::CloneableComponent<PromptTargetPosition>, public IPoolable {
public:
    void Restore() override;
    void Retain() override;
    void Release() override;
    bool IsRetained() const override { return m_retained; }

    void UseTweener(tween::Tweener* tweener) { m_tweener = tweener; }

private:
    tween::Tweener* m_tweener = nullptr;
    bool m_retained = false;
};

// The templates a prompt canvas clones its pointers and markers from (set in the scene); one
// missing leaves its pool without instances, which the pool logs at its first use.
struct PromptPointerTemplates {
    AnimatedArrow* arrow = nullptr;
    AnimatedHand* hand = nullptr;
    PromptTargetPosition* marker = nullptr;
};

// What both canvases share: the pointer pools, the tweener and the frame clock.
class PromptCanvasBase : public IPromptCanvas {
public:
    PromptCanvasBase();
    ~PromptCanvasBase() override;

    // The clock the delays and follow steps run on and the tweener of the pointers' moves.
    void Use(engine::IFrameHooks& frames, tween::Tweener& tweener);
    // Gives each pool without an instance provider one that clones its template.
    void UseTemplates(const PromptPointerTemplates& templates);

    // The pointer a tip holds on this canvas, or null.
    UIPointer* PointerOf(const PromptTip& tip) const;

protected:
    // A pointer of that kind from its pool, handed the tweener; null for another kind.
    std::shared_ptr<UIPointer> PopPointer(TutorialPointerType type);
    // Returns the tip's pointer to its pool and forgets it.
    void PushPointer(const PromptTip& tip);

    engine::IFrameHooks* m_frames = nullptr;
    tween::Tweener* m_tweener = nullptr;
    VantorPool<AnimatedArrow> m_arrowsPool;
    VantorPool<AnimatedHand> m_handsPool;
    VantorPool<PromptTargetPosition> m_targetsPool;
    std::map<const PromptTip*, std::shared_ptr<UIPointer>> m_activePointers;
};

// The screen overlay: 0.3 s after a show it puts a marker on the tip's target, moved by the
// parameters' top-right offset, and the pointer inside the marker. Each tip has its own pending
// show: hiding one tip cancels only its own.
class PromptOverlay final : public PromptCanvasBase {
public:
    static constexpr double kDefaultShowDelay = 0.3;
    static constexpr double kDuration = 1.6;
    static constexpr double kOpenBankDelay = 0.85;

    // `root` is the overlay's own object, which the markers are placed under.
    explicit PromptOverlay(engine::GameObject& root);
    ~PromptOverlay() override;

    void Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) override;
    void HidePrompt(PromptTip& tip) override;
    void ChangeTarget(PromptTip& tip, engine::GameObject* target) override;
    void SetInvisibleActivePrompt(PromptTip& tip, bool visible) override;

    PromptTargetPosition* MarkerOf(const PromptTip& tip) const;

private:
    void Place(const std::shared_ptr<VeilParams>& parameters, PromptTip& tip);

    engine::ObjectRef<engine::GameObject> m_root;
    std::map<const PromptTip*, std::shared_ptr<PromptTargetPosition>> m_activePositions;
    std::map<const PromptTip*, rx::SerialDisposable> m_pendingShows;
};

// The world-space canvas over the map: it places a pointer over the tip's target at once (kept
// over a map object view by the pointer's looker), and for a drag moves it from the target to the
// drag target again and again until it is hidden.
class PromptCanvasWorldSpace final : public PromptCanvasBase {
public:
    static constexpr double kDragSeconds = 1.66;
    static constexpr double kFollowStepSeconds = 0.05;
    static constexpr int kFollowSteps = 10;

    explicit PromptCanvasWorldSpace(engine::GameObject& root);
    ~PromptCanvasWorldSpace() override;

    void Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) override;
    void HidePrompt(PromptTip& tip) override;
    void ChangeTarget(PromptTip& tip, engine::GameObject* target) override;
    void SetInvisibleActivePrompt(PromptTip& tip, bool visible) override;

private:
    void FollowTargetsTransform(const PromptTip& tip, UIPointer& pointer, engine::GameObject& target,
                                engine::Vector3 offset);
    void DragLoop(UIPointer& pointer, engine::ObjectRef<engine::GameObject> target,
                  engine::ObjectRef<engine::GameObject> dragTarget);

    engine::ObjectRef<engine::GameObject> m_root;
    // The steps that place a pointer over a target without a view; stopped when its tip hides.
    std::map<const PromptTip*, rx::SerialDisposable> m_follows;
};

// The scene's prompt display: hands each tip to the canvas its CanvasType names and remembers it
// until the tip is hidden. The root places it in the game scene with its two canvases; the context
// binds it as the value of IPromptController.
class PromptCanvasController final : public engine::CloneableComponent<PromptCanvasController, ioc::View>,
                                     public IPromptController {
public:
    PromptCanvasController();
    PromptCanvasController(const PromptCanvasController& other);
    ~PromptCanvasController() override;

    // The frame clock and the tweener, handed to both canvases.
    void Inject(ioc::Injector& in) override;

    // The overlay and world-space canvases (the root makes them under this object).
    void UseCanvases(std::shared_ptr<PromptOverlay> overlay,
                     std::shared_ptr<PromptCanvasWorldSpace> worldSpace);
    PromptOverlay* Overlay() const { return m_overlay.get(); }
    PromptCanvasWorldSpace* WorldSpace() const { return m_worldSpace.get(); }

    void Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) override;
    void HidePrompt(PromptTip& tip) override;
    void ChangeTarget(PromptTip& tip, engine::GameObject* target) override;
    void SetInvisibleActivePrompt(PromptTip& tip, bool visible) override;

    // The canvas that holds the tip, or null.
    IPromptCanvas* CanvasOf(const PromptTip& tip) const;

    engine::IFrameHooks* jFrameHooks = nullptr;
    tween::Tweener* jTweener = nullptr;

private:
    void HandTheClockToTheCanvases();

    std::shared_ptr<PromptOverlay> m_overlay;
    std::shared_ptr<PromptCanvasWorldSpace> m_worldSpace;
    std::map<const PromptTip*, IPromptCanvas*> map;
};

// Makes the scene's prompt display under `parent`: the controller with its overlay and world-space
// canvas, and the inactive pointer and marker templates they clone (the arrow with its image and a
// looker, the hand, the marker).
PromptCanvasController& BuildPromptCanvases(engine::Engine& engine, engine::GameObject& parent);

}  // namespace fd
