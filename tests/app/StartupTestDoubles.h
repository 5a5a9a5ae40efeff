/*
 * Stands in for the services that start-up commands talk to, so that a test decides when and how
 * each call is answered. A call does no work: it appends its arguments or callback to a public
 * vector, and the test later picks an entry by index and invokes it. Entries are not removed after
 * being answered, so an index stays valid for the whole test and equals the order of the calls.
 * Where one call fills two vectors, both grow together and share the index.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/IAuthorizationAnalytics.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "data/settings/LinksConfigData.h"
#include "platform/http/IHttpClient.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerRequestStub.h"
#include "support/RecordingAnalyticsManager.h"
#include "vocabulary/Rewards.h"
#include "vocabulary/ServerSettings.h"

namespace fd::test {

// Each double's constructor and destructor are in StartupTestDoubles.cpp, so that its virtual table
// and virtual bodies are compiled there once, not in every test file of the program.

// A request queue that sends nothing and records what start-up sets on it.
class FakeServerRequest final : public ServerRequestStub {
public:
    FakeServerRequest();
    ~FakeServerRequest() override;
};

// A facade whose answers the test gives by hand: every pending callback is kept.
class StartupCommunicator final : public ServerCommunicatorStub {
public:
    StartupCommunicator();
    ~StartupCommunicator() override;

    // Keeps the server next to both callbacks, so a test can answer several pings in any order and
    // let each one succeed or fail on its own.
    struct PingCall {
        ServerSettings server;
        PingCallback onSuccess;
        RequestErrorCallback onFail;
    };

    void Authorize(LoginCallback callback) override { logins.push_back(std::move(callback)); }
    void GetAvailableServers(ServersCallback onSuccess) override {
        serverLists.push_back(std::move(onSuccess));
    }
    void GetPing(const ServerSettings& server, PingCallback onSuccess, RequestErrorCallback onFail) override {
        pings.push_back({server, std::move(onSuccess), std::move(onFail)});
    }
    void GetMigrationRewards(std::function<void(MigrationReward)> callback) override {
        migrations.push_back(std::move(callback));
    }
    // Both vectors grow on each call: restoreClaims[i] is the claim flag that came with the
    // callback in restores[i].
    void RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccess, bool claim) override {
        restores.push_back(std::move(onSuccess));
        restoreClaims.push_back(claim);
    }
    void LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) override {
        links.push_back(std::move(onSuccess));
    }

    std::vector<LoginCallback> logins;
    std::vector<ServersCallback> serverLists;
    std::vector<PingCall> pings;
    std::vector<std::function<void(MigrationReward)>> migrations;
    std::vector<std::function<void(std::vector<WorthList>)>> restores;
    std::vector<bool> restoreClaims;
    std::vector<std::function<void(LinksConfigData)>> links;
};

// Keeps every request and its completion; the test completes them.
class FakeHttpClient final : public http::IHttpClient {
public:
    FakeHttpClient();
    ~FakeHttpClient() override;

    // Goes through Send so that simple and full requests land in the same list in call order; for
    // a Get only the URL is filled in.
    void Get(const std::string& url, http::HttpCompletion completion) override {
        http::HttpRequest request;
        request.url = url;
        Send(request, std::move(completion));
    }
    // The request is copied because the caller's object may be gone by the time the test looks at
    // it.
    void Send(const http::HttpRequest& request, http::HttpCompletion completion) override {
        requests.push_back(request);
        completions.push_back(std::move(completion));
    }
    // Completes request `index` with `status` and `body` (status 0: a transfer failure).
    void Complete(std::size_t index, long status, const std::string& body) {
        http::HttpResponse response;
        response.statusCode = status;
        // A transfer failure carries an error text and an empty body, whatever `body` was passed;
        // any other status, 404 included, counts as an answer and delivers the body.
        if (status == 0) {
            response.error = "Couldn't connect to server";
        } else {
            response.body.assign(body.begin(), body.end());
        }
        // at() throws for an index that was never requested, so a test that expects too many
        // requests fails with an exception and not with undefined behaviour.
        completions.at(index)(std::move(response));
    }

    std::vector<http::HttpRequest> requests;
    std::vector<http::HttpCompletion> completions;
};

// Shows nothing; keeps every popup and its result callback for the test to answer.
class AnsweringPopupManager final : public IPopupManager {
public:
    AnsweringPopupManager();
    ~AnsweringPopupManager() override;

    // Looks through every popup shown so far. Answering does not remove one, so a kind stays
    // active for the rest of the test.
    bool IsPopupActive(std::string_view popupKind) const override {
        for (const auto& settings : shown) {
            if (settings->PopupKind() == popupKind) {
                return true;
            }
        }
        return false;
    }
    bool HasNoActivePopup() const override { return shown.empty(); }
    // The callback is stored even when it is empty, which keeps callbacks[i] paired with shown[i].
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(std::move(settings));
        callbacks.push_back(std::move(onResult));
    }
    // Closes popup `index` with `result`.
    void Answer(std::size_t index, PopupResult result) {
        // The callback takes no arguments, so the result has to be in the settings before it is
        // called for the receiver to read it there.
        shown.at(index)->Result = result;
        if (callbacks.at(index)) {
            callbacks.at(index)();
        }
    }
    // Looks at the newest popup only and gives null when nothing was shown or when that popup is
    // of another type, so a non-null result proves both.
    template <typename Settings>
    std::shared_ptr<Settings> Last() const {
        return shown.empty() ? nullptr : std::dynamic_pointer_cast<Settings>(shown.back());
    }

    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<ResultCallback> callbacks;
};

// Writes all three kinds of event into one list, so a test can check their order as well as their
// content. For player "7" who is new, the two authentication events read "before 7 true" and
// "after 7 true".
class RecordingAuthorizationAnalytics final : public IAuthorizationAnalytics {
public:
    RecordingAuthorizationAnalytics();
    ~RecordingAuthorizationAnalytics() override;

    void OnBeforeAuthentication(const std::string& playerId, bool newUser) override {
        events.push_back("before " + playerId + " " + (newUser ? "true" : "false"));
    }
    void OnAfterAuthentication(const std::string& playerId, bool newUser) override {
        events.push_back("after " + playerId + " " + (newUser ? "true" : "false"));
    }
    void IsBuildDeprecated(const std::string& serverVersion, const std::string& currentVersion,
                           const std::string& result) override {
        events.push_back("version " + serverVersion + " " + currentVersion + " " + result);
    }

    std::vector<std::string> events;
};

}  // namespace fd::test
