/*
 * Supplies the client-independent parts of HTTP: verb names, reading a response, and a default
 * Send built on the virtual Get. That default either forwards a request that Get can express in
 * full or turns Get's own refusal into an error response, so the completion always travels through
 * Get.
 */
#include "platform/http/IHttpClient.h"

#include <utility>

namespace fd::http {

std::string_view MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
        case HttpMethod::Head: return "HEAD";
    }
    // Reached only by a value outside the enumerators.
    return "GET";
}

std::string HttpResponse::ErrorText() const {
    if (!error.empty()) {
        return error;
    }
    return "HTTP " + std::to_string(statusCode);
}

std::string HttpResponse::Header(std::string_view name) const {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const HttpHeader& header : headers) {
        // Equal lengths let one index run over both names below.
        if (header.name.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            same = lower(header.name[i]) == lower(name[i]);
        }
        if (same) {
            return header.value;
        }
    }
    return {};
}

void IHttpClient::Send(const HttpRequest& request, HttpCompletion completion) {
    // A GET that carries a body is not plain either: it is refused, not sent with the body
    // dropped.
    const bool plainGet = request.method == HttpMethod::Get && request.headers.empty() &&
                          request.body.empty() && request.contentType.empty() && request.timeout.count() == 0;
    if (plainGet) {
        Get(request.url, std::move(completion));
        return;
    }
    // A GET of an address without an allowed scheme is refused by every client, asynchronously and
    // with exactly one completion; that refusal carries this one.
    Get("unsupported:request", [completion = std::move(completion)](HttpResponse&& refused) {
        // Everything a caller checks is overwritten, so the outcome does not depend on how a
        // client words its refusal.
        HttpResponse response = std::move(refused);
        response.statusCode = 0;
        response.body.clear();
        response.headers.clear();
        response.error = "request not supported by this client";
        if (completion) {
            completion(std::move(response));
        }
    });
}

}  // namespace fd::http
