#pragma once

#include <any>
#include <string>

#include "ui/hud/balance/IFlyingObjectExecutor.h"

namespace fd {

namespace ioc {
class Injector;
}

class ShowWindowSignal;
class SignalOnQuestUnlock;

// Runs the actions that waited for a flying item: a discovery opens the new-item panel (with the
// discovered map object view, else with no argument), a started story quest is announced with
// SignalOnQuestUnlock, an achieved one is completed. A quest action whose payload is no quest does
// nothing. The dialog panel does not exist yet, so a dialog action is logged and skipped.
class FlyingObjectExecutor final : public IFlyingObjectExecutor {
public:
    void Inject(ioc::Injector& in);
    void Execute(FlyingObjectAttachmentType type, const std::any& data) override;

    // How an action's payload reads in the log.
    static std::string DescribeUserData(const std::any& data);

    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnQuestUnlock* jSignalOnQuestUnlock = nullptr;
};

}  // namespace fd
