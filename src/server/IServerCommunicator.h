#pragma once

#include <cstdint>
#include <functional>

namespace fd {

// The game server facade: one operation per REST endpoint. Every failed request is reported to
// the central error handling and does not call its success callback. Main thread only.
class IServerCommunicator {
public:
    IServerCommunicator() = default;
    IServerCommunicator(const IServerCommunicator&) = delete;
    IServerCommunicator& operator=(const IServerCommunicator&) = delete;
    virtual ~IServerCommunicator() = default;

    // GET "/v1/user/0" through the request queue. When the answer text is a 64-bit integer the
    // callback gets it: the server's current time in Unix seconds. An answer that is no such
    // integer is logged and, like a failed request, does not call the callback.
    virtual void GetServerTime(std::function<void(std::int64_t serverTime)> callback) = 0;
};

}  // namespace fd
