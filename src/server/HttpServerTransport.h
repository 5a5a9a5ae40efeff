#pragma once

#include "server/IServerTransport.h"

namespace fd {

namespace http {
class IHttpClient;
}

// IServerTransport over the platform HTTP client. The client only accepts http and https
// addresses and verifies certificates; which addresses the game talks to at all is checked
// before they are used (ServerAddressPolicy).
class HttpServerTransport final : public IServerTransport {
public:
    explicit HttpServerTransport(http::IHttpClient& client) : m_client(client) {}

    void Send(TransportRequest request, Completion completion) override;

private:
    http::IHttpClient& m_client;
};

}  // namespace fd
