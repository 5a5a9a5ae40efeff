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
class NetworkSettings;

// Downloads offer pictures by HTTP GET and keeps every picture it made in memory, by address, for
// the rest of the context's life. One per context, injected with the HTTP client.
//
// The offer pictures are on the object storage of the game server the start-up chose,
// "{server}/storage/Offers/{id}.png", unless an endpoint is set. With neither (no server chosen
// yet) nothing is asked: the picture is delivered as none and the reason logged, so a picture is
// never looked for anywhere but where the game's own server is.
//
// Callbacks run on the main thread: at once inside the call for a cached address, otherwise when
// the download ends. Several downloads of one address while it is being fetched share one request
// and are answered in the order they were asked. A failed download gives every waiting callback
// no picture and is logged; nothing failed is cached, so the next call tries again.
class NetworkUtils final {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<const WebSprite> sprite)>;

    // The object storage's folder on the game server, and the pictures' folder in it.
    static constexpr std::string_view kServerStorageFolder = "/storage/";
    static constexpr std::string_view kOffersFolder = "Offers/";

    NetworkUtils();
    ~NetworkUtils();
    NetworkUtils(const NetworkUtils&) = delete;
    NetworkUtils& operator=(const NetworkUtils&) = delete;

    void Inject(ioc::Injector& in);

    // The offers base address: the endpoint (the one set, else the chosen server's storage)
    // followed by "Offers/"; empty when there is neither.
    std::string OffersBaseAddress() const;
    // An object-storage endpoint of its own (with a final slash) instead of the server's.
    void SetOffersEndpoint(std::string endpoint) { m_offersEndpoint = std::move(endpoint); }
    // "{base}{id}.png"; empty without a base address.
    std::string OfferAddress(int id) const;

    void DownloadOfferSprite(int id, SpriteCallback callback);
    void DownloadSprite(const std::string& uri, SpriteCallback callback);

    std::shared_ptr<const WebSprite> Cached(const std::string& uri) const;

    http::IHttpClient* jHttpClient = nullptr;
    NetworkSettings* jNetworkSettings = nullptr;  // optional

private:
    void OnDownloaded(const std::string& uri, bool succeeded, std::vector<std::uint8_t> body,
                      const std::string& error);

    std::string m_offersEndpoint;
    std::unordered_map<std::string, std::shared_ptr<const WebSprite>> m_cache;
    std::unordered_map<std::string, std::vector<SpriteCallback>> m_waiting;
    // Cleared on destruction, so that a download ending later finds nothing to call.
    std::shared_ptr<NetworkUtils*> m_self;
};

}  // namespace fd
