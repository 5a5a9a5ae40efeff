#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class SignalMergeCompleted;

// A map object that merges with an identical one. Declared as far as the code built so far uses it.
class IMergeable {
public:
    IMergeable() = default;
    IMergeable(const IMergeable&) = delete;
    IMergeable& operator=(const IMergeable&) = delete;
    virtual ~IMergeable() = default;

    // Whether the object takes a merge now.
    virtual bool MergeIsEnabled() const = 0;
    // Whether a merge into this object is running (its view shows the next level meanwhile).
    virtual bool IsMergeInProgress() const { return false; }
    // Set by the merge service when a timed merge into this object starts.
    virtual void SetMergeInProgress(bool /*value*/) {}
    // Raised with the new value when IsMergeInProgress changes; null for objects that never raise
    // it.
    virtual signals::Signal<bool>* MergeInProgressChanged() { return nullptr; }
    // False while the object may not merge because of its road connection.
    virtual bool CanBeMergedDependsOnConnectToRoad() const { return true; }
    // Raised when a merge into this object has completed locally; null for objects that never
    // raise it.
    virtual signals::Signal<>* EventOnMergeCompletedLocal() { return nullptr; }
    // Dispatches `signal` with this building (the building class knows itself as what the
    // signal carries); nothing for objects that are no building.
    virtual void DispatchMergeCompleted(SignalMergeCompleted& /*signal*/) {}
};

}  // namespace fd
