#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <exception>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/rx/MainThreadDispatcher.h"

namespace fd::http {

struct CurlHttpClient::Transfer {
    std::thread thread;
    std::atomic<bool> done{false};
};

namespace {

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasAllowedScheme(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool IsTokenChar(char c) {
    return c > ' ' && c < 127 && c != ':';
}

// Header names must be tokens and values must not break the line: a header that would inject
// another line is refused rather than sent.
bool IsSafeHeader(const HttpHeader& header) {
    if (header.name.empty()) {
        return false;
    }
    for (const char c : header.name) {
        if (!IsTokenChar(c)) {
            return false;
        }
    }
    return header.value.find_first_of("\r\n", 0) == std::string::npos &&
           header.value.find('\0') == std::string::npos;
}

// Whether the caller names this header itself (names compare without regard to case).
bool HasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(), [name](const HttpHeader& header) {
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    });
}

struct WriteTarget {
    std::string* body = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* target = static_cast<WriteTarget*>(user);
    const std::size_t bytes = size * count;
    if (target->body->size() + bytes > target->limit) {
        target->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    target->body->append(data, bytes);
    return bytes;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// Collects the header lines of the last answer: a status line starts a new answer (after a
// redirect or a "100 Continue"), so only the final answer's headers remain.
std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* headers = static_cast<std::vector<HttpHeader>*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        headers->clear();
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        headers->push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort->load() ? 1 : 0;
}

// Owns the easy handle and the header list of one transfer.
struct CurlHandles {
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;

    CurlHandles() = default;
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;
    ~CurlHandles() {
        curl_slist_free_all(headers);
        if (curl != nullptr) {
            curl_easy_cleanup(curl);
        }
    }
    bool Append(const std::string& line) {
        curl_slist* next = curl_slist_append(headers, line.c_str());
        if (next == nullptr) {
            return false;
        }
        headers = next;
        return true;
    }
};

HttpResponse Perform(const HttpRequest& request, const CurlHttpClient::Options& options,
                     const std::atomic<bool>& abort) {
    HttpResponse response;
    for (const HttpHeader& header : request.headers) {
        if (!IsSafeHeader(header)) {
            response.error = "invalid request header \"" + header.name + "\"";
            return response;
        }
    }
    CurlHandles handles;
    handles.curl = curl_easy_init();
    if (handles.curl == nullptr) {
        response.error = "could not create a transfer";
        return response;
    }
    CURL* curl = handles.curl;
    WriteTarget target{&response.body, options.maxBodyBytes, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is the caller's answer, not a new request: following it would send every header
    // (the game's access token among them) to whatever host the answer names.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request.timeout.count() > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    } else {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    bool ok = true;
    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != HttpMethod::Post) {
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST,
                                 std::string(MethodName(request.method)).c_str());
            }
            // curl would add a form content type of its own; send the caller's or none.
            if (!HasHeader(request, "Content-Type")) {
                ok = ok &&
                     handles.Append(request.contentType.empty() ? "Content-Type:"
                                                                : "Content-Type: " + request.contentType);
            }
            if (!HasHeader(request, "Expect")) {
                ok = ok && handles.Append("Expect:");  // no "100 Continue" round trip for big bodies
            }
            break;
    }
    if (request.method == HttpMethod::Get && !request.contentType.empty() &&
        !HasHeader(request, "Content-Type")) {
        ok = ok && handles.Append("Content-Type: " + request.contentType);
    }
    for (const HttpHeader& header : request.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        ok = ok &&
             handles.Append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    if (!ok) {
        response.error = "could not build the request headers";
        return response;
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handles.headers);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);

    if (code != CURLE_OK) {
        response.statusCode = 0;
        response.body.clear();
        response.headers.clear();
        if (target.tooLarge) {
            response.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            response.error = "aborted";
        } else {
            response.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT && response.error.find("imed out") == std::string::npos) {
                response.error = "timed out: " + response.error;
            }
        }
        return response;
    }
    response.statusCode = status;
    response.downloadedBytes = response.body.size();
    return response;
}

HttpResponse PerformSafely(const HttpRequest& request, const CurlHttpClient::Options& options,
                           const std::atomic<bool>& abort) {
    try {
        return Perform(request, options, abort);
    } catch (const std::exception& exception) {
        HttpResponse failed;
        failed.error = std::string("transport failure: ") + exception.what();
        return failed;
    } catch (...) {
        HttpResponse failed;
        failed.error = "transport failure";
        return failed;
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher)
    : CurlHttpClient(dispatcher, Options{}) {}

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(options), m_abort(std::make_shared<std::atomic<bool>>(false)) {
    EnsureCurlInitialised();
}

CurlHttpClient::~CurlHttpClient() {
    m_abort->store(true);
    WaitIdle();
}

void CurlHttpClient::Get(const std::string& url, HttpCompletion completion) {
    HttpRequest request;
    request.url = url;
    Send(request, std::move(completion));
}

void CurlHttpClient::Send(const HttpRequest& request, HttpCompletion completion) {
    JoinFinished();
    auto deliver = [dispatcher = &m_dispatcher](HttpCompletion done, HttpResponse response) {
        dispatcher->Post([done = std::move(done), response = std::move(response)]() mutable {
            if (done) {
                done(std::move(response));
            }
        });
    };
    if (!HasAllowedScheme(request.url)) {
        HttpResponse refused;
        refused.error = "only http and https addresses are allowed";
        deliver(std::move(completion), std::move(refused));
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    Transfer* state = transfer.get();  // lives until its thread is joined
    try {
        transfer->thread = std::thread(
            [request, options = m_options, abort = m_abort, deliver, state, completion]() mutable {
                deliver(std::move(completion), PerformSafely(request, options, *abort));
                state->done.store(true);
            });
    } catch (const std::exception& exception) {
        // No thread could be started: the request still ends in its one completion.
        HttpResponse failed;
        failed.error = std::string("could not start the transfer: ") + exception.what();
        deliver(std::move(completion), std::move(failed));
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_transfers.push_back(std::move(transfer));
}

void CurlHttpClient::JoinFinished() {
    std::vector<std::shared_ptr<Transfer>> finished;
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_transfers, [&finished](const std::shared_ptr<Transfer>& transfer) {
            if (transfer->done.load()) {
                finished.push_back(transfer);
                return true;
            }
            return false;
        });
    }
    for (const auto& transfer : finished) {
        transfer->thread.join();
    }
}

void CurlHttpClient::WaitIdle() {
    std::vector<std::shared_ptr<Transfer>> all;
    {
        const std::lock_guard lock(m_mutex);
        all.swap(m_transfers);
    }
    for (const auto& transfer : all) {
        transfer->thread.join();
    }
}

}  // namespace fd::http
