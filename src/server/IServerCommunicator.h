#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/signals/Signal.h"

namespace fd {

class IErrorData;

// Every failed request of the common route, for the central error handling.
class ErrorReceivedSignal : public signals::Signal<std::shared_ptr<IErrorData>> {};

// The game server facade: one operation per REST endpoint. Every failed request is reported to
// the central error handling and does not call its success callback. Main thread only.
class IServerCommunicator {
public:
    IServerCommunicator() = default;
    IServerCommunicator(const IServerCommunicator&) = delete;
    IServerCommunicator& operator=(const IServerCommunicator&) = delete;
    virtual ~IServerCommunicator() = default;

    // The login token, empty until the first accepted login; every request carries it.
    virtual const std::string& AccessToken() const = 0;
    virtual void AccessToken(std::string value) = 0;
    // True once a login answer has been accepted; never set back.
    virtual bool IsAuthorized() const = 0;
    virtual ErrorReceivedSignal& ErrorReceived() = 0;
    // The common error callback: raises ErrorReceived, nothing else.
    virtual void OnRequestError(const std::shared_ptr<IErrorData>& errorData) = 0;
    // Empties the request queue (application reload).
    virtual void StopAndClearServerQueue() = 0;
    // The same, for the debug console.
    virtual void ClearQueue() = 0;

    // GET "/v1/user/0" through the request queue. When the answer text is a 64-bit integer the
    // callback gets it: the server's current time in Unix seconds. An answer that is no such
    // integer is logged and, like a failed request, does not call the callback.
    virtual void GetServerTime(std::function<void(std::int64_t serverTime)> callback) = 0;
};

}  // namespace fd
