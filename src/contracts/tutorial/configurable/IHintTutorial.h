#pragma once

namespace fd {

// The hint tutorial, as far as the UI asks it.
class IHintTutorial {
public:
    IHintTutorial() = default;
    IHintTutorial(const IHintTutorial&) = delete;
    IHintTutorial& operator=(const IHintTutorial&) = delete;
    virtual ~IHintTutorial() = default;

    // True while a hint tutorial step is active.
    virtual bool IsHintTutorialActive() const = 0;
};

}  // namespace fd
