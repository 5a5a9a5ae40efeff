#pragma once

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

// Reports how much memory the device has left at a named moment of the game.
class IMemoryObserver {
public:
    IMemoryObserver() = default;
    IMemoryObserver(const IMemoryObserver&) = delete;
    IMemoryObserver& operator=(const IMemoryObserver&) = delete;
    virtual ~IMemoryObserver() = default;

    // The analytics event "memory" with `parameters` (usually one, "stage") followed by
    // "available_memory", the memory the device can still hand out in MiB.
    virtual void LogMemoryEvent(const analytics::ParameterMap& parameters) = 0;
};

}  // namespace fd
