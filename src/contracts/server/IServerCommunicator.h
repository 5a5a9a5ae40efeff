#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "contracts/server/IServerSession.h"

namespace fd {

// The game server facade: the session every request shares (the login token, the central error
// handling, the request queue) and the endpoint families bound beside it. Each family (an
// `I...Endpoints` interface, one operation per REST endpoint) is its own single instance under its
// own key; a class that calls a few endpoints injects their family alone, and one that works
// through the whole facade asks it for a family with `Endpoints<F>()`. The facade knows no list of
// families: it hands out whatever family the context binds.
//
// Every operation sends through the serial request queue and never retries; its result reaches the
// caller only through the callback it passes, on the main thread. A failed request is reported to
// the central error handling (ErrorReceived) unless the operation names its own error callback, and
// never calls the success callback. A callback may be empty: the request is sent all the same.
// Main thread only.
class IServerCommunicator : public IServerSession {
public:
    IServerCommunicator() = default;
    IServerCommunicator(const IServerCommunicator&) = delete;
    IServerCommunicator& operator=(const IServerCommunicator&) = delete;
    ~IServerCommunicator() override = default;

    // The bound family `Family` (made at the first request). Throws std::logic_error when the
    // context binds no such family: a caller that needs an endpoint cannot go on without it.
    template <typename Family>
    Family& Endpoints() {
        if (void* found = FindEndpoints(std::type_index(typeid(Family)))) {
            return *static_cast<Family*>(found);
        }
        throw std::logic_error(std::string("no endpoint family is bound under ") + typeid(Family).name());
    }

    // The bound family `Family`, or null when the context binds none (for a caller that can go on
    // without it).
    template <typename Family>
    Family* EndpointsIfBound() {
        return static_cast<Family*>(FindEndpoints(std::type_index(typeid(Family))));
    }

protected:
    // The single instance bound under `family`, as a pointer to that key's type; null when none is.
    virtual void* FindEndpoints(std::type_index family) = 0;
};

}  // namespace fd
