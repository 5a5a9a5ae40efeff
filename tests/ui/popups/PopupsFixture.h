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
    explicit RecordingAward(const WorthData& worth) : worthType(worth.Type) {
        type = AwardActionTypes{};
        count = worth.Amount;
    }
    WorthType worthType;
};

class RecordingRewardService final : public test::FakeRewardService {
public:
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worthData,
                                                                 std::optional<engine::Vector2Int>) override {
        return std::make_shared<RecordingAward>(worthData);
    }
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback) override {
        granted.push_back(award->AwardCount());
        sources.push_back(source);
    }
    std::vector<int> granted;
    std::vector<AwardSourcePlace> sources;
};

// Records claims; everything else does nothing.
class ClaimRecordingRequest final : public test::ServerRequestStub {
public:
    void ClaimRequestOutOfQueueSend(RequestCompleteDelegate, int id) override { claims.push_back(id); }

    std::vector<int> claims;
};

class TransitionServer final : public test::ServerCommunicatorStub {
public:
    void MarkUserToContinuePlayOnCurrentServer(std::function<void()> successCallback) override {
        pending = std::move(successCallback);
    }
    std::function<void()> pending;
};

// Creates reports with fixed device metadata at once and keeps the sent one until the test
// answers.
class RecordingReportService final : public IUserReportService {
public:
    void Prepare() override { ++prepared; }
    void Update() override { ++updates; }
    void CreateUserReport(std::function<void(std::shared_ptr<UserReport>)> done) override {
        ++created;
        auto report = std::make_shared<UserReport>();
        report->ProjectIdentifier = "farrow";
        report->DeviceMetadata = metadata;
        done(makesReports ? report : nullptr);
    }
    void SendUserReport(std::shared_ptr<UserReport> report, std::function<void(float)>,
                        std::function<void(bool)> done) override {
        sent = std::move(report);
        answer = std::move(done);
    }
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
    std::optional<std::string> ServerAddress() const override { return "https://game.example"; }
    std::optional<std::string> PlayerId() const override { return playerId; }
    std::string LogText() const override { return "E: lost the city"; }
    std::optional<std::vector<std::uint8_t>> LastErrorScreenshotPng() const override { return screenshot; }
    std::optional<std::string> playerId = std::string("4711");
    std::optional<std::vector<std::uint8_t>> screenshot;
};

class PopupsTest : public testing::PopupSceneFixture {
protected:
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
