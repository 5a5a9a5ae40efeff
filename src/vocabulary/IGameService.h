#pragma once

namespace fd {

// The lifecycle of a long-lived game service: Init once the balance, the profile and the first
// city map are loaded, PostInit once every service is initialised, Dispose before a reload.
class IGameService {
public:
    IGameService() = default;
    IGameService(const IGameService&) = delete;
    IGameService& operator=(const IGameService&) = delete;
    virtual ~IGameService() = default;

    virtual void Init() = 0;
    virtual void PostInit() = 0;
    virtual void Dispose() = 0;
};

}  // namespace fd
