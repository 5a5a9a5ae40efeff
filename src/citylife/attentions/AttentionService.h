#pragma once

#include <unordered_map>
#include <unordered_set>

#include "contracts/citylife/attentions/IAttention.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "platform/signals/Signal.h"

namespace fd {

// The registry of the attentions that can be switched on and off: it spawns an attention when it
// becomes active and destroys it when it becomes inactive. One instance for the game context; main
// thread only. A registered attention is removed before it goes.
class AttentionService final : public IAttentionService {
public:
    AttentionService() = default;
    AttentionService(const AttentionService&) = delete;
    AttentionService& operator=(const AttentionService&) = delete;
    ~AttentionService() override = default;

    // Registers the attention and handles its present state at once (an active one is spawned).
    // Adding a registered attention again only handles its state.
    void Add(IAttention* attention) override;
    // Unregisters the attention; an active one is destroyed. Raises no state event.
    void Remove(IAttention* attention) override;

    const std::unordered_set<IAttention*>& Attentions() const override { return m_attentions; }

    // Raised on every state report of a registered attention (and once on Add), before the
    // attention is spawned or destroyed, with its new state readable.
    signals::Signal<IAttention*>& OnAttentionStateChanged() override { return m_onAttentionStateChanged; }

private:
    void OnStateChanged(IAttention* attention);

    std::unordered_set<IAttention*> m_attentions;
    std::unordered_set<IAttention*> m_active;
    std::unordered_map<IAttention*, signals::ScopedConnection> m_subscriptions;
    signals::Signal<IAttention*> m_onAttentionStateChanged;
};

}  // namespace fd
