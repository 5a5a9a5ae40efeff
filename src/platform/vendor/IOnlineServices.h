#pragma once

#include <string>

namespace fd::vendor {

// The engine vendor's online services (remote configuration, cloud diagnostics), started once per
// game context with the name of the environment to talk to.
class IOnlineServices {
public:
    IOnlineServices() = default;
    IOnlineServices(const IOnlineServices&) = delete;
    IOnlineServices& operator=(const IOnlineServices&) = delete;
    virtual ~IOnlineServices() = default;

    virtual void Initialize(const std::string& environmentName) = 0;
};

}  // namespace fd::vendor
