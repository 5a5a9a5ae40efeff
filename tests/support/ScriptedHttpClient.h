#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/http/IHttpClient.h"
#include "platform/signals/Signal.h"

namespace fd::testing {

// An HTTP client for tests that answers at frame ticks, as the real client does: every request
// waits for the Deferred phase of a later frame and is then answered from the route table (URL to
// answer). Requests without a route stay pending until one is added. Each answer is used once per
// request; `failures` are queued answers taken before the route.
class ScriptedHttpClient final : public http::IHttpClient {
public:
    struct Sent {
        http::HttpRequest request;
        http::HttpCompletion completion;
        std::int64_t frame = 0;
    };

    explicit ScriptedHttpClient(engine::IFrameHooks& frames)
        : m_frames(frames),
          m_connection(
              frames.OnPhase(engine::FramePhase::Deferred).AddListener([this](const engine::FrameTime& time) {
                  Answer(time.frameCount);
              })) {}

    void Get(const std::string& url, http::HttpCompletion completion) override {
        http::HttpRequest request;
        request.url = url;
        Send(request, std::move(completion));
    }

    void Send(const http::HttpRequest& request, http::HttpCompletion completion) override {
        m_log.push_back(request);
        m_pending.push_back({request, std::move(completion), m_frames.Time().frameCount});
    }

    // A 200 answer with `body` for GET and its length as "Content-Length" for HEAD.
    void Serve(const std::string& url, std::string body) {
        http::HttpResponse response;
        response.statusCode = 200;
        response.body.assign(body.begin(), body.end());
        response.downloadedBytes = body.size();
        response.headers.push_back({"Content-Length", std::to_string(body.size())});
        m_routes[url] = response;
    }
    void Route(const std::string& url, http::HttpResponse response) { m_routes[url] = std::move(response); }
    // The next request of `url` gets `response` instead of its route.
    void FailNext(const std::string& url, http::HttpResponse response) {
        m_failures[url].push_back(std::move(response));
    }
    static http::HttpResponse Status(long status) {
        http::HttpResponse response;
        response.statusCode = status;
        return response;
    }
    static http::HttpResponse NoAnswer() {
        http::HttpResponse response;
        response.error = "Could not connect to server";
        return response;
    }

    const std::vector<http::HttpRequest>& Requests() const { return m_log; }
    std::size_t PendingCount() const { return m_pending.size(); }
    void ClearLog() { m_log.clear(); }

private:
    void Answer(std::int64_t frame) {
        std::vector<Sent> due;
        std::vector<Sent> waiting;
        for (Sent& sent : m_pending) {
            const bool routed = m_routes.contains(sent.request.url) || !m_failures[sent.request.url].empty();
            (sent.frame < frame && routed ? due : waiting).push_back(std::move(sent));
        }
        m_pending = std::move(waiting);
        for (Sent& sent : due) {
            http::HttpResponse response;
            std::vector<http::HttpResponse>& failures = m_failures[sent.request.url];
            if (!failures.empty()) {
                response = failures.front();
                failures.erase(failures.begin());
            } else {
                response = m_routes[sent.request.url];
            }
            if (sent.request.method == http::HttpMethod::Head) {
                response.body.clear();
                response.downloadedBytes = 0;
            }
            if (sent.completion) {
                sent.completion(std::move(response));
            }
        }
    }

    engine::IFrameHooks& m_frames;
    signals::ScopedConnection m_connection;
    std::vector<Sent> m_pending;
    std::vector<http::HttpRequest> m_log;
    std::map<std::string, http::HttpResponse> m_routes;
    std::map<std::string, std::vector<http::HttpResponse>> m_failures;
};

}  // namespace fd::testing
