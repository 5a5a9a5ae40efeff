#pragma once

#include <string>

namespace fd {

// One game server entry. JSON: "name", "url", "asset_bundles_url" (see NetworkSettingsJson.h).
struct ServerSettings {
    std::string Name;
    std::string GameServerUrl;
    std::string AssetBundlesUrl;

    friend bool operator==(const ServerSettings&, const ServerSettings&) = default;
};

// One source of the server list.
struct PingSettings {
    std::string Domen;
    std::string Path;

    friend bool operator==(const PingSettings&, const PingSettings&) = default;
};

}  // namespace fd
