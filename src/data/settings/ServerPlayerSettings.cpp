/*
 * Converts server and network settings to and from JSON and keeps one chosen server as JSON text
 * in the player preferences. The JSON functions sit in the namespace of their types, where
 * nlohmann::json finds them by argument-dependent lookup; Server() and its setter depend on the
 * ServerSettings pair. The name and url getters both go through Server(), so each call reads and
 * parses the text afresh, and a broken text gives none for both.
 */
#include "data/settings/ServerPlayerSettings.h"

#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/settings/NetworkSettingsJson.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/serialization/JsonParse.h"

namespace fd {

void to_json(nlohmann::json& json, const ServerSettings& value) {
    // Starting from an empty object drops whatever the target held.
    json = nlohmann::json::object();
    json["name"] = value.Name;
    json["url"] = value.GameServerUrl;
    json["asset_bundles_url"] = value.AssetBundlesUrl;
}

// Throws for anything but an object, so a stored 5 or [] becomes an error that Server() logs
// instead of an entry with empty fields.
void from_json(const nlohmann::json& json, ServerSettings& value) {
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a server entry must be a JSON object, not ") +
                                     json.type_name());
    }
    ReadMember(json, "name", value.Name);
    ReadMember(json, "url", value.GameServerUrl);
    ReadMember(json, "asset_bundles_url", value.AssetBundlesUrl);
}

void to_json(nlohmann::json& json, const PingSettings& value) {
    json = nlohmann::json::object();
    json["Domen"] = value.Domen;
    json["Path"] = value.Path;
}

void from_json(const nlohmann::json& json, PingSettings& value) {
    ReadMember(json, "Domen", value.Domen);
    ReadMember(json, "Path", value.Path);
}

void to_json(nlohmann::json& json, const NetworkSettings& value) {
    json = nlohmann::json::object();
    json["_useCustomServer"] = value._useCustomServer;
    json["_chooseServerDependOnPing"] = value._chooseServerDependOnPing;
    // No current server is written as null, which the reader treats like a missing key. Both
    // branches are wrapped in json because the conditional needs one common type.
    json["_currentServer"] =
        value._currentServer ? nlohmann::json(*value._currentServer) : nlohmann::json(nullptr);
    json["_serversList"] = value._serversList;
    json["_pingSettings"] = value._pingSettings;
    json["_reserveServers"] = value._reserveServers;
    json["_simulateNetwork"] = value._simulateNetwork;
    json["_simulateNetworkDelay"] = value._simulateNetworkDelay;
    json["_networkTimeoutRequestTime"] = value._networkTimeoutRequestTime;
    json["_serverTimeSyncInterval"] = value._serverTimeSyncInterval;
    json["_timeSyncThreshold"] = value._timeSyncThreshold;
    json["_poorConnectionAverageMaxLatency"] = value._poorConnectionAverageMaxLatency;
    json["_useMasterServer"] = value._useMasterServer;
    json["_masterServerUrl"] = value._masterServerUrl;
}

void from_json(const nlohmann::json& json, NetworkSettings& value) {
    ReadMember(json, "_useCustomServer", value._useCustomServer);
    ReadMember(json, "_chooseServerDependOnPing", value._chooseServerDependOnPing);
    // Absent or null leaves the field untouched rather than clearing it, so read into a new object
    // if an old server must not survive.
    if (const auto it = json.find("_currentServer"); it != json.end() && !it->is_null()) {
        value._currentServer = it->get<ServerSettings>();
    }
    ReadMember(json, "_serversList", value._serversList);
    ReadMember(json, "_pingSettings", value._pingSettings);
    ReadMember(json, "_reserveServers", value._reserveServers);
    ReadMember(json, "_simulateNetwork", value._simulateNetwork);
    ReadMember(json, "_simulateNetworkDelay", value._simulateNetworkDelay);
    ReadMember(json, "_networkTimeoutRequestTime", value._networkTimeoutRequestTime);
    ReadMember(json, "_serverTimeSyncInterval", value._serverTimeSyncInterval);
    ReadMember(json, "_timeSyncThreshold", value._timeSyncThreshold);
    ReadMember(json, "_poorConnectionAverageMaxLatency", value._poorConnectionAverageMaxLatency);
    ReadMember(json, "_useMasterServer", value._useMasterServer);
    ReadMember(json, "_masterServerUrl", value._masterServerUrl);
}

// Looks only at the key. With the text null stored it is true while Server() gives none.
bool ServerPlayerSettings::HasServerNameAndUrl() const {
    return engine::PlayerPrefs::HasKey(kCustomServerKey);
}

std::optional<ServerSettings> ServerPlayerSettings::Server() const {
    const std::string text = engine::PlayerPrefs::GetString(kCustomServerKey);
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        const nlohmann::json json = serialization::ParseJson(text);
        if (json.is_null()) {
            return std::nullopt;
        }
        return json.get<ServerSettings>();
    } catch (const std::exception& error) {
        // A syntax error is reported by byte position alone; the library's own message can quote
        // the text it stopped at. Other errors, such as a wrong member type, keep their message.
        const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&error);
        FD_LOG_ERROR(LoggingChannel::Saves,
                     std::string("The stored custom server is unreadable and is ignored: ") +
                         (parseError != nullptr ? "not valid JSON at byte " + std::to_string(parseError->byte)
                                                : std::string(error.what())));
        return std::nullopt;
    }
}

std::optional<std::string> ServerPlayerSettings::ServerName() const {
    const std::optional<ServerSettings> server = Server();
    // A readable entry without a name gives an empty string, not none.
    return server ? std::optional<std::string>(server->Name) : std::nullopt;
}

std::optional<std::string> ServerPlayerSettings::ServerUrl() const {
    const std::optional<ServerSettings> server = Server();
    return server ? std::optional<std::string>(server->GameServerUrl) : std::nullopt;
}

void ServerPlayerSettings::Server(const std::optional<ServerSettings>& value) {
    if (!value) {
        engine::PlayerPrefs::DeleteKey(kCustomServerKey);
        return;
    }
    // A server named Test with url U and no bundles url is stored as
    // {"asset_bundles_url":"","name":"Test","url":"U"}, since nlohmann::json sorts keys. dump()
    // throws if a string is not valid UTF-8.
    engine::PlayerPrefs::SetString(kCustomServerKey, nlohmann::json(*value).dump());
}

}  // namespace fd
