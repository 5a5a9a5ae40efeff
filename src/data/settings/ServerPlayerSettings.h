#pragma once

#include <optional>
#include <string>

#include "data/settings/IServerPlayerSettings.h"

namespace fd {

// IServerPlayerSettings over the preference store's global key "custom_server_obj"; bound as a
// single instance. A stored text that is not a server entry counts as no stored server (logged).
class ServerPlayerSettings final : public IServerPlayerSettings {
public:
    bool HasServerNameAndUrl() const override;
    std::optional<std::string> ServerName() const override;
    std::optional<std::string> ServerUrl() const override;
    std::optional<ServerSettings> Server() const override;
    void Server(const std::optional<ServerSettings>& value) override;
};

}  // namespace fd
