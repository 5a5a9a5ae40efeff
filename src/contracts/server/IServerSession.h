#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"

namespace fd {

class IErrorData;

// Every failed request of the common route, for the central error handling.
class ErrorReceivedSignal : public signals::Signal<std::shared_ptr<IErrorData>> {};

// What every request of the game server shares: the login token, the central error handling and
// the request queue. Main thread only.
class IServerSession {
public:
    virtual ~IServerSession() = default;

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
};

}  // namespace fd
