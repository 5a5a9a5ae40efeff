#pragma once

#include <unordered_set>

#include "platform/signals/Signal.h"

namespace fd {

class IAttention;

// The registry of the attentions shown over map objects, as the units below the attentions read it.
// Main thread only.
class IAttentionService {
public:
    IAttentionService() = default;
    IAttentionService(const IAttentionService&) = delete;
    IAttentionService& operator=(const IAttentionService&) = delete;
    virtual ~IAttentionService() = default;

    // Registers the attention and handles its present state at once (an active one is spawned);
    // adding a registered attention again only handles its state. The attention's owner removes it
    // before it goes.
    virtual void Add(IAttention* attention) = 0;
    // Unregisters the attention; an active one is destroyed. Raises no state event.
    virtual void Remove(IAttention* attention) = 0;
    // The attentions registered now, active or not.
    virtual const std::unordered_set<IAttention*>& Attentions() const = 0;
    // Raised on every state report of a registered attention (and once when it is registered), with
    // its new state readable.
    virtual signals::Signal<IAttention*>& OnAttentionStateChanged() = 0;
};

}  // namespace fd
