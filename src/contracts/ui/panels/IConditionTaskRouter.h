#pragma once

#include <memory>

namespace fd {

class ICondition;

// One go-to of a quest condition: IsPresent searches for the target the link can act on for the
// condition (a building link keeps what it found) and Execute takes the player there. A link
// belongs to the router that handed it out; ask IsPresent and Execute on that same object.
class ITaskLink {
public:
    ITaskLink() = default;
    ITaskLink(const ITaskLink&) = delete;
    ITaskLink& operator=(const ITaskLink&) = delete;
    virtual ~ITaskLink() = default;

    virtual bool IsPresent(const ICondition* condition) = 0;
    virtual void Execute() = 0;
};

// Maps a quest condition to its go-to link by the condition's kind. Bound per request: each
// object that injects it owns its router, and each router its links. Main thread only.
class IConditionTaskRouter {
public:
    IConditionTaskRouter() = default;
    IConditionTaskRouter(const IConditionTaskRouter&) = delete;
    IConditionTaskRouter& operator=(const IConditionTaskRouter&) = delete;
    virtual ~IConditionTaskRouter() = default;

    // False (and `link` null) without a condition or when its kind has no link.
    virtual bool HasTask(const ICondition* condition, ITaskLink*& link) = 0;
    // The link of the condition's kind, or null; owned by the router.
    virtual ITaskLink* GetTaskLink(const ICondition* condition) = 0;
    // Runs the link; nothing for null.
    virtual void ExecuteTask(ITaskLink* link) = 0;
};

}  // namespace fd
