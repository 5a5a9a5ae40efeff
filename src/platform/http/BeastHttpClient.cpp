#include "platform/http/BeastHttpClient.h"

// Asio's C++20 coroutine header, which the socket headers bring, uses std::exchange without
// including <utility> itself (Boost 1.74).
#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <openssl/conf.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rx/MainThreadDispatcher.h"

namespace fd::http {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

// OpenSSL reads the system's OpenSSL configuration (its files, its modules and providers) at its
// first use unless told not to: a good part of a start-up, for plain http to a local server as
// well. The reading waits for the first https request instead (EnsureTlsConfiguration), which runs
// before the client's TLS context is made, so every TLS connection still follows the system's
// policy.
void EnsureOpenSslInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr); });
}

std::atomic<bool>& TlsConfigured() {
    static std::atomic<bool> configured{false};
    return configured;
}

// Reads the system's OpenSSL configuration as OpenSSL's own initialisation would have: the default
// file (or OPENSSL_CONF), its default section, a missing file or a failing module not fatal.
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

bool IsNamed(std::string_view name, std::string_view wanted) {
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Where a request goes, read from its address.
struct Target {
    bool secure = false;
    std::string_view host;      // without the brackets of an IPv6 address
    std::string_view hostPart;  // the host as the address writes it (an IPv6 one in brackets)
    std::string_view path;      // path and query, without the fragment; may be empty ("/")
    std::uint16_t port = 0;
    bool portNamed = false;  // whether the address names a port other than the scheme's own
};

// A byte that no address may hold as it is: controls and the space.
bool IsForbiddenInAddress(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// Reads `url` (http or https, checked before); false with `error` when it is no address the
// client can send to. A user name or password in the address is not supported.
bool ParseTarget(std::string_view url, Target& target, std::string& error) {
    target.secure = url.starts_with("https://");
    std::string_view rest = url.substr(target.secure ? 8 : 7);
    if (std::any_of(rest.begin(), rest.end(), IsForbiddenInAddress)) {
        error = "malformed address: it holds a space or a control character";
        return false;
    }
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view path = rest.substr(authorityEnd);
    path = path.substr(0, std::min(path.find('#'), path.size()));
    if (authority.find('@') != std::string_view::npos) {
        error = "malformed address: user names and passwords are not supported";
        return false;
    }
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "malformed address: unclosed IPv6 address";
            return false;
        }
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) {
            error = "malformed address: bad port";
            return false;
        }
        port = after.empty() ? after : after.substr(1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of("[]\\") != std::string_view::npos) {
        error = "malformed address: no host";
        return false;
    }
    const std::uint16_t schemePort = target.secure ? 443 : 80;
    target.port = schemePort;
    if (!port.empty()) {
        unsigned value = 0;
        const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (failure != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
            error = "malformed address: bad port";
            return false;
        }
        target.port = static_cast<std::uint16_t>(value);
    }
    target.host = host;
    target.hostPart = authority.starts_with('[') ? authority.substr(0, host.size() + 2) : host;
    target.portNamed = target.port != schemePort;
    target.path = path;
    return true;
}

bool IsNumericAddress(const std::string& host) {
    ErrorCode error;
    asio::ip::make_address(host, error);
    return !error;
}

// A proxy from the environment: an http proxy ("[http://]host[:port]", port 1080 when none is
// named); `unusable` says why one that is named cannot be used (another scheme, a user name).
struct Proxy {
    bool named = false;
    std::string host;
    std::uint16_t port = 0;
    std::string unusable;
};

Proxy ReadProxy(const char* text) {
    Proxy proxy;
    if (text == nullptr || *text == '\0') {
        return proxy;
    }
    proxy.named = true;
    std::string_view rest(text);
    // The errors never show the text itself: it may hold a password.
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        if (!IsNamed(rest.substr(0, scheme), "http")) {
            proxy.unusable = "the proxy's scheme " +
                             std::string(rest.substr(0, std::min<std::size_t>(scheme, 16))) +
                             " is not supported (only http proxies are)";
            return proxy;
        }
        rest.remove_prefix(scheme + 3);
    }
    rest = rest.substr(0, std::min(rest.find('/'), rest.size()));
    if (rest.find('@') != std::string_view::npos) {
        proxy.unusable = "a proxy that asks for a user name is not supported";
        return proxy;
    }
    const bool portNamed = rest.starts_with('[') ? rest.find("]:") != std::string_view::npos
                                                 : rest.find(':') != std::string_view::npos;
    const std::string address = "http://" + std::string(rest) + (portNamed ? "" : ":1080");
    Target target;
    std::string error;
    if (!ParseTarget(address, target, error)) {
        proxy.unusable = "the proxy's address is not usable: " + error;
        return proxy;
    }
    proxy.host.assign(target.host);
    proxy.port = target.port;
    return proxy;
}

// The first of the environment's variables `names` that is set. Read on the main thread, once per
// client; the game never changes its environment.
const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The proxies the environment names, read as curl read them: `http_proxy` for http (only in small
// letters: a server-side program may have HTTP_PROXY set from a request's "Proxy" header),
// `https_proxy` or `HTTPS_PROXY` for https, `all_proxy` or `ALL_PROXY` for either without its own,
// and `no_proxy` or `NO_PROXY`: hosts reached directly, separated by commas, each a name that
// matches itself and the names under it ("example.com" and ".example.com" both match
// "a.example.com"), a numeric address that matches itself, or "*" for every host.
struct ProxySettings {
    Proxy http;
    Proxy https;
    std::vector<std::string> direct;
    bool allDirect = false;

    static ProxySettings FromEnvironment() {
        ProxySettings settings;
        const char* all = FirstSet({"all_proxy", "ALL_PROXY"});
        const char* http = FirstSet({"http_proxy"});
        const char* https = FirstSet({"https_proxy", "HTTPS_PROXY"});
        settings.http = ReadProxy(http != nullptr ? http : all);
        settings.https = ReadProxy(https != nullptr ? https : all);
        if (const char* list = FirstSet({"no_proxy", "NO_PROXY"})) {
            std::string_view rest(list);
            while (!rest.empty()) {
                const std::size_t comma = std::min(rest.find(','), rest.size());
                std::string_view entry = TrimBlanks(rest.substr(0, comma));
                rest.remove_prefix(std::min(comma + 1, rest.size()));
                if (entry == "*") {
                    settings.allDirect = true;
                }
                if (entry.starts_with('.')) {
                    entry.remove_prefix(1);
                }
                if (entry.starts_with('[') && entry.ends_with(']')) {
                    entry = entry.substr(1, entry.size() - 2);
                }
                if (!entry.empty()) {
                    settings.direct.emplace_back(entry);
                }
            }
        }
        return settings;
    }

    // The proxy a request to `host` goes through; null when it goes directly.
    const Proxy* For(bool secure, std::string_view host) const {
        const Proxy& proxy = secure ? https : http;
        if (!proxy.named || allDirect) {
            return nullptr;
        }
        const bool numeric = IsNumericAddress(std::string(host));  // matches itself only
        for (const std::string& entry : direct) {
            if (IsNamed(host, entry) ||
                (!numeric && host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
                 IsNamed(host.substr(host.size() - entry.size()), entry))) {
                return nullptr;
            }
        }
        return &proxy;
    }
};

// The standard headers the caller names itself, found in one pass over its headers (which checks
// them too); false with `error` when one may not go on the wire.
struct NamedHeaders {
    bool host = false;
    bool accept = false;
    bool contentType = false;
    bool contentLength = false;
};

bool CheckHeaders(const HttpRequest& request, NamedHeaders& named, std::string& error) {
    if (!IsSafeHeaderValue(request.contentType)) {
        error = "invalid request header \"Content-Type\"";
        return false;
    }
    for (const HttpHeader& header : request.headers) {
        if (!IsSafeHeader(header)) {
            error = "invalid request header \"" + header.name + "\"";
            return false;
        }
        switch (header.name.size()) {
            case 4: named.host = named.host || IsNamed(header.name, "Host"); break;
            case 6: named.accept = named.accept || IsNamed(header.name, "Accept"); break;
            case 12: named.contentType = named.contentType || IsNamed(header.name, "Content-Type"); break;
            case 14:
                named.contentLength = named.contentLength || IsNamed(header.name, "Content-Length");
                break;
            default: break;
        }
    }
    return true;
}

bool HasBody(HttpMethod method) {
    return method == HttpMethod::Post || method == HttpMethod::Put || method == HttpMethod::Delete;
}

// Writes the request into `head` (which keeps its room from request to request), in the order the
// game's requests have always had: the request line, "Host" (the caller's in its place when it
// names one), "Accept" unless the caller names it, the content type, the caller's headers in list
// order, the body's length and the body. The caller's headers passed CheckHeaders.
void WriteRequest(const HttpRequest& request, const Target& target, const NamedHeaders& named,
                  bool throughProxy, std::string& head) {
    head.clear();
    head.append(MethodName(request.method));
    head.push_back(' ');
    if (throughProxy) {  // a proxy is told the whole address (never for https, which it tunnels)
        head.append("http://").append(target.hostPart);
        if (target.portNamed) {
            char digits[8];
            const auto end = std::to_chars(digits, digits + sizeof(digits), target.port).ptr;
            head.push_back(':');
            head.append(digits, end);
        }
    }
    if (target.path.empty() || target.path.front() != '/') {
        head.push_back('/');
    }
    head.append(target.path);
    head.append(" HTTP/1.1\r\n");
    // A "Host" of the caller's takes the place of the client's own.
    const HttpHeader* host = nullptr;
    if (named.host) {
        host = &*std::find_if(request.headers.begin(), request.headers.end(),
                              [](const HttpHeader& header) { return IsNamed(header.name, "Host"); });
        head.append(host->name).append(host->value.empty() ? ":" : ": ").append(host->value).append("\r\n");
    } else {
        head.append("Host: ").append(target.hostPart);
        if (target.portNamed) {  // "Host" names the port only when it is not the scheme's own
            char digits[8];
            const auto end = std::to_chars(digits, digits + sizeof(digits), target.port).ptr;
            head.push_back(':');
            head.append(digits, end);
        }
        head.append("\r\n");
    }
    if (!named.accept) {
        head.append("Accept: */*\r\n");
    }
    const bool body = HasBody(request.method);
    if ((body || request.method == HttpMethod::Get) && !request.contentType.empty() && !named.contentType) {
        head.append("Content-Type: ").append(request.contentType).append("\r\n");
    }
    for (const HttpHeader& header : request.headers) {
        if (&header == host) {
            continue;
        }
        head.append(header.name);
        head.append(header.value.empty() ? ":" : ": ");
        head.append(header.value);
        head.append("\r\n");
    }
    if (body && !named.contentLength) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof(digits), request.body.size()).ptr;
        head.append("Content-Length: ").append(digits, end).append("\r\n");
    }
    head.append("\r\n");
    if (body) {
        head.append(request.body);  // one buffer, one write
    }
}

// Reads an answer straight into the response: its status, its headers in arrival order, its body.
class AnswerParser final : public bhttp::basic_parser<false> {
public:
    AnswerParser(HttpResponse& response, std::size_t maxBodyBytes)
        : m_response(response), m_maxBodyBytes(maxBodyBytes) {
        body_limit(maxBodyBytes);
        header_limit(kHeaderLimit);
    }

private:
    // The most the header lines of one answer may take.
    static constexpr std::uint32_t kHeaderLimit = 100u * 1024u;
    // The headers of an answer that the list has room for before it grows.
    static constexpr std::size_t kAnswerHeaders = 8;

    void on_request_impl(bhttp::verb, beast::string_view, beast::string_view, int, ErrorCode&) override {}
    void on_response_impl(int code, beast::string_view, int, ErrorCode&) override {
        m_response.statusCode = code;
        m_response.headers.clear();  // an interim answer's headers do not stay
        m_response.headers.reserve(kAnswerHeaders);
    }
    void on_field_impl(bhttp::field, beast::string_view name, beast::string_view value, ErrorCode&) override {
        m_response.headers.emplace_back(std::string(name.data(), name.size()),
                                        std::string(value.data(), value.size()));
    }
    void on_header_impl(ErrorCode&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode&) override {
        if (length && *length <= m_maxBodyBytes) {
            m_response.body.reserve(static_cast<std::size_t>(*length));
        }
    }
    std::size_t on_body_impl(beast::string_view body, ErrorCode&) override {
        m_response.body.append(body.data(), body.size());
        return body.size();
    }
    void on_chunk_header_impl(std::uint64_t, beast::string_view, ErrorCode&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, beast::string_view body, ErrorCode&) override {
        m_response.body.append(body.data(), body.size());
        return body.size();
    }
    void on_finish_impl(ErrorCode&) override {}

    HttpResponse& m_response;
    std::size_t m_maxBodyBytes;
};

// Room for the answers read on a connection: a read asks the system for as much as the buffer has
// room for, so a larger body comes in fewer reads.
constexpr std::size_t kReadRoom = std::size_t{16} * 1024;
// Connections kept open for the next requests, over every host.
constexpr std::size_t kKeptConnections = 8;

// One connection: plain, or TLS over its own socket. It keeps the buffer its answers are read into
// and the one its requests are written from, so that kept connections reuse both.
struct Connection {
    explicit Connection(asio::io_context& io) : plain(io) { buffer.reserve(kReadRoom); }

    tcp::socket& Socket() { return tls ? tls->next_layer() : plain; }

    // Runs `action` with the stream the connection speaks HTTP over.
    template <typename Action>
    void WithStream(Action&& action) {
        if (tls) {
            action(*tls);
        } else {
            action(plain);
        }
    }

    void Close() {
        ErrorCode ignored;
        Socket().close(ignored);
    }

    tcp::socket plain;
    std::unique_ptr<asio::ssl::stream<tcp::socket>> tls;
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;
    const Proxy* proxy = nullptr;  // the proxy it goes through (for https, the tunnel's)
    beast::flat_buffer buffer;
    std::string head;  // the request being written
};

// One request from `Send` until its completion runs. The transport's handlers each hold it, so that
// its connection, parser and response stay while an operation on them is still under way (an ended
// transfer's operations end with its closed socket and find it ended).
struct Transfer {
    HttpCompletion completion;
    HttpResponse response;
    HttpMethod method = HttpMethod::Get;
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;
    const Proxy* proxy = nullptr;
    std::unique_ptr<Connection> connection;
    std::optional<AnswerParser> parser;
    // The proxy's answer to the request for a tunnel (https through a proxy).
    HttpResponse tunnelAnswer;
    std::optional<AnswerParser> tunnelParser;
    Clock::time_point deadline{};
    Clock::time_point connectDeadline{};
    long timeoutMs = 0;
    bool connecting = false;  // looking the host up, connecting or shaking hands
    bool reused = false;      // over a kept connection
    bool sentAgain = false;
    bool answered = false;  // a byte of an answer came
    bool ended = false;
};

using TransferPtr = std::shared_ptr<Transfer>;

std::string Describe(const ErrorCode& error) {
    return error.message();
}

}  // namespace

// Every transfer of a client, driven on the main thread through one Asio context. `Start` writes a
// request and hands it to Asio, which sends it on a kept connection before `Send` returns (its
// first write is tried at once); from then on the transfers move in each dispatcher drain while any
// runs: a pump posted to the dispatcher lets Asio act on what is ready without waiting, checks the
// time-outs, runs the completions of the transfers that ended and posts itself again while
// transfers still run. The handlers Asio runs never run a completion: they only move a transfer
// to the ended ones. The pump holds only a weak reference: the client may go between two drains.
class BeastHttpClient::Transfers : public std::enable_shared_from_this<Transfers> {
public:
    Transfers(rx::MainThreadDispatcher& dispatcher, const Options& options)
        : m_dispatcher(dispatcher),
          m_options(options),
          m_proxies(ProxySettings::FromEnvironment()),
          m_resolver(m_io) {
        m_idle.reserve(kKeptConnections);
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers() { Close(); }

    // Writes `request` and starts its transfer. The completion is taken only once nothing can
    // throw any more, so a throw leaves it with the caller; after that anything that goes wrong
    // ends the request with a failed completion. Its completion never runs in here.
    void Start(const HttpRequest& request, HttpCompletion& completion) {
        auto transfer = std::make_shared<Transfer>();
        m_finished.reserve(m_finished.size() + 1);
        m_running.reserve(m_running.size() + 1);
        Target target;
        NamedHeaders named;
        std::string error;
        if (!ParseTarget(request.url, target, error) || !CheckHeaders(request, named, error)) {
            transfer->response.error = std::move(error);
            transfer->ended = true;
            transfer->completion = std::move(completion);
            m_finished.push_back(std::move(transfer));  // reserved: does not throw
            SchedulePump();
            return;
        }
        const Proxy* proxy = m_proxies.For(target.secure, target.host);
        if (proxy != nullptr && !proxy->unusable.empty()) {
            transfer->response.error = proxy->unusable;
            transfer->ended = true;
            transfer->completion = std::move(completion);
            m_finished.push_back(std::move(transfer));  // reserved: does not throw
            SchedulePump();
            return;
        }
        WriteRequest(request, target, named, proxy != nullptr && !target.secure, m_head);
        if (target.secure) {
            EnsureTlsContext();
        }
        transfer->method = request.method;
        transfer->secure = target.secure;
        transfer->host.assign(target.host);
        transfer->port = target.port;
        transfer->proxy = proxy;
        transfer->timeoutMs = request.timeout.count() > 0 ? static_cast<long>(request.timeout.count())
                                                          : m_options.timeoutSeconds * 1000L;
        transfer->deadline = Clock::now() + std::chrono::milliseconds(transfer->timeoutMs);
        // A request that changes something is sent once, on a connection of its own: on a kept one
        // that died under it the server may have acted on it (a purchase bought twice) without a
        // byte of answer, and only the caller can decide to send it again.
        std::unique_ptr<Connection> kept = HasBody(request.method) ? nullptr : TakeKept(*transfer);

        transfer->completion = std::move(completion);
        m_running.push_back(transfer);  // reserved: does not throw
        Guard(transfer, [&] {
            if (kept) {
                transfer->reused = true;
                transfer->connection = std::move(kept);
                transfer->connection->head.swap(m_head);
                Write(transfer);
            } else {
                Connect(transfer, m_head);
            }
        });
        SchedulePump();
    }

    // Lets Asio run every transfer to its end, sleeping on their sockets in between; their
    // completions then wait for the dispatcher's next drain.
    void WaitIdle() {
        while (!m_running.empty()) {
            WaitStep(Clock::now() + std::chrono::seconds(1));
        }
    }

    bool WaitIdleFor(std::chrono::milliseconds limit) {
        const auto until = Clock::now() + limit;
        while (!m_running.empty()) {
            if (Clock::now() >= until) {
                return false;
            }
            WaitStep(until);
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
        for (const TransferPtr& transfer : m_running) {
            transfer->ended = true;
            if (transfer->connection) {
                transfer->connection->Close();
            }
            transfer->response = HttpResponse{};
            transfer->response.error = "aborted";
            Post(*transfer);
        }
        m_running.clear();
        for (const TransferPtr& transfer : m_finished) {
            Post(*transfer);
        }
        m_finished.clear();
        m_idle.clear();
    }

private:
    // Runs `step` for `transfer`; anything it throws ends the transfer with a failed completion.
    template <typename Step>
    void Guard(const TransferPtr& transfer, Step&& step) {
        try {
            step();
        } catch (const std::exception& exception) {
            Fail(transfer, std::string("transport failure: ") + exception.what());
        } catch (...) {
            Fail(transfer, "transport failure");
        }
    }

    void EnsureTlsContext() {
        if (m_tls) {
            return;
        }
        EnsureTlsConfiguration();
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        context->set_default_verify_paths();
        context->set_verify_mode(asio::ssl::verify_peer);
        m_tls = std::move(context);
    }

    // A kept connection to the transfer's host, the one used last first; null when there is none.
    std::unique_ptr<Connection> TakeKept(const Transfer& transfer) {
        for (std::size_t i = m_idle.size(); i-- > 0;) {
            Connection& connection = *m_idle[i];
            if (connection.secure == transfer.secure && connection.port == transfer.port &&
                connection.proxy == transfer.proxy && connection.host == transfer.host) {
                std::unique_ptr<Connection> taken = std::move(m_idle[i]);
                m_idle.erase(m_idle.begin() + static_cast<std::ptrdiff_t>(i));
                return taken;
            }
        }
        return nullptr;
    }

    // Keeps a connection whose answer was read whole for the next requests, in place of the one
    // used longest ago when as many are kept as may be.
    void Keep(std::unique_ptr<Connection> connection) {
        if (m_closed) {
            return;
        }
        if (m_idle.size() == kKeptConnections) {
            m_idle.erase(m_idle.begin());
        }
        m_idle.push_back(std::move(connection));  // reserved: does not throw
    }

    // Opens a new connection for `transfer`, which then sends `head` (taken over, its room left in
    // exchange): looks the host up unless it is a numeric address, connects, and shakes hands for
    // https. The connect time-out runs from here.
    void Connect(const TransferPtr& transfer, std::string& head) {
        auto connection = std::make_unique<Connection>(m_io);
        connection->secure = transfer->secure;
        connection->host = transfer->host;
        connection->port = transfer->port;
        connection->proxy = transfer->proxy;
        if (transfer->secure) {
            connection->tls = std::make_unique<asio::ssl::stream<tcp::socket>>(m_io, *m_tls);
        }
        connection->head.swap(head);
        transfer->connection = std::move(connection);
        transfer->connecting = true;
        transfer->connectDeadline = Clock::now() + std::chrono::seconds(m_options.connectTimeoutSeconds);
        tcp::socket& socket = transfer->connection->Socket();
        const std::string& host = transfer->proxy != nullptr ? transfer->proxy->host : transfer->host;
        const std::uint16_t port = transfer->proxy != nullptr ? transfer->proxy->port : transfer->port;
        ErrorCode notNumeric;
        const asio::ip::address address = asio::ip::make_address(host, notNumeric);
        if (!notNumeric) {
            socket.async_connect(tcp::endpoint(address, port), [this, transfer](const ErrorCode& error) {
                Step(transfer, [&] { OnConnected(transfer, error); });
            });
            return;
        }
        m_resolver.async_resolve(
            host, std::to_string(port),
            [this, transfer](const ErrorCode& error, const tcp::resolver::results_type& results) {
                Step(transfer, [&] {
                    if (error) {
                        Fail(transfer,
                             "could not resolve host " + ConnectsTo(*transfer) + ": " + Describe(error));
                        return;
                    }
                    asio::async_connect(transfer->connection->Socket(), results,
                                        [this, transfer](const ErrorCode& failure, const tcp::endpoint&) {
                                            Step(transfer, [&] { OnConnected(transfer, failure); });
                                        });
                });
            });
    }

    // Runs the handler `step` of `transfer` unless the transfer ended meanwhile.
    template <typename Handler>
    void Step(const TransferPtr& transfer, Handler&& step) {
        if (transfer->ended || m_closed) {
            return;
        }
        Guard(transfer, step);
    }

    // Where a new connection of `transfer` goes: its host, or the proxy it goes through.
    static std::string ConnectsTo(const Transfer& transfer) {
        return transfer.proxy != nullptr ? "proxy " + transfer.proxy->host : transfer.host;
    }

    void OnConnected(const TransferPtr& transfer, const ErrorCode& error) {
        if (error) {
            const std::uint16_t port = transfer->proxy != nullptr ? transfer->proxy->port : transfer->port;
            Fail(transfer, "could not connect to " + ConnectsTo(*transfer) + " port " + std::to_string(port) +
                               ": " + Describe(error));
            return;
        }
        Connection& connection = *transfer->connection;
        ErrorCode ignored;
        connection.Socket().set_option(tcp::no_delay(true), ignored);  // a request is one write
        if (!connection.tls) {
            transfer->connecting = false;
            Write(transfer);
            return;
        }
        if (transfer->proxy != nullptr) {
            OpenTunnel(transfer);
            return;
        }
        Handshake(transfer);
    }

    // Asks the proxy for a tunnel to the host (CONNECT), over which TLS then runs.
    void OpenTunnel(const TransferPtr& transfer) {
        Connection& connection = *transfer->connection;
        std::string authority =
            transfer->host.find(':') != std::string::npos ? "[" + transfer->host + "]" : transfer->host;
        authority += ":" + std::to_string(transfer->port);
        auto tunnel = std::make_shared<std::string>("CONNECT " + authority +
                                                    " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
        asio::async_write(connection.Socket(), asio::buffer(*tunnel),
                          [this, transfer, tunnel](const ErrorCode& error, std::size_t) {
                              Step(transfer, [&] {
                                  if (error) {
                                      Fail(transfer,
                                           "could not ask the proxy for a tunnel: " + Describe(error));
                                      return;
                                  }
                                  ReadTunnelAnswer(transfer);
                              });
                          });
    }

    void ReadTunnelAnswer(const TransferPtr& transfer) {
        Connection& connection = *transfer->connection;
        transfer->tunnelParser.emplace(transfer->tunnelAnswer, m_options.maxBodyBytes);
        transfer->tunnelParser->skip(true);  // an answer to CONNECT has no body
        bhttp::async_read(connection.Socket(), connection.buffer, *transfer->tunnelParser,
                          [this, transfer](const ErrorCode& error, std::size_t) {
                              Step(transfer, [&] { OnTunnelAnswer(transfer, error); });
                          });
    }

    void OnTunnelAnswer(const TransferPtr& transfer, const ErrorCode& error) {
        const long status = transfer->tunnelAnswer.statusCode;
        if (error) {
            Fail(transfer, "no tunnel through the proxy: " + Describe(error));
        } else if (status >= 100 && status < 200) {
            ReadTunnelAnswer(transfer);  // an interim answer; the final one follows
        } else if (status < 200 || status >= 300 || transfer->connection->buffer.size() > 0) {
            Fail(transfer, "the proxy refused the tunnel: HTTP " + std::to_string(status));
        } else {
            transfer->tunnelParser.reset();
            Handshake(transfer);
        }
    }

    // Shakes hands with the host for https: its certificate checked against the system's CA store
    // and its name (or numeric address), the name sent as SNI.
    void Handshake(const TransferPtr& transfer) {
        Connection& connection = *transfer->connection;
        SSL* ssl = connection.tls->native_handle();
        X509_VERIFY_PARAM* check = SSL_get0_param(ssl);
        X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (IsNumericAddress(connection.host)) {
            X509_VERIFY_PARAM_set1_ip_asc(check, connection.host.c_str());
        } else {
            X509_VERIFY_PARAM_set1_host(check, connection.host.c_str(), 0);
            // SNI (SSL_set_tlsext_host_name, spelt out: the macro casts in C's way).
            SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                     const_cast<char*>(connection.host.c_str()));
        }
        connection.tls->set_verify_mode(asio::ssl::verify_peer);
        connection.tls->async_handshake(asio::ssl::stream_base::client, [this,
                                                                         transfer](const ErrorCode& failure) {
            Step(transfer, [&] {
                if (failure) {
                    Fail(transfer, "TLS handshake with " + transfer->host + " failed: " + Describe(failure));
                    return;
                }
                transfer->connecting = false;
                Write(transfer);
            });
        });
    }

    void Write(const TransferPtr& transfer) {
        Connection& connection = *transfer->connection;
        connection.WithStream([&](auto& stream) {
            asio::async_write(stream, asio::buffer(connection.head),
                              [this, transfer](const ErrorCode& error, std::size_t) {
                                  Step(transfer, [&] { OnWritten(transfer, error); });
                              });
        });
    }

    void OnWritten(const TransferPtr& transfer, const ErrorCode& error) {
        if (error) {
            if (!SendAgain(transfer)) {
                Fail(transfer, "could not send the request: " + Describe(error));
            }
            return;
        }
        Read(transfer);
    }

    void Read(const TransferPtr& transfer) {
        Connection& connection = *transfer->connection;
        transfer->parser.emplace(transfer->response, m_options.maxBodyBytes);
        transfer->parser->eager(true);
        if (transfer->method == HttpMethod::Head) {
            transfer->parser->skip(true);
        }
        connection.WithStream([&](auto& stream) {
            bhttp::async_read(stream, connection.buffer, *transfer->parser,
                              [this, transfer](const ErrorCode& error, std::size_t) {
                                  Step(transfer, [&] { OnRead(transfer, error); });
                              });
        });
    }

    void OnRead(const TransferPtr& transfer, ErrorCode error) {
        AnswerParser& parser = *transfer->parser;
        Connection& connection = *transfer->connection;
        transfer->answered = transfer->answered || parser.got_some() || connection.buffer.size() > 0;
        // A TLS server may end an answer that runs to the end of the connection without saying
        // goodbye; the bytes that came are the answer all the same.
        if (error == asio::ssl::error::stream_truncated && parser.need_eof()) {
            error = {};
            parser.put_eof(error);
        }
        if (error == bhttp::error::body_limit) {
            Fail(transfer, "body larger than " + std::to_string(m_options.maxBodyBytes) + " bytes");
            return;
        }
        if (error) {
            if (SendAgain(transfer)) {
                return;
            }
            const bool broken =
                error == bhttp::error::end_of_stream || error == bhttp::error::partial_message ||
                error.category() != bhttp::make_error_code(bhttp::error::bad_version).category();
            if (!transfer->answered) {
                Fail(transfer, "no answer: " + Describe(error));
            } else if (broken) {
                Fail(transfer, "the answer broke off: " + Describe(error));
            } else {
                Fail(transfer, "malformed answer: " + Describe(error));
            }
            return;
        }
        const long status = transfer->response.statusCode;
        if (status >= 100 && status < 200 && status != 101) {
            Read(transfer);  // an interim answer; the final one follows
            return;
        }
        transfer->response.downloadedBytes = transfer->response.body.size();
        // What is left in the buffer belongs to no request: such a connection is not kept.
        const bool keep = parser.keep_alive() && connection.buffer.size() == 0;
        transfer->parser.reset();
        if (keep) {
            Keep(std::move(transfer->connection));
        } else {
            connection.Close();
        }
        End(transfer);
    }

    // Sends a GET or HEAD once more on a new connection when the kept connection it went over died
    // before a byte of the answer came (the server closed it meanwhile); false when the request
    // may not be sent again.
    bool SendAgain(const TransferPtr& transfer) {
        if (!transfer->reused || transfer->sentAgain || transfer->answered || HasBody(transfer->method) ||
            Clock::now() >= transfer->deadline) {
            return false;
        }
        transfer->sentAgain = true;
        transfer->reused = false;
        std::unique_ptr<Connection> dead = std::move(transfer->connection);
        dead->Close();
        // Its operations have ended (their handlers are running now): it may go.
        Connect(transfer, dead->head);
        transfer->parser.reset();
        return true;
    }

    // Ends `transfer` without an answer: no status, body or headers, only why.
    void Fail(const TransferPtr& transfer, std::string error) {
        if (transfer->ended) {
            return;
        }
        if (transfer->connection) {
            transfer->connection->Close();  // what still runs on it ends with the transfer ended
        }
        transfer->response = HttpResponse{};
        transfer->response.error = std::move(error);
        End(transfer);
    }

    // Moves `transfer` to the ended ones, whose completions the next drain runs.
    void End(const TransferPtr& transfer) {
        transfer->ended = true;
        const auto found = std::find(m_running.begin(), m_running.end(), transfer);
        if (found == m_running.end()) {
            return;  // the client closed: its completion went then
        }
        m_running.erase(found);
        m_finished.push_back(transfer);  // reserved when it started: does not throw
        SchedulePump();
    }

    // The transfers whose time ran out end with an error.
    void CheckDeadlines() {
        if (m_running.empty()) {
            return;
        }
        const auto now = Clock::now();
        for (std::size_t i = 0; i < m_running.size();) {
            const TransferPtr transfer = m_running[i];
            if (now >= transfer->deadline) {
                Fail(transfer, "timed out after " + std::to_string(transfer->timeoutMs) + " ms");
            } else if (transfer->connecting && now >= transfer->connectDeadline) {
                Fail(transfer, "timed out connecting to " + transfer->host + " port " +
                                   std::to_string(transfer->port) + " after " +
                                   std::to_string(m_options.connectTimeoutSeconds) + " s");
            } else {
                ++i;
            }
        }
    }

    Clock::time_point NextDeadline() const {
        Clock::time_point next = Clock::time_point::max();
        for (const TransferPtr& transfer : m_running) {
            next = std::min(next, transfer->deadline);
            if (transfer->connecting) {
                next = std::min(next, transfer->connectDeadline);
            }
        }
        return next;
    }

    // Waits for something to happen on the transfers' sockets, until `until` or the next time-out
    // at the latest, and lets Asio act on it.
    void WaitStep(Clock::time_point until) {
        until = std::min(until, NextDeadline());
        if (m_io.stopped()) {
            m_io.restart();
        }
        if (until > Clock::now()) {
            m_io.run_one_until(until);
        } else {
            m_io.poll();
        }
        CheckDeadlines();
    }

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

    // One drain's share: lets Asio act on what is ready, ends what timed out, then runs the
    // completions of what ended. A completion may start requests or destroy the client; one that
    // throws leaves the rest for the next drain.
    void Pump() {
        m_pumpScheduled = false;
        if (m_closed) {
            return;
        }
        if (!m_running.empty()) {
            if (m_io.stopped()) {
                m_io.restart();
            }
            m_io.poll();
            CheckDeadlines();
        }
        if (!m_running.empty()) {
            SchedulePump();
        }
        // The two lists trade places, so neither grows anew in every drain.
        std::vector<TransferPtr> ended = std::move(m_spare);
        ended.clear();
        ended.swap(m_finished);
        for (std::size_t i = 0; i < ended.size(); ++i) {
            const TransferPtr transfer = std::move(ended[i]);
            if (!transfer->completion) {
                continue;
            }
            try {
                HttpCompletion completion = std::move(transfer->completion);
                completion(std::move(transfer->response));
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
    void Requeue(std::vector<TransferPtr>& ended, std::size_t from) {
        if (from >= ended.size()) {
            return;
        }
        std::vector<TransferPtr> waiting(
            std::make_move_iterator(ended.begin() + static_cast<std::ptrdiff_t>(from)),
            std::make_move_iterator(ended.end()));
        for (TransferPtr& transfer : m_finished) {
            waiting.push_back(std::move(transfer));
        }
        m_finished.swap(waiting);
        if (m_closed) {
            for (const TransferPtr& transfer : m_finished) {
                Post(*transfer);
            }
            m_finished.clear();
            return;
        }
        SchedulePump();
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
    const ProxySettings m_proxies;  // read once, when the client sends its first request
    // Declared first so that it goes last: the sockets below belong to it, and the operations it
    // still holds when it goes let go of their transfers then. Only the resolver's thread ever
    // posts to it from elsewhere, so its sockets need no locks.
    asio::io_context m_io{BOOST_ASIO_CONCURRENCY_HINT_UNSAFE_IO};
    tcp::resolver m_resolver;
    std::unique_ptr<asio::ssl::context> m_tls;        // made before the first https request
    std::vector<std::unique_ptr<Connection>> m_idle;  // kept connections, the one used last at the back
    std::vector<TransferPtr> m_running;
    std::vector<TransferPtr> m_finished;  // ended, completion not run yet
    std::vector<TransferPtr> m_spare;     // m_finished's other buffer
    std::string m_head;                   // the next request, written before it takes a connection
    bool m_pumpScheduled = false;
    bool m_closed = false;
};

BeastHttpClient::BeastHttpClient(rx::MainThreadDispatcher& dispatcher)
    : BeastHttpClient(dispatcher, Options{}) {}

BeastHttpClient::BeastHttpClient(rx::MainThreadDispatcher& dispatcher, Options options)
    : m_dispatcher(dispatcher), m_options(options) {
    EnsureOpenSslInitialised();
}

BeastHttpClient::~BeastHttpClient() {
    if (m_transfers) {
        m_transfers->Close();
    }
}

void BeastHttpClient::Get(const std::string& url, HttpCompletion completion) {
    HttpRequest request;
    request.url = url;
    Send(request, std::move(completion));
}

void BeastHttpClient::Send(const HttpRequest& request, HttpCompletion completion) {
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

bool BeastHttpClient::TlsConfigurationRead() {
    return TlsConfigured().load();
}

void BeastHttpClient::WaitIdle() {
    if (m_transfers) {
        m_transfers->WaitIdle();
    }
}

bool BeastHttpClient::WaitIdleFor(std::chrono::milliseconds limit) {
    return !m_transfers || m_transfers->WaitIdleFor(limit);
}

}  // namespace fd::http
