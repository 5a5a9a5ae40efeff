#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <curl/curl.h>
#include <exception>
#include <iterator>
#include <mutex>
#include <openssl/conf.h>
#include <openssl/crypto.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rx/MainThreadDispatcher.h"

namespace fd::http {

namespace {

// libcurl initialises OpenSSL, which reads the system's OpenSSL configuration (its files, its
// modules and providers) right away: a good part of the client's start-up, for plain http to a
// local server as well. The reading waits for the first https transfer instead
// (EnsureTlsConfiguration), which runs before that transfer's TLS context is made, so every TLS
// connection still follows the system's policy.
void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// Reads the system's OpenSSL configuration as OpenSSL's own initialisation would have: the default
// file (or OPENSSL_CONF), its default section, a missing file or a failing module not fatal.
std::atomic<bool>& TlsConfigured() {
    static std::atomic<bool> configured{false};
    return configured;
}

void EnsureTlsConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
        CONF_modules_load_file(
            nullptr, nullptr,
            CONF_MFLAGS_DEFAULT_SECTION | CONF_MFLAGS_IGNORE_MISSING_FILE | CONF_MFLAGS_IGNORE_RETURN_CODES);
        TlsConfigured().store(true);
    });
}

bool HasAllowedScheme(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool IsTokenChar(char c) {
    return c > ' ' && c < 127 && c != ':';
}

// Whether one of the eight bytes of `word` is zero (the classic test: a byte's high bit survives
// only where subtracting one borrowed through it).
constexpr bool HasZeroByte(std::uint64_t word) {
    return ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
}

// No line break and no NUL. Game requests carry hundreds of header bytes, so the text is read
// eight bytes at a time.
bool IsSafeHeaderValue(std::string_view value) {
    constexpr std::uint64_t kCarriageReturns = 0x0D0D0D0D0D0D0D0DULL;
    constexpr std::uint64_t kLineFeeds = 0x0A0A0A0A0A0A0A0AULL;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= value.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, value.data() + at, sizeof(word));
        if (HasZeroByte(word) || HasZeroByte(word ^ kCarriageReturns) || HasZeroByte(word ^ kLineFeeds)) {
            return false;
        }
    }
    for (; at < value.size(); ++at) {
        const char c = value[at];
        if (c == '\r' || c == '\n' || c == '\0') {
            return false;
        }
    }
    return true;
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
    return IsSafeHeaderValue(header.value);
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

// An address as curl parsed it; curl reads it and never changes it, so several transfers may share
// one.
using ParsedUrl = std::shared_ptr<CURLU>;

class HeaderLines;

// One request from the moment it is handed to curl until its completion runs. It owns what curl
// reads while the transfer runs (the request body, the parsed address, the header lines, the error
// buffer) and what it writes (the response); curl copies the other texts it is given.
struct Transfer {
    HttpCompletion completion;
    HttpResponse response;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    CURL* easy = nullptr;
    // Whether `easy` holds the options every request of the client shares (see SetLastingOptions).
    bool configured = false;
    // The times curl was about to send the request: more than one when it sent it again on a new
    // connection after a kept one died.
    int attempts = 0;
    ParsedUrl url;
    // The header lines of `easy`, which go with it from request to request.
    std::unique_ptr<HeaderLines> headers;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    explicit Transfer(std::size_t limit) : maxBodyBytes(limit) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();
};

// The header lines of a handle's requests, owned here and handed to curl as its list (curl only
// reads the list, while the transfer runs). Each request writes its lines over the last request's:
// a line equal to the one in its place stays as it is, and a changed one is written into the room
// of the one before it, so the lines that stay the same from request to request (most of a
// session's) are neither built nor copied again, and a changed one costs no allocation once the
// handle has sent a line as long. A header's line remembers that its name and value passed the
// checks (`KeepsHeader`): the same line under a name as long holds the same name and value bytes,
// so it need not be checked again.
class HeaderLines {
public:
    HeaderLines() = default;
    HeaderLines(HeaderLines&&) noexcept = default;
    HeaderLines& operator=(HeaderLines&&) noexcept = default;
    HeaderLines(const HeaderLines&) = delete;
    HeaderLines& operator=(const HeaderLines&) = delete;
    ~HeaderLines() = default;

    // Starts a request's lines.
    void Begin() { m_count = 0; }

    // Whether the next line is the header `name` `separator` `value` that the checks let through
    // when a request before wrote it; it is then kept.
    bool KeepsHeader(std::string_view name, std::string_view separator, std::string_view value) {
        if (m_count < m_lines.size() && m_lines[m_count].nameLength == name.size() &&
            Equals(m_lines[m_count].text, name, separator, value)) {
            ++m_count;
            return true;
        }
        return false;
    }

    // Writes the header `name` `separator` `value`, which the checks let through, as the next line.
    void PutHeader(std::string_view name, std::string_view separator, std::string_view value) {
        Write(name, separator, value, name.size());
    }

    // Puts a line of the client's own as the next line (never taken for a checked header).
    void Put(std::string_view first, std::string_view second = {}) {
        if (m_count < m_lines.size() && Equals(m_lines[m_count].text, first, second, {})) {
            m_lines[m_count].nameLength = kNotAHeader;
            ++m_count;
            return;
        }
        Write(first, second, {}, kNotAHeader);
    }

    // Links the lines of this request for curl; null when there are none. The list stays valid
    // until the next Begin.
    curl_slist* Finish() {
        m_nodes.resize(m_count);
        for (std::size_t i = 0; i < m_count; ++i) {
            m_nodes[i].data = m_lines[i].text.data();
            m_nodes[i].next = i + 1 < m_count ? &m_nodes[i + 1] : nullptr;
        }
        return m_count == 0 ? nullptr : m_nodes.data();
    }

private:
    static constexpr std::size_t kNotAHeader = static_cast<std::size_t>(-1);

    struct Line {
        std::string text;
        // The length of the header name that passed the checks with this line; kNotAHeader for a
        // line of the client's own.
        std::size_t nameLength = kNotAHeader;
    };

    // Compares bytes and lengths (not C strings): a piece holding a NUL differs from every line.
    // The short middle piece (a separator) is compared in place.
    static bool Equals(const std::string& text, std::string_view first, std::string_view second,
                       std::string_view third) {
        if (text.size() != first.size() + second.size() + third.size()) {
            return false;
        }
        const char* at = text.data();
        if (!first.empty() && std::memcmp(at, first.data(), first.size()) != 0) {
            return false;
        }
        at += first.size();
        for (const char c : second) {
            if (*at++ != c) {
                return false;
            }
        }
        return third.empty() || std::memcmp(at, third.data(), third.size()) == 0;
    }

    void Write(std::string_view first, std::string_view second, std::string_view third,
               std::size_t nameLength) {
        if (m_count == m_lines.size()) {
            m_lines.emplace_back();
        }
        Line& line = m_lines[m_count];
        line.nameLength = kNotAHeader;  // until the text is whole
        line.text.assign(first);
        line.text.append(second);
        line.text.append(third);
        line.nameLength = nameLength;
        ++m_count;
    }

    // Lines past this request's (from a longer request before) stay, with their room.
    std::vector<Line> m_lines;
    std::vector<curl_slist> m_nodes;
    std::size_t m_count = 0;
};

Transfer::~Transfer() = default;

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

// The headers of an answer that the list has room for before it grows.
constexpr std::size_t kAnswerHeaders = 8;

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
        // Room for the headers of a usual answer at once, rather than growing for each of them.
        headers.reserve(kAnswerHeaders);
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

int CountAttempt(void* user, char*, char*, int, int) {
    ++static_cast<Transfer*>(user)->attempts;
    return CURL_PREREQFUNC_OK;
}

// The options every request of a client shares. Curl keeps options from one transfer to the next, so
// they are set once on a handle and stay while the handle is kept; `Prepare` sets every option a
// request may change, each time.
void SetLastingOptions(CURL* easy, const CurlHttpClient::Options& options) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is the caller's answer, not a new request: following it would send every header
    // (the game's access token among them) to whatever host the answer names.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CountAttempt);
}

constexpr std::string_view kValueSeparator = ": ";
constexpr std::string_view kEmptyValueSeparator = ";";

// Writes the header lines of `request` over those `lines` hold; false with the response's error
// when a header may not go on the wire. A header whose line the handle sent before is not checked
// again (see HeaderLines).
bool WriteHeaderLines(Transfer& transfer, const HttpRequest& request, HeaderLines& lines) {
    if (!IsSafeHeaderValue(request.contentType)) {
        transfer.response.error = "invalid request header \"Content-Type\"";
        return false;
    }
    lines.Begin();
    switch (request.method) {
        case HttpMethod::Get:
            if (!request.contentType.empty() && !HasHeader(request, "Content-Type")) {
                lines.Put("Content-Type: ", request.contentType);
            }
            break;
        case HttpMethod::Head: break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
            // curl would add a form content type of its own; send the caller's or none.
            if (!HasHeader(request, "Content-Type")) {
                if (request.contentType.empty()) {
                    lines.Put("Content-Type:");
                } else {
                    lines.Put("Content-Type: ", request.contentType);
                }
            }
            if (!HasHeader(request, "Expect")) {
                lines.Put("Expect:");  // no "100 Continue" round trip for big bodies
            }
            break;
    }
    for (const HttpHeader& header : request.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        const std::string_view separator = header.value.empty() ? kEmptyValueSeparator : kValueSeparator;
        if (lines.KeepsHeader(header.name, separator, header.value)) {
            continue;
        }
        if (!IsSafeHeader(header)) {
            transfer.response.error = "invalid request header \"" + header.name + "\"";
            return false;
        }
        lines.PutHeader(header.name, separator, header.value);
    }
    return true;
}

// Sets `transfer` up on `easy` for `request`, whose address `url` is (null when curl is to parse
// the text itself); false with the response's error when the request cannot be sent.
bool Prepare(Transfer& transfer, const HttpRequest& request, CURL* easy, const CURLU* url,
             const CurlHttpClient::Options& options) {
    if (!transfer.headers) {
        transfer.headers = std::make_unique<HeaderLines>();
    }
    if (!WriteHeaderLines(transfer, request, *transfer.headers)) {
        // The lines were written over in part: the handle must not point at them any more.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        return false;
    }
    if (request.url.starts_with("https://")) {
        EnsureTlsConfiguration();
    }
    if (!transfer.configured) {
        SetLastingOptions(easy, options);
        transfer.configured = true;
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // A parsed address wins over the text; without one curl parses the text (and reports what is
    // wrong with it).
    curl_easy_setopt(easy, CURLOPT_CURLU, url);
    if (url == nullptr) {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    }
    const long timeoutMs = request.timeout.count() > 0 ? static_cast<long>(request.timeout.count())
                                                       : options.timeoutSeconds * 1000L;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);

    switch (request.method) {
        case HttpMethod::Get:
        case HttpMethod::Head:
            // What a request with a body before it on this handle set is taken back.
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 0L);
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, static_cast<const char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
            if (request.method == HttpMethod::Get) {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            } else {
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            }
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
        case HttpMethod::Delete:
            // A request that changes something is sent once: curl sends a request again by itself
            // when a reused connection dies before any answer byte came, and the server may have
            // acted on the first one (a purchase bought twice). On a connection of its own the
            // request is never repeated; a failure goes to the caller, who decides.
            transfer.body = request.body;
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                             request.method == HttpMethod::Post
                                 ? static_cast<const char*>(nullptr)
                                 : std::string(MethodName(request.method)).c_str());
            break;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers->Finish());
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
// Parsed addresses kept for the next requests to them.
constexpr std::size_t kParsedUrls = 16;

// Parses `url` as curl parses the address it is given; null when curl refuses it.
ParsedUrl Parse(const std::string& url) {
    ParsedUrl parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                                CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return nullptr;
    }
    return parsed;
}

}  // namespace

// Every transfer of a client, driven on the main thread through one curl multi handle. `Start`
// hands a request to curl and lets curl move it at once (on a kept connection the request is
// written before `Send` returns); from then on the transfers move in each dispatcher drain while
// any runs: a pump posted to the dispatcher lets curl read what came, runs the completions of the
// transfers that ended and posts itself again while transfers still run. No other thread and no
// wake-up stands between a request and its answer. Curl tells which sockets it waits on and when
// its timer is due (its socket and timer callbacks); a drain asks the system about all of those
// sockets in one poll that does not wait, and hands curl only what is ready, with what it is ready
// for, so curl reads without asking again; `WaitIdle` waits in the same poll. The pump holds only
// a weak reference: the client may go between two drains.
class CurlHttpClient::Transfers : public std::enable_shared_from_this<Transfers> {
public:
    Transfers(rx::MainThreadDispatcher& dispatcher, const Options& options)
        : m_dispatcher(dispatcher), m_options(options), m_multi(curl_multi_init()) {
        if (m_multi == nullptr) {
            throw std::runtime_error("no transfer handle");
        }
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &OnSocket);
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &OnTimer);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
        m_idleHandles.reserve(kIdleHandles);  // so that taking a handle back cannot throw
        m_sockets.reserve(kIdleHandles);
        m_ready.reserve(kIdleHandles);
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers() {
        Close();
        curl_multi_cleanup(m_multi);
    }

    // Hands `request` to curl. The completion is taken only once nothing can throw any more, so a
    // throw leaves it with the caller. Its completion never runs in here.
    void Start(const HttpRequest& request, HttpCompletion& completion) {
        auto transfer = std::make_unique<Transfer>(m_options.maxBodyBytes);
        m_finished.reserve(m_finished.size() + 1);
        m_running.reserve(m_running.size() + 1);
        TakeHandle(*transfer);
        if (transfer->easy == nullptr) {
            throw std::runtime_error("could not create a transfer");
        }
        try {
            transfer->url = ParsedAddress(request.url);
            if (!Prepare(*transfer, request, transfer->easy, transfer->url.get(), m_options)) {
                DropHandle(*transfer);
                transfer->completion = std::move(completion);
                m_finished.push_back(std::move(transfer));  // reserved: does not throw
                SchedulePump();
                return;
            }
        } catch (...) {
            DropHandle(*transfer, false);
            throw;
        }
        if (curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
            DropHandle(*transfer, false);
            throw std::runtime_error("could not start the transfer");
        }
        transfer->completion = std::move(completion);
        m_running.push_back(std::move(transfer));  // reserved: does not throw
        // Adding it set curl's timer to "now": the request goes out before Send returns.
        RunTimer(false);
        TakeEnded();
        SchedulePump();
    }

    // Lets curl run every transfer to its end, sleeping on their sockets in between; their
    // completions then wait for the dispatcher's next drain.
    void WaitIdle() {
        while (!m_running.empty()) {
            Drive(1000);
        }
    }

    bool WaitIdleFor(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!m_running.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            Drive(static_cast<int>(std::min<long long>(left.count(), 1000)));
        }
        return true;
    }

    // Ends what still runs: every transfer's completion is posted, "aborted" for those without an
    // answer, and no pump does anything any more. Runs once; main thread.
    void Close() {
        if (m_closed) {
            return;
        }
        m_closed = true;
        for (auto& transfer : m_running) {
            curl_multi_remove_handle(m_multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            transfer->easy = nullptr;
            transfer->response = HttpResponse{};
            transfer->response.error = "aborted";
            Post(*transfer);
        }
        m_running.clear();
        for (auto& transfer : m_finished) {
            Post(*transfer);
        }
        m_finished.clear();
        for (const IdleHandle& idle : m_idleHandles) {
            curl_easy_cleanup(idle.easy);
        }
        m_idleHandles.clear();
        m_urls.clear();
    }

private:
    void SchedulePump() {
        if (m_pumpScheduled || m_closed) {
            return;
        }
        m_dispatcher.Post([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->Pump();
            }
        });
        m_pumpScheduled = true;
    }

    // One drain's share: lets curl move, then runs the completions of what ended. A completion may
    // start requests or destroy the client; one that throws leaves the rest for the next drain.
    void Pump() {
        m_pumpScheduled = false;
        if (m_closed) {
            return;
        }
        if (!m_running.empty()) {
            Drive(0);  // with nothing running (all ended in WaitIdle) curl has nothing to do
        }
        if (!m_running.empty()) {
            SchedulePump();
        }
        // The two lists trade places, so neither grows anew in every drain.
        std::vector<std::unique_ptr<Transfer>> ended = std::move(m_spare);
        ended.clear();
        ended.swap(m_finished);
        for (std::size_t i = 0; i < ended.size(); ++i) {
            const std::unique_ptr<Transfer> transfer = std::move(ended[i]);
            if (!transfer->completion) {
                continue;
            }
            try {
                transfer->completion(std::move(transfer->response));
            } catch (...) {
                Requeue(ended, i + 1);
                throw;
            }
            if (m_closed) {
                // The client went inside that completion: the others are posted, as every request
                // still owed an answer is when the client goes.
                for (std::size_t j = i + 1; j < ended.size(); ++j) {
                    Post(*ended[j]);
                }
                return;
            }
        }
        ended.clear();
        m_spare = std::move(ended);
    }

    // Puts the ended transfers from `from` on back in front of any that ended since.
    void Requeue(std::vector<std::unique_ptr<Transfer>>& ended, std::size_t from) {
        if (from >= ended.size()) {
            return;
        }
        std::vector<std::unique_ptr<Transfer>> waiting(
            std::make_move_iterator(ended.begin() + static_cast<std::ptrdiff_t>(from)),
            std::make_move_iterator(ended.end()));
        for (auto& transfer : m_finished) {
            waiting.push_back(std::move(transfer));
        }
        m_finished.swap(waiting);
        if (m_closed) {
            for (auto& transfer : m_finished) {
                Post(*transfer);
            }
            m_finished.clear();
            return;
        }
        SchedulePump();
    }

    // Waits up to `waitMs` (0: only looks) for one of the sockets curl watches, or less when curl's
    // timer falls due earlier; then lets curl act on the sockets that are ready, telling it what
    // they are ready for (so it need not ask the system again), and on its timer, and takes the
    // transfers that ended out of the multi handle. One poll for every socket of the client.
    void Drive(int waitMs) {
        if (m_timerSet && waitMs > 0) {
            const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(m_timerDue - Clock::now());
            waitMs = m_timerNow ? 0 : static_cast<int>(std::clamp<long long>(untilDue.count(), 0, waitMs));
        }
        const bool waited = waitMs > 0;
        m_ready.clear();
        if (!m_sockets.empty() || waited) {
            const int count = ::poll(m_sockets.data(), static_cast<nfds_t>(m_sockets.size()), waitMs);
            for (std::size_t i = 0; count > 0 && i < m_sockets.size(); ++i) {
                const short events = m_sockets[i].revents;
                int action = 0;
                if ((events & (POLLIN | POLLHUP)) != 0) {
                    action |= CURL_CSELECT_IN;
                }
                if ((events & POLLOUT) != 0) {
                    action |= CURL_CSELECT_OUT;
                }
                if ((events & (POLLERR | POLLNVAL)) != 0) {
                    action |= CURL_CSELECT_ERR;
                }
                if (action != 0) {
                    m_ready.push_back({m_sockets[i].fd, action});  // reserved with the watch list
                }
            }
        }
        int running = 0;
        // Curl changes the watch list while it acts (and may make room in this one, so it is read
        // by index): the ready ones were copied out first.
        for (std::size_t i = 0; i < m_ready.size(); ++i) {
            const Ready ready = m_ready[i];
            curl_multi_socket_action(m_multi, ready.socket, ready.action, &running);
        }
        // A wait that saw nothing lets curl look at its transfers in any case, so that none can
        // stall for want of a timer.
        RunTimer(waited && m_ready.empty());
        TakeEnded();
    }

    // Runs curl's timer while it is due (curl sets it to "now" when a transfer should move at
    // once, as after it was added), a bounded number of rounds per call.
    void RunTimer(bool force) {
        int running = 0;
        for (int round = 0; round < 8; ++round) {
            if (!force && !(m_timerSet && (m_timerNow || Clock::now() >= m_timerDue))) {
                return;
            }
            force = false;
            m_timerSet = false;
            curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
        }
    }

    void TakeEnded() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message->easy_handle, message->data.result);
            }
        }
    }

    // Curl's socket callback: which sockets to watch, and for what.
    static int OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
        return static_cast<Transfers*>(self)->Watch(socket, what);
    }

    int Watch(curl_socket_t socket, int what) {
        const auto found = std::find_if(m_sockets.begin(), m_sockets.end(),
                                        [socket](const pollfd& watched) { return watched.fd == socket; });
        if (what == CURL_POLL_REMOVE) {
            if (found != m_sockets.end()) {
                m_sockets.erase(found);
            }
            return 0;
        }
        short events = 0;
        if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) {
            events |= POLLIN;
        }
        if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) {
            events |= POLLOUT;
        }
        if (found != m_sockets.end()) {
            found->events = events;
            return 0;
        }
        try {
            m_ready.reserve(m_sockets.size() + 1);
            m_sockets.push_back({socket, events, 0});
        } catch (...) {
            return -1;  // curl fails the transfer
        }
        return 0;
    }

    // Curl's timer callback: when to run its timer next (-1: not at all, 0: at once).
    static int OnTimer(CURLM*, long timeoutMs, void* self) {
        auto& transfers = *static_cast<Transfers*>(self);
        transfers.m_timerSet = timeoutMs >= 0;
        transfers.m_timerNow = timeoutMs == 0;
        if (timeoutMs > 0) {
            transfers.m_timerDue = Clock::now() + std::chrono::milliseconds(timeoutMs);
        }
        return 0;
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
        // Curl counts the times it sent a request again after a kept connection died, over every
        // transfer of the handle, and gives up after a few: a handle whose request was sent again,
        // or that failed, starts afresh, so every request may be sent again as on a new handle.
        DropHandle(*transfer, code == CURLE_OK && transfer->attempts == 1);
        m_finished.push_back(std::move(transfer));
    }

    // Gives `transfer` a kept handle (with its options and the header lines of its last request) or
    // a new one.
    void TakeHandle(Transfer& transfer) {
        if (m_idleHandles.empty()) {
            transfer.easy = curl_easy_init();
            return;
        }
        IdleHandle idle = std::move(m_idleHandles.back());
        m_idleHandles.pop_back();
        transfer.easy = idle.easy;
        transfer.configured = idle.configured;
        transfer.headers = std::move(idle.headers);
    }

    // Takes the handle, and its header lines, back from a transfer that is not (or no longer) in
    // the multi handle: with the options it has when `keepOptions`, else as a new one.
    void DropHandle(Transfer& transfer, bool keepOptions = true) {
        if (transfer.easy == nullptr) {
            return;
        }
        if (m_idleHandles.size() < kIdleHandles && !m_closed) {
            if (keepOptions) {
                // The address goes with its transfer: the handle keeps no pointer to it.
                curl_easy_setopt(transfer.easy, CURLOPT_CURLU, static_cast<CURLU*>(nullptr));
            } else {
                curl_easy_reset(transfer.easy);
            }
            m_idleHandles.push_back(
                {transfer.easy, std::move(transfer.headers), keepOptions && transfer.configured});
        } else {
            curl_easy_cleanup(transfer.easy);
        }
        transfer.easy = nullptr;
    }

    // The parsed form of `url`: the one kept from an earlier request to it, or a new one, kept in
    // place of the oldest when the list is full; null when curl refuses the address (curl then
    // reports why when it is handed the text).
    ParsedUrl ParsedAddress(const std::string& url) {
        for (const auto& [text, parsed] : m_urls) {
            if (text == url) {
                return parsed;
            }
        }
        ParsedUrl parsed = Parse(url);
        if (!parsed) {
            return nullptr;
        }
        if (m_urls.size() < kParsedUrls) {
            m_urls.emplace_back(url, parsed);
        } else {
            m_urls[m_nextUrl] = {url, parsed};
            m_nextUrl = (m_nextUrl + 1) % kParsedUrls;
        }
        return parsed;
    }

    // Posts the one completion of `transfer` (the response moves into it).
    void Post(Transfer& transfer) {
        try {
            m_dispatcher.Post(
                [done = std::move(transfer.completion), response = std::move(transfer.response)]() mutable {
                    if (done) {
                        done(std::move(response));
                    }
                });
        } catch (...) {
            // Nothing can reach the main thread any more.
        }
    }

    rx::MainThreadDispatcher& m_dispatcher;
    const Options m_options;
    CURLM* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_running;   // in the multi handle
    std::vector<std::unique_ptr<Transfer>> m_finished;  // ended, completion not run yet
    std::vector<std::unique_ptr<Transfer>> m_spare;     // m_finished's other buffer
    struct IdleHandle {
        CURL* easy = nullptr;
        std::unique_ptr<HeaderLines> headers;  // the lines its last request sent, written over by the next
        bool configured = false;               // holds the lasting options (see SetLastingOptions)
    };
    std::vector<IdleHandle> m_idleHandles;
    // Addresses parsed for recent requests, by their text (a running transfer shares its own).
    std::vector<std::pair<std::string, ParsedUrl>> m_urls;
    std::size_t m_nextUrl = 0;  // the one a new address replaces once the list is full
    using Clock = std::chrono::steady_clock;
    // The sockets curl asked to watch, as poll takes them, and those a poll found ready (room for
    // all of them is kept, so that collecting them cannot throw).
    std::vector<pollfd> m_sockets;
    struct Ready {
        curl_socket_t socket = CURL_SOCKET_BAD;
        int action = 0;
    };
    std::vector<Ready> m_ready;
    // Curl's timer: whether it is set, whether it is due at once, and when.
    bool m_timerSet = false;
    bool m_timerNow = false;
    Clock::time_point m_timerDue{};
    bool m_pumpScheduled = false;
    bool m_closed = false;
};

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher)
    : CurlHttpClient(dispatcher, Options{}) {}

CurlHttpClient::CurlHttpClient(rx::MainThreadDispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(options) {
    EnsureCurlInitialised();
}

CurlHttpClient::~CurlHttpClient() {
    if (m_transfers) {
        m_transfers->Close();
    }
}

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
    try {
        if (!m_transfers) {
            m_transfers = std::make_shared<Transfers>(m_dispatcher, m_options);
        }
        m_transfers->Start(request, completion);
    } catch (const std::exception& exception) {
        // No transfer could be started: the request still ends in its one completion.
        refuse(std::move(completion), std::string("could not start the transfer: ") + exception.what());
    }
}

bool CurlHttpClient::TlsConfigurationRead() {
    return TlsConfigured().load();
}

void CurlHttpClient::WaitIdle() {
    if (m_transfers) {
        m_transfers->WaitIdle();
    }
}

bool CurlHttpClient::WaitIdleFor(std::chrono::milliseconds limit) {
    return !m_transfers || m_transfers->WaitIdleFor(limit);
}

}  // namespace fd::http
