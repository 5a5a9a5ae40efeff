#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <curl/curl.h>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/rx/MainThreadDispatcher.h"

namespace fd::http {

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

// One request from the moment the transfer thread takes it until its completion is posted. It
// owns what curl reads while the transfer runs (the request body, the header list, the error
// buffer) and what it writes (the response).
struct Transfer {
    HttpRequest request;
    HttpCompletion completion;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The completion is taken only once the request is copied, so a copy that throws leaves it
    // with the caller.
    Transfer(const HttpRequest& what, HttpCompletion&& done, std::size_t limit)
        : request(what), completion(std::move(done)), maxBodyBytes(limit) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headers); }

    bool Append(const std::string& line) {
        curl_slist* next = curl_slist_append(headers, line.c_str());
        if (next == nullptr) {
            return false;
        }
        headers = next;
        return true;
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer->response.body;
    if (body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    body.append(data, bytes);
    return bytes;
}

bool IsHeaderNamed(std::string_view name, std::string_view wanted) {
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Collects the header lines of the last answer: a status line starts a new answer (after a
// redirect or a "100 Continue"), so only the final answer's headers remain. A "Content-Length"
// within the size limit reserves the body once instead of growing it chunk by chunk.
std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::vector<HttpHeader>& headers = transfer->response.headers;
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return bytes;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (IsHeaderNamed(name, "Content-Length")) {
            std::size_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (error == std::errc() && end == value.data() + value.size() &&
                length <= transfer->maxBodyBytes) {
                transfer->response.body.reserve(length);
            }
        }
        headers.push_back({std::string(name), std::string(value)});
    }
    return bytes;
}

// Sets `transfer` up on `easy`; false with the response's error when the request cannot be sent.
bool Prepare(Transfer& transfer, CURL* easy, const CurlHttpClient::Options& options) {
    const HttpRequest& request = transfer.request;
    for (const HttpHeader& header : request.headers) {
        if (!IsSafeHeader(header)) {
            transfer.response.error = "invalid request header \"" + header.name + "\"";
            return false;
        }
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is the caller's answer, not a new request: following it would send every header
    // (the game's access token among them) to whatever host the answer names.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (request.timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.timeoutSeconds);
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);

    bool ok = true;
    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
            // A request that changes something is sent once: curl sends a request again by itself
            // when a reused connection dies before any answer byte came, and the server may have
            // acted on the first one (a purchase bought twice). On a connection of its own the
            // request is never repeated; a failure goes to the caller, who decides.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != HttpMethod::Post) {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                                 std::string(MethodName(request.method)).c_str());
            }
            // curl would add a form content type of its own; send the caller's or none.
            if (!HasHeader(request, "Content-Type")) {
                ok = ok &&
                     transfer.Append(request.contentType.empty() ? "Content-Type:"
                                                                 : "Content-Type: " + request.contentType);
            }
            if (!HasHeader(request, "Expect")) {
                ok = ok && transfer.Append("Expect:");  // no "100 Continue" round trip for big bodies
            }
            break;
    }
    if (request.method == HttpMethod::Get && !request.contentType.empty() &&
        !HasHeader(request, "Content-Type")) {
        ok = ok && transfer.Append("Content-Type: " + request.contentType);
    }
    for (const HttpHeader& header : request.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        ok = ok &&
             transfer.Append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    if (!ok) {
        transfer.response.error = "could not build the request headers";
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    return true;
}

// Turns the end of a transfer into its outcome: a failed transfer keeps no status, body or headers.
void Conclude(Transfer& transfer, CURLcode code, const CurlHttpClient::Options& options) {
    HttpResponse& response = transfer.response;
    if (code != CURLE_OK) {
        response.statusCode = 0;
        response.body.clear();
        response.headers.clear();
        if (transfer.tooLarge) {
            response.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else {
            response.error = transfer.errorBuffer[0] != '\0' ? std::string(transfer.errorBuffer)
                                                             : curl_easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT && response.error.find("imed out") == std::string::npos) {
                response.error = "timed out: " + response.error;
            }
        }
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.downloadedBytes = response.body.size();
}

// Easy handles kept for the next transfers (their connections stay in the multi handle's cache).
constexpr std::size_t kIdleHandles = 8;

}  // namespace

// The one thread that runs every transfer of a client. `Add` (main thread) queues a request and
// wakes the thread; the thread starts queued transfers, lets curl move them all, posts each
// completion as its transfer ends and sleeps in `curl_multi_poll` in between. `active` counts the
// requests added and not yet posted, for `WaitIdle`. The wake-up is an event counter polled beside
// curl's sockets (one write to wake, one read to take it), cheaper than curl's own wake-up socket
// pair; without one the thread falls back to `curl_multi_wakeup`.
class CurlHttpClient::TransferThread {
public:
    TransferThread(rx::MainThreadDispatcher& dispatcher, const Options& options)
        : m_dispatcher(dispatcher), m_options(options), m_multi(curl_multi_init()) {
        if (m_multi == nullptr) {
            throw std::runtime_error("no transfer handle");
        }
        m_wakeup = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (...) {
            CloseWakeup();
            curl_multi_cleanup(m_multi);
            throw;
        }
    }
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Aborts what still runs (each posts its "aborted" completion) and joins the thread.
    ~TransferThread() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        Wake();
        m_thread.join();
        CloseWakeup();
        curl_multi_cleanup(m_multi);
    }

    // Takes `transfer` (it stays with the caller when this throws).
    void Add(std::unique_ptr<Transfer>& transfer) {
        {
            const std::lock_guard lock(m_mutex);
            m_incoming.push_back(std::move(transfer));
            ++m_active;
        }
        Wake();
    }

    void WaitIdle() {
        std::unique_lock lock(m_mutex);
        m_idleCondition.wait(lock, [this] { return m_active == 0; });
    }

private:
    void Wake() {
        const std::uint64_t one = 1;
        if (m_wakeup < 0 || ::write(m_wakeup, &one, sizeof(one)) != static_cast<ssize_t>(sizeof(one))) {
            curl_multi_wakeup(m_multi);  // a full counter cannot happen; the fallback is still sound
        }
    }

    // Sleeps until a socket is ready, curl's next time-out, or a wake-up by Add or the destructor.
    void Sleep() {
        if (m_wakeup < 0) {
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
            return;
        }
        curl_waitfd wakeup{m_wakeup, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(m_multi, &wakeup, 1, 1000, nullptr);
        if ((wakeup.revents & CURL_WAIT_POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t taken = ::read(m_wakeup, &count, sizeof(count));
        }
    }

    void CloseWakeup() {
        if (m_wakeup >= 0) {
            ::close(m_wakeup);
            m_wakeup = -1;
        }
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> fresh;
        for (;;) {
            bool stopping = false;
            {
                const std::lock_guard lock(m_mutex);
                fresh.swap(m_incoming);
                stopping = m_stopping;
            }
            if (stopping) {
                AbortAll(fresh);
                return;
            }
            for (auto& transfer : fresh) {
                Start(std::move(transfer));
            }
            fresh.clear();
            int stillRunning = 0;
            curl_multi_perform(m_multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    Finish(message->easy_handle, message->data.result);
                }
            }
            Sleep();
        }
    }

    void Start(std::unique_ptr<Transfer> transfer) {
        Transfer& started = *transfer;
        try {
            started.easy = TakeHandle();
            if (started.easy == nullptr) {
                started.response.error = "could not create a transfer";
                Deliver(started);
                return;
            }
            if (!Prepare(started, started.easy, m_options)) {
                DropHandle(started);
                Deliver(started);
                return;
            }
            m_running.push_back(std::move(transfer));  // a throw leaves it with `transfer`
            if (curl_multi_add_handle(m_multi, started.easy) != CURLM_OK) {
                transfer = std::move(m_running.back());
                m_running.pop_back();
                DropHandle(started);
                started.response.error = "could not start the transfer";
                Deliver(started);
            }
        } catch (const std::exception& exception) {
            if (transfer) {
                DropHandle(started);
                Fail(started, std::string("transport failure: ") + exception.what());
            }
        } catch (...) {
            if (transfer) {
                DropHandle(started);
                Fail(started, "transport failure");
            }
        }
    }

    void Finish(CURL* easy, CURLcode code) {
        const auto found = std::find_if(m_running.begin(), m_running.end(),
                                        [easy](const auto& transfer) { return transfer->easy == easy; });
        curl_multi_remove_handle(m_multi, easy);
        if (found == m_running.end()) {
            curl_easy_cleanup(easy);  // not one of ours; cannot happen
            return;
        }
        std::unique_ptr<Transfer> transfer = std::move(*found);
        m_running.erase(found);
        try {
            Conclude(*transfer, code, m_options);
        } catch (...) {
            transfer->response = HttpResponse{};
            transfer->response.error = "transport failure";
        }
        DropHandle(*transfer);
        Deliver(*transfer);
    }

    void AbortAll(std::vector<std::unique_ptr<Transfer>>& notStarted) {
        for (auto& transfer : m_running) {
            curl_multi_remove_handle(m_multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            transfer->easy = nullptr;
            Fail(*transfer, "aborted");
        }
        m_running.clear();
        for (auto& transfer : notStarted) {
            Fail(*transfer, "aborted");
        }
        notStarted.clear();
        for (CURL* easy : m_idleHandles) {
            curl_easy_cleanup(easy);
        }
        m_idleHandles.clear();
    }

    CURL* TakeHandle() {
        if (m_idleHandles.empty()) {
            return curl_easy_init();
        }
        CURL* easy = m_idleHandles.back();
        m_idleHandles.pop_back();
        return easy;
    }

    // Takes the handle back from a transfer that is not (or no longer) in the multi handle.
    void DropHandle(Transfer& transfer) {
        if (transfer.easy != nullptr) {
            ReturnHandle(transfer.easy);
            transfer.easy = nullptr;
        }
    }

    void ReturnHandle(CURL* easy) {
        if (m_idleHandles.size() < kIdleHandles) {
            curl_easy_reset(easy);
            m_idleHandles.push_back(easy);
        } else {
            curl_easy_cleanup(easy);
        }
    }

    void Fail(Transfer& transfer, std::string error) {
        transfer.response = HttpResponse{};
        transfer.response.error = std::move(error);
        Deliver(transfer);
    }

    // Posts the one completion of `transfer` (the response moves into it), then counts it done.
    void Deliver(Transfer& transfer) {
        try {
            m_dispatcher.Post(
                [done = std::move(transfer.completion), response = std::move(transfer.response)]() mutable {
                    if (done) {
                        done(std::move(response));
                    }
                });
        } catch (...) {
            // Nothing can reach the main thread any more; the request at least stops counting.
        }
        {
            const std::lock_guard lock(m_mutex);
            --m_active;
        }
        m_idleCondition.notify_all();
    }

    rx::MainThreadDispatcher& m_dispatcher;
    const Options m_options;
    CURLM* m_multi = nullptr;
    int m_wakeup = -1;  // the event counter that wakes the thread, -1 when there is none

    std::mutex m_mutex;
    std::condition_variable m_idleCondition;
    std::vector<std::unique_ptr<Transfer>> m_incoming;  // added, not yet taken by the thread
    bool m_stopping = false;
    std::size_t m_active = 0;

    // The transfer thread's own.
    std::vector<std::unique_ptr<Transfer>> m_running;
    std::vector<CURL*> m_idleHandles;
    std::thread m_thread;
};

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher)
    : CurlHttpClient(dispatcher, Options{}) {}

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(options) {
    EnsureCurlInitialised();
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Get(const std::string& url, HttpCompletion completion) {
    HttpRequest request;
    request.url = url;
    Send(request, std::move(completion));
}

void CurlHttpClient::Send(const HttpRequest& request, HttpCompletion completion) {
    const auto refuse = [this](HttpCompletion done, std::string error) {
        HttpResponse refused;
        refused.error = std::move(error);
        m_dispatcher.Post([done = std::move(done), refused = std::move(refused)]() mutable {
            if (done) {
                done(std::move(refused));
            }
        });
    };
    if (!HasAllowedScheme(request.url)) {
        refuse(std::move(completion), "only http and https addresses are allowed");
        return;
    }
    std::unique_ptr<Transfer> transfer;
    try {
        if (!m_thread) {
            m_thread = std::make_unique<TransferThread>(m_dispatcher, m_options);
        }
        transfer = std::make_unique<Transfer>(request, std::move(completion), m_options.maxBodyBytes);
        m_thread->Add(transfer);
    } catch (const std::exception& exception) {
        // No transfer could be queued: the request still ends in its one completion.
        if (transfer) {
            completion = std::move(transfer->completion);
        }
        refuse(std::move(completion), std::string("could not start the transfer: ") + exception.what());
    }
}

void CurlHttpClient::WaitIdle() {
    if (m_thread) {
        m_thread->WaitIdle();
    }
}

}  // namespace fd::http
