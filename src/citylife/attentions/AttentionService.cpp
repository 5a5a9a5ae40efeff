/*
 * Keeps three records of the registered attentions in step: the set itself, the active ones and
 * one state subscription each. Add and every later state report go through OnStateChanged, which
 * compares m_active with IsActive to choose between Spawn and Destroy.
 */
#include "citylife/attentions/AttentionService.h"

namespace fd {

void AttentionService::Add(IAttention* attention) {
    if (attention == nullptr) {
        return;
    }
    m_attentions.insert(attention);
    if (m_subscriptions.count(attention) == 0U) {
        m_subscriptions.emplace(attention, attention->OnStateChanged().AddListener(
                                               [this](IAttention* changed) { OnStateChanged(changed); }));
    }
    OnStateChanged(attention);
}

void AttentionService::Remove(IAttention* attention) {
    if (attention == nullptr) {
        return;
    }
    m_attentions.erase(attention);
    m_subscriptions.erase(attention);
    // Destroy answers an earlier Spawn, so an attention outside m_active is only forgotten.
    if (m_active.erase(attention) != 0U) {
        attention->Destroy();
    }
}

void AttentionService::OnStateChanged(IAttention* attention) {
    const bool wasActive = m_active.count(attention) != 0U;
    m_onAttentionStateChanged.Dispatch(attention);
    const bool isActive = attention->IsActive();
    if (isActive && !wasActive) {
        m_active.insert(attention);
        attention->Spawn();
    } else if (wasActive && !isActive) {
        m_active.erase(attention);
        attention->Destroy();
    }
}

}  // namespace fd
