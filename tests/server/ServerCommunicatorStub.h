#pragma once

// A facade that sends nothing and never calls back, for tests of code that talks to the server:
// a test derives from it and overrides the operations it cares about. No test framework here, so
// tests and benchmarks share it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/IServerCommunicator.h"

namespace fd::test {

class ServerCommunicatorStub : public IServerCommunicator {
public:
    const std::string& AccessToken() const override { return token; }
    void AccessToken(std::string value) override { token = std::move(value); }
    bool IsAuthorized() const override { return authorized; }
    ErrorReceivedSignal& ErrorReceived() override { return errorReceived; }
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override {
        errorReceived.Dispatch(errorData);
    }
    void StopAndClearServerQueue() override {}
    void ClearQueue() override {}

    void Authorize(LoginCallback) override {}
    void Logout(std::function<void()>) override {}
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()>) override {}
    void BindSocialNetwork(const std::string&, const std::string&, SelectWorld,
                           std::function<void(std::shared_ptr<ShortCityData>)>) override {}
    void BindDeviceIdToSocialNetwork(const std::string&, const std::string&, std::function<void()>) override {
    }
    void ConnectGameCenter(bool, std::function<void()>) override {}
    void GetAvailableServers(ServersCallback) override {}
    void GetPing(const ServerSettings&, PingCallback, RequestErrorCallback) override {}
    void GetAccessTokenFromResponce(std::string_view) override {}
    void GetMigrationRewards(std::function<void(MigrationReward)>) override {}
    void ApplyPlayerUpdate(std::function<void(PlayerUpdateResponse)>) override {}
    void LoadGameBalanceHashes(const std::map<std::string, std::string>&, EtagsCallback) override {}
    bool HashWillChange(std::string_view) const override { return true; }
    void LoadUserProfile(std::shared_ptr<IPlayerProfile>,
                         std::function<void(std::shared_ptr<IPlayerProfile>)>) override {}
    void LoadUserLevels(std::shared_ptr<IUserLevelsData>,
                        std::function<void(std::shared_ptr<IUserLevelsData>)>) override {}
    void GetServerTime(std::function<void(std::int64_t)>) override {}
    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)>) override {}
    void GetTimersData(std::function<void(std::vector<TimersData>)>) override {}
    void LoadLinksConfigData(std::function<void(LinksConfigData)>) override {}
    void SkipTimer(int, std::int64_t, bool) override {}
    void ConfirmTimer(int, std::int64_t) override {}
    void StartTimer(int, const std::string&) override {}
    void GetMaintenanceData(std::function<void(const MaintenanceData&)>) override {}
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)>) override {}
    void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)>) override {}
    void SendFirebaseMessagingToken(const std::string&, std::function<void()>) override {}
    void RestoreIAP(std::function<void(std::vector<WorthList>)>, bool) override {}
    void IndicationWatchCategory(int) override {}
    void IndicationWatchBuilding(int) override {}
    void LoadMapBuildingsPremiumSkipData(
        std::shared_ptr<IMapBuildingsSkipData>,
        std::function<void(std::shared_ptr<IMapBuildingsSkipData>)>) override {}

    std::string token;
    bool authorized = false;
    ErrorReceivedSignal errorReceived;
};

}  // namespace fd::test
