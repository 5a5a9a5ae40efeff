#pragma once

#include "platform/ioc/View.h"

namespace fd {

class SignalOnApplicationPause;

// Passes the application's pause (true) and resume (false) to the game as
// SignalOnApplicationPause, once the context has injected it.
class ApplicationEventsView final : public ioc::View {
public:
    void Inject(ioc::Injector& in) override;

    SignalOnApplicationPause* jSignalOnApplicationPause = nullptr;

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace fd
