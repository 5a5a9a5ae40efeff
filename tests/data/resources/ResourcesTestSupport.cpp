/*
 * Supplies the test doubles for remote and on-disk resources: an HTTP client that answers from
 * served files or scripted failures, and a folder of asset files with a catalogue. Requests are
 * queued with the frame they were sent in and answered from the engine's Deferred phase of a later
 * frame, so code under test meets the same asynchronous order as with a real client. The folder
 * writes each asset as it is added, but its catalogue only on Write.
 */
#include "data/resources/ResourcesTestSupport.h"

namespace fd::test {

ScriptedHttp::ScriptedHttp(engine::IFrameHooks& frames)
    : m_frames(frames),
      m_connection(
          frames.OnPhase(engine::FramePhase::Deferred).AddListener([this](const engine::FrameTime& time) {
              Answer(time.frameCount);
          })) {}
ScriptedHttp::~ScriptedHttp() = default;

void ScriptedHttp::Get(const std::string& url, http::HttpCompletion completion) {
    http::HttpRequest request;
    request.url = url;
    Send(request, std::move(completion));
}

// Nothing completes inside this call, so a caller can finish its own bookkeeping before the
// callback runs.
void ScriptedHttp::Send(const http::HttpRequest& request, http::HttpCompletion completion) {
    requests.push_back(request);
    m_pending.push_back({request, std::move(completion), m_frames.Time().frameCount});
}

// Each call queues one failure for this method and URL, used up in order. Five calls fail five
// attempts, and the sixth gets the served file or a 404.
void ScriptedHttp::FailNext(const std::string& url, http::HttpResponse response, http::HttpMethod method) {
    m_failures[{method, url}].push_back(std::move(response));
}

http::HttpResponse ScriptedHttp::NoAnswer() {
    http::HttpResponse response;
    // An error text without a status code stands for a lost connection; Status below is the
    // reverse, an answer from the server.
    response.error = "Could not connect to server";
    return response;
}

http::HttpResponse ScriptedHttp::Status(long status) {
    http::HttpResponse response;
    response.statusCode = status;
    return response;
}

void ScriptedHttp::Delay(const std::string& url, int frames, http::HttpMethod method) {
    // Lasts for all later requests to this method and URL, and a second call replaces the first.
    m_delays[{method, url}] = frames;
}

// Counts what was sent, answered or not.
int ScriptedHttp::CountOf(http::HttpMethod method, const std::string& url) const {
    int count = 0;
    for (const http::HttpRequest& request : requests) {
        count += request.method == method && request.url == url ? 1 : 0;
    }
    return count;
}

void ScriptedHttp::Answer(std::int64_t frame) {
    // Due requests are separated before any completion runs, because a completion may send again
    // and so append to the pending list. A request sent in frame 10 is answered in frame 11, or in
    // frame 14 with a delay of 3.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& pending : m_pending) {
        const auto delay = m_delays.find({pending.request.method, pending.request.url});
        const std::int64_t extra = delay != m_delays.end() ? delay->second : 0;
        (pending.frame + extra < frame ? due : waiting).push_back(std::move(pending));
    }
    m_pending = std::move(waiting);
    for (Pending& pending : due) {
        http::HttpResponse response;
        auto& failures = m_failures[{pending.request.method, pending.request.url}];
        // A scripted failure wins over a served file.
        if (!failures.empty()) {
            response = failures.front();
            failures.erase(failures.begin());
        } else if (const auto file = m_files.find(pending.request.url); file != m_files.end()) {
            response.statusCode = 200;
            response.headers.push_back({"Content-Length", std::to_string(file->second.size())});
            // HEAD learns the size from Content-Length but gets no body, which is how sizes are
            // read without a download.
            if (pending.request.method != http::HttpMethod::Head) {
                response.body.assign(file->second.begin(), file->second.end());
                response.downloadedBytes = file->second.size();
            }
        } else {
            response.statusCode = 404;
        }
        if (pending.completion) {
            pending.completion(std::move(response));
        }
    }
}

void ContentFolder::Add(const std::string& address, const std::string& kind, const nlohmann::json& record,
                        std::vector<std::string> labels) {
    // Files are numbered from 0 and guids from 1: the first asset is assets/0.json with a guid of
    // 31 zeros and a 1. Both numbers come from the list's length, so the entry is appended last.
    const std::string file = "assets/" + std::to_string(m_assets.size()) + ".json";
    const std::string text = record.dump();
    WriteFile(m_root / file, text);
    // Room for 32 hex digits and the terminating zero.
    char guid[33];
    std::snprintf(guid, sizeof guid, "%032zx", m_assets.size() + 1);
    nlohmann::json entry{{"address", address}, {"kind", kind},        {"guid", guid},
                         {"file", file},       {"size", text.size()}, {"labels", labels}};
    m_guids[address] = guid;
    m_assets.push_back(std::move(entry));
}

// Rewrites the whole catalogue from the assets added so far.
void ContentFolder::Write() const {
    WriteFile(m_root / "catalogue.json",
              nlohmann::json{{"catalogue", "test"}, {"version", "1"}, {"assets", m_assets}}.dump(2));
}

}  // namespace fd::test
