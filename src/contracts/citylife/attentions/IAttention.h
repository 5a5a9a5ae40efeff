#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// An attention that can be switched on and off: AttentionService spawns it when it becomes active
// and destroys it when it becomes inactive.
class IAttention {
public:
    IAttention() = default;
    IAttention(const IAttention&) = delete;
    IAttention& operator=(const IAttention&) = delete;
    virtual ~IAttention() = default;

    virtual bool IsActive() const = 0;
    // Setting the state reports it through OnStateChanged.
    virtual void IsActive(bool value) = 0;
    // Raised with the attention itself whenever its state is reported.
    virtual signals::Signal<IAttention*>& OnStateChanged() = 0;
    virtual void Spawn() = 0;
    virtual void Destroy() = 0;
};

// An attention component of a map object view as the world buttons see it: the model as `T` and
// the view it belongs to.
template <typename T>
class IAttentionComponent {
public:
    IAttentionComponent() = default;
    IAttentionComponent(const IAttentionComponent&) = delete;
    IAttentionComponent& operator=(const IAttentionComponent&) = delete;
    virtual ~IAttentionComponent() = default;

    virtual std::shared_ptr<T> AttentionLogic() const = 0;
    virtual MapObjectView* Target() const = 0;
};

}  // namespace fd
