/*
 * Logs in to the server and decides whether start-up may go on. Execute retains the command and
 * sends the request; the answer is checked and stored, then passes the build version check and, if
 * asked for, the migration popup. The paths that succeed meet in PostLoginActions, which announces
 * the login and releases the command. The other paths return without releasing, which holds the
 * start-up chain at this step.
 */
#include "app/startup/AuthorizeCommand.h"

#include <charconv>
#include <memory>
#include <utility>
#include <vector>

#include "analytics/IAnalyticsManager.h"
#include "analytics/IAuthorizationAnalytics.h"
#include "app/root/ApplicationVersion.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/ILoginEndpoints.h"
#include "contracts/server/IMigrationEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/utilities/WebAddress.h"
#include "data/prefs/IGamePrefs.h"
#include "data/settings/LinksConfigsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/ICrashReporter.h"
#include "platform/vendor/IUrlOpener.h"
#include "ui/popups/StartupPopupSettings.h"
#include "vocabulary/Rewards.h"

namespace fd {

namespace {

constexpr const char* kAuthorizeWithRewardKey = "authorize_with_reward";

std::optional<std::string> Find(const std::map<std::string, std::string>& answer, const std::string& key) {
    const auto found = answer.find(key);
    if (found == answer.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::int64_t> ParseInt64(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12a" stops before the end and is refused, as is a value
    // too large for 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void AuthorizeCommand::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPopupManager)(jBuildSettings)(jAuthorizationStartedSignal)(jAuthorizationSuccessSignal)(jTimerManager)(jGamePrefs)(jSignalUserCreated)(jAnalyticsManager)(jApplication)(jUrlOpener);
    in(jLinksHolder)(jAuthorizationAnalytics)(jCrashReporter);
}

void AuthorizeCommand::Execute() {
    AGameCommand::Execute();
    // Keeps the command alive until the answer arrives; PostLoginActions holds the matching
    // Release.
    Retain();
    // A version set through InstalledVersion beforehand is kept.
    if (m_installedVersion.empty()) {
        m_installedVersion = kApplicationVersion;
    }
    if (jAuthorizationAnalytics != nullptr) {
        // The flag is true when no device id is stored yet. It has to be read before the answer is
        // handled, because that stores one.
        jAuthorizationAnalytics->OnBeforeAuthentication(std::string(), jGamePrefs->DeviceId().empty());
    }
    jAuthorizationStartedSignal->Dispatch();
    jServerCommunicator->Endpoints<ILoginEndpoints>().Authorize(WhileRunning(
        [this](const std::map<std::string, std::string>& answer) { OnAuthorizeCompleted(answer); }));
}

void AuthorizeCommand::OnAuthorizeCompleted(const std::map<std::string, std::string>& answer) {
    const std::optional<std::string> serverVersion = Find(answer, "version");
    const std::optional<std::string> playerId = Find(answer, "id");
    const std::optional<std::string> timeText = Find(answer, "time");
    const std::optional<std::string> deviceId = Find(answer, "device_id");
    // A time that is missing and one that does not parse both end up as none, so the check below
    // covers both.
    const std::optional<std::int64_t> time = timeText ? ParseInt64(*timeText) : std::nullopt;
    if (!serverVersion || !playerId || playerId->empty() || !time || !deviceId || deviceId->empty()) {
        // Without these the game cannot run; the chain waits (a reload starts over).
        FD_LOG_ERROR(
            LoggingChannel::Network,
            "The login answer lacks \"version\", \"id\", \"time\" or \"device_id\"; start-up stops.");
        return;
    }
    // Everything up to Save runs before the version check, so the device id is kept even when the
    // build turns out to be too old.
    jAnalyticsManager->InitAnalyticManager(*playerId);
    jTimerManager->Init(*time);
    jGamePrefs->DeviceId(*deviceId);
    if (jCrashReporter != nullptr) {
        jCrashReporter->SetUserId(*playerId);
    }
    jGamePrefs->SetBool(kAuthorizeWithRewardKey, false);
    jGamePrefs->Save();

    // Returns with the command still retained, so no login is announced for a refused build.
    if (IsBuildDeprecated(*serverVersion)) {
        return;
    }
    const auto isNewUser = Find(answer, "isNewUser");
    const bool newUser = !isNewUser || isNewUser->empty();
    // Only the exact text "true" asks for a migration; an absent entry counts as no.
    if (Find(answer, "need_migration").value_or(std::string()) == "true") {
        // The lambda captures the id by value, since `answer` is only a reference and the reply
        // comes through a later callback.
        const std::string& id = *playerId;
        jServerCommunicator->Endpoints<IMigrationEndpoints>().GetMigrationRewards(
            WhileRunning([this, id, newUser](const MigrationReward& rewards) {
                OnMigrationRewards(rewards, id, newUser);
            }));
        // The login is not finished here: OnMigrationRewards carries on from the popup's result.
        return;
    }
    PostLoginActions(*playerId, newUser);
}

void AuthorizeCommand::OpenStorePageAndQuit() const {
    const std::string storeUrl = jLinksHolder != nullptr ? jLinksHolder->GoogleAppUrl() : std::string();
    if (IsOpenableWebAddress(storeUrl)) {
        FD_LOG(LoggingChannel::Core, "Opening the store page: " + storeUrl);
        jUrlOpener->OpenUrl(storeUrl);
    } else {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "The store page \"" + storeUrl + "\" is no https address; it is not opened.");
    }
    // Quits whether or not the page could be opened, so confirming the popup always ends the run.
    jApplication->Quit();
}

bool AuthorizeCommand::IsBuildDeprecated(const std::string& serverVersion) {
    // With the check switched off in the build settings, the versions are neither parsed nor
    // reported to analytics.
    if (!jBuildSettings->CheckBuildVersion()) {
        return false;
    }
    FD_LOG(LoggingChannel::Core,
           "<b>CheckBuildVersion</b> current: " + m_installedVersion + " server: " + serverVersion);
    const std::optional<Version> installed = ParseVersion(m_installedVersion);
    const std::optional<Version> required = ParseVersion(serverVersion);
    if (!installed || !required) {
        // Unknown versions cannot be compared; the login stops rather than run an unchecked build.
        FD_LOG_ERROR(LoggingChannel::Core, "Cannot compare the build version \"" + m_installedVersion +
                                               "\" with the server's \"" + serverVersion + "\".");
        // Counts as deprecated for the caller, but shows no popup and sends no analytics result.
        return true;
    }
    const bool deprecated = IsOlder(*installed, *required);
    // Both outcomes are reported, before the popup is shown.
    if (jAuthorizationAnalytics != nullptr) {
        jAuthorizationAnalytics->IsBuildDeprecated(serverVersion, m_installedVersion,
                                                   deprecated ? "fail" : "pass");
    }
    if (!deprecated) {
        return false;
    }
    // Only the confirm choice has a handler; the null one leaves the command retained.
    jPopupManager->ShowWithChoice(std::make_shared<UpgradeApplicationPopupSettings>(),
                                  WhileRunning([this] { OpenStorePageAndQuit(); }), nullptr);
    return true;
}

void AuthorizeCommand::OnMigrationRewards(const MigrationReward& rewards, const std::string& playerId,
                                          bool newUser) {
    jPopupManager->ShowForResult(std::make_shared<MigratePlayerPopupSettings>(rewards),
                                 WhileRunning([this, playerId, newUser](PopupResult result) {
                                     // Cancel goes on with the login of the current player. Other
                                     // results do nothing here and leave the command retained.
                                     if (result == PopupResult::Cancel) {
                                         PostLoginActions(playerId, newUser);
                                     }
                                 }));
}

void AuthorizeCommand::PostLoginActions(const std::string& playerId, bool newUser) {
    // The user signal goes out before the success signal, so its listeners have run by the time
    // the login is announced.
    jSignalUserCreated->Dispatch(newUser, playerId);
    jAuthorizationSuccessSignal->Dispatch(playerId);
    if (jAuthorizationAnalytics != nullptr) {
        jAuthorizationAnalytics->OnAfterAuthentication(playerId, newUser);
    }
    // Comes last, since it ends the hold taken in Execute and lets the chain move on.
    Release();
}

std::optional<AuthorizeCommand::Version> AuthorizeCommand::ParseVersion(std::string_view text) {
    // Components not found in the text stay at -1, which IsOlder relies on.
    Version version{-1, -1, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        // Refuses a fifth component before it could be written past the array, and empty parts as
        // in "1..2" or "1.2.".
        if (count == version.size() || part.empty()) {
            return std::nullopt;
        }
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Refuses trailing letters as in "3b", numbers that overflow int, and a minus sign, so
        // that -1 can only mean absent.
        if (ec != std::errc() || ptr != part.data() + part.size() || value < 0) {
            return std::nullopt;
        }
        version[count++] = value;
        // No further dot means that was the last part. "1.2.3" leaves the loop with {1, 2, 3, -1}
        // and a count of 3.
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // A single number such as "5" is not accepted as a version.
    if (count < 2) {
        return std::nullopt;
    }
    return version;
}

bool AuthorizeCommand::IsOlder(const Version& installed, const Version& server) {
    for (std::size_t index = 0; index < installed.size(); ++index) {
        // The first differing component decides, compared as numbers: 1.10 is not older than 1.9,
        // as 10 is above 9. 1.2 is older than 1.2.0, as -1 is below 0.
        if (installed[index] != server[index]) {
            return installed[index] < server[index];
        }
    }
    // Equal versions are not older, so a build that matches the server's version passes.
    return false;
}

}  // namespace fd
