#pragma once

#include <memory>

namespace fd {

class PromptTip;
class VeilParams;

namespace engine {
class GameObject;
}

// One canvas that shows prompt pointers (the screen overlay or the world-space canvas over the
// map): the prompt controller hands each tip to the canvas its CanvasType names. Main thread only.
class IPromptCanvas {
public:
    IPromptCanvas() = default;
    IPromptCanvas(const IPromptCanvas&) = delete;
    IPromptCanvas& operator=(const IPromptCanvas&) = delete;
    virtual ~IPromptCanvas() = default;

    // Shows the tip's pointer with the parameters; null parameters show nothing.
    virtual void Show(std::shared_ptr<VeilParams> parameters, PromptTip& tip) = 0;
    // Takes the tip's pointer (and marker) back to their pools; a tip not shown is ignored.
    virtual void HidePrompt(PromptTip& tip) = 0;
    // Moves the tip's pointer onto another scene object.
    virtual void ChangeTarget(PromptTip& tip, engine::GameObject* target) = 0;
    // Enables (true) or disables (false) the image of the tip's pointer.
    virtual void SetInvisibleActivePrompt(PromptTip& tip, bool visible) = 0;
};

}  // namespace fd
