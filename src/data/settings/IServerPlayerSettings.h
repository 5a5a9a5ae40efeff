#pragma once

#include <optional>
#include <string>

#include "vocabulary/ServerSettings.h"

namespace fd {

// A game server chosen at run time, kept in the preference store under "custom_server_obj" so
// that later starts use it. Nothing is cached: every read parses the stored text again. Setting
// only writes the store; it reaches storage at the store's next save. Main thread only.
class IServerPlayerSettings {
public:
    static constexpr const char* kCustomServerKey = "custom_server_obj";

    IServerPlayerSettings() = default;
    IServerPlayerSettings(const IServerPlayerSettings&) = delete;
    IServerPlayerSettings& operator=(const IServerPlayerSettings&) = delete;
    virtual ~IServerPlayerSettings() = default;

    // True when the preference exists, whatever it holds.
    virtual bool HasServerNameAndUrl() const = 0;
    // Name / url of the stored server; none when there is no readable stored server.
    virtual std::optional<std::string> ServerName() const = 0;
    virtual std::optional<std::string> ServerUrl() const = 0;
    // The stored entry; none for a missing or empty text, the JSON literal null, or a text that is
    // not a server entry (logged).
    virtual std::optional<ServerSettings> Server() const = 0;
    // Stores the entry as JSON; none deletes the key.
    virtual void Server(const std::optional<ServerSettings>& value) = 0;
};

}  // namespace fd
