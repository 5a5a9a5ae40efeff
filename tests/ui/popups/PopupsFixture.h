#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IServerRequest.h"
#include "data/prefs/GamePrefs.h"
#include "player/IRewardService.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerRequestStub.h"
#include "support/PlayerFakes.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/IUserReportService.h"
#include "ui/popups/PopupSceneFixture.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

// The scene of the popup tests: the game's popup manager with doubles for what its popups reach
// (rewards, the server, the report service), English texts, and the reloads counted.
namespace fd::popups_fixture {

// Shows "SelfClosingPopup", which the fixture builds: a popup that closes for its own reasons when
// its "Close" button is pressed.
class SelfClosingPopupSettings final : public BasePopupSettings {
public:
    std::string_view PopupKind() const override { return "SelfClosingPopup"; }
};

class RecordingAward final : public test::FakeAwardAction {
public:
    explicit RecordingAward(const WorthData& worth);
    ~RecordingAward() override;
    WorthType worthType;
};

class RecordingRewardService final : public test::FakeRewardService {
public:
    RecordingRewardService();
    ~RecordingRewardService() override;
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worthData,
                                                                 std::optional<engine::Vector2Int>) override;
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback) override;
    std::vector<int> granted;
    std::vector<AwardSourcePlace> sources;
};

// Records claims; everything else does nothing.
class ClaimRecordingRequest final : public test::ServerRequestStub {
public:
    ClaimRecordingRequest();
    ~ClaimRecordingRequest() override;
    void ClaimRequestOutOfQueueSend(RequestCompleteDelegate, int id) override;

    std::vector<int> claims;
};

class TransitionServer final : public test::ServerCommunicatorStub {
public:
    TransitionServer();
    ~TransitionServer() override;
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) override;
    std::function<void()> pending;
};

// Creates reports with fixed device metadata at once and keeps the sent one until the test
// answers.
class RecordingReportService final : public IUserReportService {
public:
    RecordingReportService();
    ~RecordingReportService() override;
    void Prepare() override;
    void Update() override;
    void CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) override;
    void SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)>,
                        std::function<void(bool)> done) override;
    std::map<std::string, std::string> metadata{{"Platform", "Android"}, {"Version", "13"}};
    bool makesReports = true;
    int prepared = 0;
    int updates = 0;
    int created = 0;
    std::shared_ptr<UserReport> sent;
    std::function<void(bool)> answer;
};

class FixedReportContext final : public IUserReportContext {
public:
    FixedReportContext();
    ~FixedReportContext() override;
    std::optional<std::string> ServerAddress() const override;
    std::optional<std::string> PlayerId() const override;
    std::string LogText() const override;
    std::optional<std::vector<std::uint8_t>> LastErrorScreenshotPng() const override;
    std::optional<std::string> playerId = std::string("4711");
    std::optional<std::vector<std::uint8_t>> screenshot;
};

// The doubles and the scene are made, destroyed and given their virtual tables in the fixture's
// own file (PopupsFixture.cpp), once for the program.
class PopupsTest : public testing::PopupSceneFixture {
protected:
    PopupsTest();
    ~PopupsTest() override;

    void SetUp() override;

    void RegisterOwnTemplates() override;

    // Shows the popup and records its results, and whether its kind was still active at each.
    template <typename Settings>
    std::shared_ptr<Settings> ShowPopup(std::shared_ptr<Settings> settings) {
        PopupSceneFixture::ShowPopup(settings);
        lastKind = std::string(settings->PopupKind());
        return settings;
    }
    void OnResult(PopupResult result) override;

    GamePrefs prefs;
    RecordingRewardService rewards;
    ClaimRecordingRequest request;
    TransitionServer server;
    RecordingReportService reportService;
    FixedReportContext reportContext;
    std::vector<bool> activeInCallback;
    std::string lastKind;
    int reloads = 0;
    signals::ScopedConnection reloadConnection;
};

// A generic popup asking a question, with a cancel button.
std::shared_ptr<BasePopupSettings> AskingSettings();

}  // namespace fd::popups_fixture
