#pragma once

namespace fd {

// Listener of an Observable model.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnChanged() = 0;
};

}  // namespace fd
