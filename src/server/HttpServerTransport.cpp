/*
 * Translates a queue request into the platform client's form and its response back, moving headers
 * and bodies on the way.
 */
#include "server/HttpServerTransport.h"

#include "platform/http/IHttpClient.h"

namespace fd {

namespace {

http::HttpMethod MethodOf(const std::string& name) {
    if (name == "POST") {
        return http::HttpMethod::Post;
    }
    if (name == "PUT") {
        return http::HttpMethod::Put;
    }
    if (name == "DELETE") {
        return http::HttpMethod::Delete;
    }
    if (name == "HEAD") {
        return http::HttpMethod::Head;
    }
    // Names are matched exactly, so "GET" lands here, but so would "post" or an empty name.
    return http::HttpMethod::Get;
}

}  // namespace

void HttpServerTransport::Send(TransportRequest request, Completion completion) {
    http::HttpRequest wire;
    wire.method = MethodOf(request.method);
    wire.url = std::move(request.url);
    wire.body = std::move(request.body);
    wire.headers = std::move(request.headers);
    // Zero or a negative value falls back to ten seconds: 0 gives 10, 25 stays 25.
    wire.timeout = std::chrono::seconds(request.timeoutSeconds > 0 ? request.timeoutSeconds : 10);
    m_client.Send(wire, [completion = std::move(completion)](http::HttpResponse&& response) {
        TransportResponse answer;
        // A status that arrives together with an error is dropped, so 0 tells the queue that the
        // exchange failed.
        answer.statusCode = response.error.empty() ? response.statusCode : 0;
        answer.hasHeaders = response.error.empty() && response.HasHeaders();
        answer.headers = std::move(response.headers);
        answer.body = std::move(response.body);
        // Moved last, since the status and header tests above still read it.
        answer.error = std::move(response.error);
        if (completion) {
            completion(std::move(answer));
        }
    });
}

}  // namespace fd
