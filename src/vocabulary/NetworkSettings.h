#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vocabulary/ServerSettings.h"

namespace fd {

// The network settings asset: where the game server is and how the client talks to it. Bound as
// a value under its own class. Mutable at run time (the start-up writes the chosen server); every
// reader sees the values as last written. Main thread only. The stored fields keep their stored
// names; absent entries and lists are empty optionals.
class NetworkSettings {
public:
    bool UseCustomServer() const { return _useCustomServer; }
    void UseCustomServer(bool value) { _useCustomServer = value; }
    bool ChooseServerDependOnPing() const { return _chooseServerDependOnPing; }
    void ChooseServerDependOnPing(bool value) { _chooseServerDependOnPing = value; }

    // The current server entry; none in a new asset.
    const std::optional<fd::ServerSettings>& ServerSettings() const { return _currentServer; }
    void ServerSettings(std::optional<fd::ServerSettings> value) { _currentServer = std::move(value); }
    // Name of the current entry (empty without one); setting it creates an entry when there is none.
    std::string CurrentServerName() const { return _currentServer ? _currentServer->Name : std::string(); }
    void CurrentServerName(std::string value) {
        if (!_currentServer) {
            _currentServer.emplace();
        }
        _currentServer->Name = std::move(value);
    }
    std::string ServerAddress() const {
        return _currentServer ? _currentServer->GameServerUrl : std::string();
    }
    std::string AssetBundlesUrl() const {
        return _currentServer ? _currentServer->AssetBundlesUrl : std::string();
    }

    const std::vector<fd::ServerSettings>& ServersList() const { return _serversList; }
    const std::vector<fd::PingSettings>& PingSettings() const { return _pingSettings; }
    const std::vector<fd::ServerSettings>& ReserveServers() const { return _reserveServers; }
    bool SimulateNetwork() const { return _simulateNetwork; }
    float SimulateNetworkDelay() const { return _simulateNetworkDelay; }
    int NetworkTimeoutRequestTime() const { return _networkTimeoutRequestTime; }
    int ServerTimeSyncInterval() const { return _serverTimeSyncInterval; }
    int TimeSyncThreshold() const { return _timeSyncThreshold; }
    float PoorConnectionAverageMaxLatency() const { return _poorConnectionAverageMaxLatency; }
    bool UseMasterServer() const { return _useMasterServer; }
    void UseMasterServer(bool value) { _useMasterServer = value; }
    const std::string& MasterServerUrl() const { return _masterServerUrl; }

    // Stored fields, in declared order, with the defaults of a new asset.
    bool _useCustomServer = false;
    bool _chooseServerDependOnPing = false;
    std::optional<fd::ServerSettings> _currentServer;
    std::vector<fd::ServerSettings> _serversList;
    std::vector<fd::PingSettings> _pingSettings;
    std::vector<fd::ServerSettings> _reserveServers;
    bool _simulateNetwork = false;
    float _simulateNetworkDelay = 0.0f;
    int _networkTimeoutRequestTime = 10;
    int _serverTimeSyncInterval = 10;
    int _timeSyncThreshold = 10;
    float _poorConnectionAverageMaxLatency = 1.5f;
    bool _useMasterServer = false;
    std::string _masterServerUrl;
};

}  // namespace fd
