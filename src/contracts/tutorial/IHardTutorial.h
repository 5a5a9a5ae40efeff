#pragma once

namespace fd {

// The fixed opening tutorial, as far as the UI asks it.
class IHardTutorial {
public:
    IHardTutorial() = default;
    IHardTutorial(const IHardTutorial&) = delete;
    IHardTutorial& operator=(const IHardTutorial&) = delete;
    virtual ~IHardTutorial() = default;

    virtual bool IsTutorialCompleted() const = 0;
};

}  // namespace fd
