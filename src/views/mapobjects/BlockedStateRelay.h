#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/signals/Signal.h"

namespace fd {

class IMapObject;
class SignalOnMapObjectBlockedStateChange;

namespace ioc {
class Injector;
}

// The game-wide blocked-state signal, handed on to the listeners of the one object each change
// names. A view that follows only its own model listens here: a change then costs one look-up
// instead of a call to every such view, which made a city's load quadratic in its size (every
// object reports its state once it is set up). Objects are told apart by identity, as the models
// the views hold are the ones the signal carries. Main thread only.
class BlockedStateRelay {
public:
    using Listener = std::function<void(const std::shared_ptr<IMapObject>&, bool)>;

    BlockedStateRelay();
    BlockedStateRelay(const BlockedStateRelay&) = delete;
    BlockedStateRelay& operator=(const BlockedStateRelay&) = delete;
    ~BlockedStateRelay();

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // Calls `listener` with each blocked-state change of `object`, until the handle is dropped.
    signals::Connection Listen(const IMapObject& object, Listener listener);

    SignalOnMapObjectBlockedStateChange* jSignalOnMapObjectBlockedStateChange = nullptr;

private:
    using ObjectSignal = signals::Signal<std::shared_ptr<IMapObject>, bool>;

    void Relay(const std::shared_ptr<IMapObject>& object, bool blocked);

    // Entries of objects no one listens to any more go at their next change.
    std::unordered_map<const IMapObject*, std::unique_ptr<ObjectSignal>> m_byObject;
    signals::ScopedConnection m_source;
};

}  // namespace fd
