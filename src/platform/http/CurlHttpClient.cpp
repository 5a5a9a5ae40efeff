#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/rx/MainThreadDispatcher.h"

namespace fd::http {

std::string HttpResponse::ErrorText() const {
    if (!error.empty()) {
        return error;
    }
    return "HTTP " + std::to_string(statusCode);
}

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

struct WriteTarget {
    std::vector<std::uint8_t>* body = nullptr;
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
    target->body->insert(target->body->end(), reinterpret_cast<const std::uint8_t*>(data),
                         reinterpret_cast<const std::uint8_t*>(data) + bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, const CurlHttpClient::Options& options,
                     const std::atomic<bool>& abort) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "could not create a transfer";
        return response;
    }
    WriteTarget target{&response.body, options.maxBodyBytes, false};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.statusCode = status;
    if (code != CURLE_OK) {
        response.body.clear();
        if (target.tooLarge) {
            response.error = "body larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            response.error = "aborted";
        } else {
            response.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
        }
    }
    return response;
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
    JoinFinished();
    if (!HasAllowedScheme(url)) {
        HttpResponse refused;
        refused.error = "only http and https addresses are allowed";
        m_dispatcher.Post([completion = std::move(completion), refused] {
            if (completion) {
                completion(refused);
            }
        });
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    rx::MainThreadDispatcher* dispatcher = &m_dispatcher;
    Transfer* state = transfer.get();  // lives until its thread is joined
    transfer->thread = std::thread([url, options = m_options, abort = m_abort, dispatcher, state,
                                    completion = std::move(completion)]() mutable {
        HttpResponse response = Perform(url, options, *abort);
        dispatcher->Post([completion = std::move(completion), response = std::move(response)] {
            if (completion) {
                completion(response);
            }
        });
        state->done.store(true);
    });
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
