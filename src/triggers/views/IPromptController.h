#pragma once

#include <memory>

namespace fd {

class PromptTip;
class VeilParams;

namespace engine {
class GameObject;
}

// Shows the pointers of prompt tips: hands each tip to the screen overlay or to the world-space
// canvas its CanvasType names, and remembers which one shows it until it is hidden. The scene's
// controller, bound as a value. Main thread only.
class IPromptController {
public:
    IPromptController() = default;
    IPromptController(const IPromptController&) = delete;
    IPromptController& operator=(const IPromptController&) = delete;
    virtual ~IPromptController() = default;

    // Shows the tip's pointer with the parameters on the tip's canvas; null parameters show nothing.
    virtual void Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) = 0;
    // Takes the tip's pointer off its canvas and forgets the tip; a tip not shown is ignored.
    virtual void HidePrompt(PromptTip& tip) = 0;
    // Moves the pointer of a shown tip onto another scene object.
    virtual void ChangeTarget(PromptTip& tip, engine::GameObject* target) = 0;
    // Hides (false) or shows again (true) the pointer of a shown tip, keeping it shown.
    virtual void SetInvisibleActivePrompt(PromptTip& tip, bool visible) = 0;
};

}  // namespace fd
