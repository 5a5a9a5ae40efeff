#pragma once

#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

// Dispatched by the social-login controller: false when the player logged out.
class FBLoggedInSignal : public signals::Signal<bool> {};

// The social-login controller. Main thread only.
class IFacebookController {
public:
    IFacebookController() = default;
    IFacebookController(const IFacebookController&) = delete;
    IFacebookController& operator=(const IFacebookController&) = delete;
    virtual ~IFacebookController() = default;

    virtual void Init() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
};

// A controller that logs in nobody: Login and Logout only log on the Facebook channel, and Logout
// dispatches FBLoggedInSignal with false.
class FacebookController final : public IFacebookController {
public:
    void Inject(ioc::Injector& in);

    void Init() override {}
    void Login() override;
    void Logout() override;
    bool IsLoggedIn() const override { return false; }

    FBLoggedInSignal* jFBLoggedInSignal = nullptr;
};

}  // namespace fd
