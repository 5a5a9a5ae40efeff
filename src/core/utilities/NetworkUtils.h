#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/utilities/WebSprite.h"

namespace fd {

namespace http {
class IHttpClient;
}
namespace ioc {
class Injector;
}

// Downloads offer pictures by HTTP GET and keeps every picture it made in memory, by address, for
// the rest of the context's life. One per context, injected with the HTTP client.
//
// Callbacks run on the main thread: at once inside the call for a cached address, otherwise when
// the download ends. Several downloads of one address while it is being fetched share one request
// and are answered in the order they were asked. A failed download gives every waiting callback
// no picture and is logged; nothing failed is cached, so the next call tries again.
class NetworkUtils final {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<const WebSprite> sprite)>;

    // The object-storage endpoint of the offer pictures (https, with a final slash). The
    // deployment sets the real one; the default names no existing host.
    static constexpr std::string_view kDefaultOffersEndpoint = "https://offers.farrowdale.invalid/";
    static constexpr std::string_view kOffersFolder = "Offers/";

    NetworkUtils();
    ~NetworkUtils();
    NetworkUtils(const NetworkUtils&) = delete;
    NetworkUtils& operator=(const NetworkUtils&) = delete;

    void Inject(ioc::Injector& in);

    // The offers base address: the endpoint followed by "Offers/".
    std::string OffersBaseAddress() const;
    void SetOffersEndpoint(std::string endpoint) { m_offersEndpoint = std::move(endpoint); }
    // "{base}{id}.png"
    std::string OfferAddress(int id) const;

    void DownloadOfferSprite(int id, SpriteCallback callback);
    void DownloadSprite(const std::string& uri, SpriteCallback callback);

    std::shared_ptr<const WebSprite> Cached(const std::string& uri) const;

    http::IHttpClient* jHttpClient = nullptr;

private:
    void OnDownloaded(const std::string& uri, bool succeeded, std::vector<std::uint8_t> body,
                      const std::string& error);

    std::string m_offersEndpoint{kDefaultOffersEndpoint};
    std::unordered_map<std::string, std::shared_ptr<const WebSprite>> m_cache;
    std::unordered_map<std::string, std::vector<SpriteCallback>> m_waiting;
    // Cleared on destruction, so that a download ending later finds nothing to call.
    std::shared_ptr<NetworkUtils*> m_self;
};

}  // namespace fd
