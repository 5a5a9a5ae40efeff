#pragma once

#include <any>

#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"

namespace fd {

// Runs one action that waited for a flying item. Main thread only.
class IFlyingObjectExecutor {
public:
    IFlyingObjectExecutor() = default;
    IFlyingObjectExecutor(const IFlyingObjectExecutor&) = delete;
    IFlyingObjectExecutor& operator=(const IFlyingObjectExecutor&) = delete;
    virtual ~IFlyingObjectExecutor() = default;

    virtual void Execute(FlyingObjectAttachmentType type, const std::any& data) = 0;
};

}  // namespace fd
