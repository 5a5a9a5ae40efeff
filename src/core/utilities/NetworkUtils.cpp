/*
 * Fetches pictures over HTTP, decodes them from PNG and hands them to callbacks, remembering the
 * successful ones by address. DownloadOfferSprite builds an address and passes it to
 * DownloadSprite, which answers from the cache, joins a running request or starts one.
 * OnDownloaded then fills the cache and answers the waiting callbacks. The HTTP client must be
 * injected before the first download that is not cached. A shared pointer cell tells late
 * responses and running callbacks whether the service still exists.
 */
#include "core/utilities/NetworkUtils.h"

#include <utility>

#include "core/logging/Logging.h"
#include "platform/http/IHttpClient.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/NetworkSettings.h"

namespace fd {

// The cell holds the address of this object; requests keep only a weak reference to it.
NetworkUtils::NetworkUtils() : m_self(std::make_shared<NetworkUtils*>(this)) {}

NetworkUtils::~NetworkUtils() {
    *m_self = nullptr;
}

void NetworkUtils::Inject(ioc::Injector& in) {
    in(jHttpClient).IfBound(jNetworkSettings);
}

std::string NetworkUtils::OffersBaseAddress() const {
    std::string endpoint = m_offersEndpoint;
    // Worked out on each call, so a server chosen later is picked up without a reset. An endpoint
    // that was set takes precedence.
    if (endpoint.empty() && jNetworkSettings != nullptr && !jNetworkSettings->ServerAddress().empty()) {
        endpoint = jNetworkSettings->ServerAddress();
        // The storage folder starts with a slash of its own, so final slashes are dropped:
        // "host//" becomes "host/storage/".
        while (!endpoint.empty() && endpoint.back() == '/') {
            endpoint.pop_back();
        }
        endpoint += kServerStorageFolder;
    }
    return endpoint.empty() ? std::string() : endpoint + std::string(kOffersFolder);
}

std::string NetworkUtils::OfferAddress(int id) const {
    const std::string base = OffersBaseAddress();
    return base.empty() ? std::string() : base + std::to_string(id) + ".png";
}

void NetworkUtils::DownloadOfferSprite(int id, SpriteCallback callback) {
    const std::string address = OfferAddress(id);
    if (address.empty()) {
        FD_LOG(LoggingChannel::Network, "Offer picture " + std::to_string(id) +
                                            " is not fetched: no game server is chosen to fetch it from.");
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    DownloadSprite(address, std::move(callback));
}

std::shared_ptr<const WebSprite> NetworkUtils::Cached(const std::string& uri) const {
    const auto found = m_cache.find(uri);
    return found != m_cache.end() ? found->second : nullptr;
}

void NetworkUtils::DownloadSprite(const std::string& uri, SpriteCallback callback) {
    if (const std::shared_ptr<const WebSprite> cached = Cached(uri)) {
        if (callback) {
            callback(cached);
        }
        return;
    }
    const auto pending = m_waiting.find(uri);
    // An entry in m_waiting means a request for this address is running. Empty callbacks are
    // queued too and skipped when answering, so a call without one still fills the cache.
    if (pending != m_waiting.end()) {
        pending->second.push_back(std::move(callback));
        return;
    }
    // Queued before the request starts, so that even a response delivered inside Get finds its
    // callback.
    m_waiting[uri].push_back(std::move(callback));
    const std::weak_ptr<NetworkUtils*> weak = m_self;
    jHttpClient->Get(uri, [weak, uri](const http::HttpResponse& response) {
        const std::shared_ptr<NetworkUtils*> self = weak.lock();
        if (self == nullptr || *self == nullptr) {
            return;
        }
        (*self)->OnDownloaded(uri, response.Succeeded(),
                              std::vector<std::uint8_t>(response.body.begin(), response.body.end()),
                              response.ErrorText());
    });
}

void NetworkUtils::OnDownloaded(const std::string& uri, bool succeeded, std::vector<std::uint8_t> body,
                                const std::string& error) {
    std::shared_ptr<const WebSprite> sprite;
    std::string reason = error;
    if (succeeded) {
        // A body that is not a usable PNG ends like a failed download, with the decoder's message
        // as the reason.
        Result<WebSprite> made = WebSprite::FromPng(std::move(body));
        if (made.Ok()) {
            sprite = std::make_shared<const WebSprite>(std::move(made).Value());
        } else {
            reason = made.Error().message;
        }
    }
    if (sprite != nullptr) {
        FD_LOG(LoggingChannel::Network, "Sprite from URI " + uri + " loaded successfully");
        // Stored before the callbacks run, so one that asks for this address again is answered
        // from the cache.
        m_cache.emplace(uri, sprite);
    } else {
        FD_LOG_ERROR(LoggingChannel::Debug, "Image " + uri + " not found, Error : " + reason);
    }
    // Taken out first: a callback may ask for the same address again.
    std::vector<SpriteCallback> callbacks = std::move(m_waiting[uri]);
    m_waiting.erase(uri);
    // This local copy keeps the cell readable after a callback has destroyed the service and its
    // m_self member; the callback list and the sprite are locals for the same loop.
    const std::shared_ptr<NetworkUtils*> self = m_self;
    for (SpriteCallback& callback : callbacks) {
        if (callback) {
            callback(sprite);
        }
        if (*self == nullptr) {
            return;  // a callback destroyed this service
        }
    }
}

}  // namespace fd
