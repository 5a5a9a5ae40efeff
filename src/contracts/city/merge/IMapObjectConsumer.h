#pragma once

#include "contracts/city/merge/IRequirementsProvider.h"
#include "platform/signals/Signal.h"

namespace fd {

// A requirements provider that receives the map objects dropped on it.
class IMapObjectConsumer : public virtual IRequirementsProvider {
public:
    // Raised when a provider it takes, or one it refuses, was dropped on it; null (the default)
    // when the consumer raises none.
    virtual signals::Signal<>* OnDroppedProvider() { return nullptr; }
    virtual signals::Signal<>* OnDroppedInvalidProvider() { return nullptr; }
};

}  // namespace fd
