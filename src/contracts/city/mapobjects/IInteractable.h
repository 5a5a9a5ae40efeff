#pragma once

namespace fd {

// A map object that can refuse the player's long taps for a while (a crop growing, a rock being
// mined). Main thread only.
class IInteractable {
public:
    IInteractable() = default;
    IInteractable(const IInteractable&) = delete;
    IInteractable& operator=(const IInteractable&) = delete;
    virtual ~IInteractable() = default;

    // False: the building refuses long taps.
    virtual bool Interactable() const = 0;
};

}  // namespace fd
