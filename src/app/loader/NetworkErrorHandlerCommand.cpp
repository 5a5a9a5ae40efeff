/*
 * Listens to the game server's answers and errors and decides what the player gets to see. An
 * answer goes into a short history of durations; once the history is full and its median is too
 * high, the queue is emptied and a popup offers a reload. An error is logged and reported, then
 * either resent after a pause or turned into a popup chosen by its status code. The two paths
 * share the counter of silent resends: errors raise it, while a real answer or the player's own
 * retry sets it back to zero. Execute must run after injection, since it subscribes to the
 * injected services.
 */
#include "app/loader/NetworkErrorHandlerCommand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/loader/SignalOnRequestError.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/server/IServerSession.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"
#include "server/ServerResponseCodes.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/GameOverPopupSettings.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    // Short decimal text: 0.600000 -> 0.6, 2.000000 -> 2.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

NetworkErrorHandlerCommand::~NetworkErrorHandlerCommand() = default;

void NetworkErrorHandlerCommand::Inject(ioc::Injector& in) {
    in(jServerRequest)(jServerCommunicator)(jSignalReloadApplication)(jSignalOnRequestError)(jQueltAnalytics)(jPopupManager)(jNetworkSettings)(jFrameHooks)(jTranslationTable)(jLocalizationHolder);
}

void NetworkErrorHandlerCommand::Execute() {
    AGameCommand::Execute();
    // Not retained: the chain moves on at once, and the two listeners keep the handler alive for
    // as long as the request queue and the facade live.
    const auto self = std::static_pointer_cast<NetworkErrorHandlerCommand>(KeepAlive());
    m_responseConnection = jServerRequest->ResponseReceived().AddListener(
        [self](const std::shared_ptr<RequestData>& request) { self->OnResponseReceived(request); });
    m_errorConnection = jServerCommunicator->ErrorReceived().AddListener(
        [self](const std::shared_ptr<IErrorData>& error) { self->OnErrorReceived(error); });
}

// Ends both subscriptions made by Execute, so later answers and errors no longer reach the handler
// through them.
void NetworkErrorHandlerCommand::Release() {
    AGameCommand::Release();
    m_responseConnection.Disconnect();
    m_errorConnection.Disconnect();
}

void NetworkErrorHandlerCommand::OnResponseReceived(const std::shared_ptr<RequestData>& requestData) {
    // A request marked to be ignored leaves here, so it neither enters the history nor resets the
    // count of silent resends.
    if (!requestData || requestData->IgnoreCheckingPoorConnection) {
        return;
    }
    if (ServerResponseCodes::IsAnswer(requestData->StatusCode)) {
        m_silentResends = 0;  // an answer came: the next 100/302 starts a new run of resends
    }
    // Room is made before the new entry goes in: with ten kept, the oldest is dropped from the
    // back and the newest added at the front, so the history does not grow past ten.
    if (m_lastReceivedRequests.size() >= MAX_LAST_REQUESTS_STACK_COUNT) {
        m_lastReceivedRequests.pop_back();
    }
    m_lastReceivedRequests.push_front({requestData->Duration, requestData->URL});
    if (!IsPoorConnection()) {
        return;
    }
    const float median = GetAverageRequestsDuration();
    // The kept durations are in milliseconds and are divided here, whereas the median already
    // comes in seconds.
    std::string log = "Poor internet connection. Last requests: ";
    for (const Kept& kept : m_lastReceivedRequests) {
        log += "\nTime:<b>" + SecondsText(kept.duration / 1000.0) + "s</b> " + kept.url;
    }
    log += "\nMedian Time: <b>" + SecondsText(median) + "s</b>";
    FD_LOG_ERROR(LoggingChannel::Core, log);
    if (jPopupManager) {
        // The null stands where ShowNetworkError passes its retry callback: the queue is emptied
        // below, so the player is offered a reload instead of a resend.
        auto settings = std::make_shared<NetworkErrorPopupSettings>(
            Text("POORCONNECTION_LABEL_ERROR"), "Localization/POORCONNECTION_MSG_RESTART_GAME", nullptr,
            WhileExists([this] { OnReloadClicked(); }));
        jPopupManager->Show(std::move(settings), {});
    }
    // Runs even without a popup manager, so a poor connection stops the queue whether or not the
    // player can be told.
    jServerRequest->StopAndClearRequestQueue();
}

// Sorts a copy, because the history itself must stay in order of arrival. With ten entries the
// result is the one at index 5, the sixth smallest: five answers of 100 ms and five of 900 ms give
// 0.9 s. A median keeps one very slow answer from condemning the connection. An empty history
// gives 0.
float NetworkErrorHandlerCommand::GetAverageRequestsDuration() const {
    if (m_lastReceivedRequests.empty()) {
        return 0.0f;
    }
    std::vector<float> durations;
    durations.reserve(m_lastReceivedRequests.size());
    for (const Kept& kept : m_lastReceivedRequests) {
        durations.push_back(kept.duration);
    }
    std::sort(durations.begin(), durations.end());
    return durations[durations.size() / 2] / 1000.0f;
}

// More than a query: a true result also sends an analytics event, so an extra call would report
// the same state twice. Fewer than ten answers are not judged, and a median equal to the limit
// already counts as poor.
bool NetworkErrorHandlerCommand::IsPoorConnection() {
    if (m_lastReceivedRequests.size() < MAX_LAST_REQUESTS_STACK_COUNT) {
        return false;
    }
    const float median = GetAverageRequestsDuration();
    const float limit = jNetworkSettings ? jNetworkSettings->PoorConnectionAverageMaxLatency() : 0.0f;
    if (median < limit) {
        return false;
    }
    if (jQueltAnalytics) {
        jQueltAnalytics->SendRequestError("Poor Connection Error", nullptr,
                                          "averageRequestDuration " + SecondsText(median) +
                                              " >= PoorConnectionAverageMaxLatency " + SecondsText(limit));
    }
    return true;
}

// Logging and analytics come before the choice by code, so they also cover errors that are resent
// silently. In the switch `title` is finished text while `message` is a localization term, which
// is passed on unresolved to the popup settings.
void NetworkErrorHandlerCommand::OnErrorReceived(const std::shared_ptr<IErrorData>& errorData) {
    if (!errorData) {
        return;
    }
    const std::int32_t code = errorData->HttpErrorCode();
    // The answer itself is not logged: it may carry tokens. Its size says whether one came.
    FD_LOG_ERROR(LoggingChannel::Network, "Request error Url:" + errorData->URL() +
                                              " ErrorCode:" + std::to_string(code) +
                                              ", ErrorMessage:" + errorData->ErrorMessage() + ", Response:<" +
                                              std::to_string(errorData->Response().size()) + " bytes>");
    if (jQueltAnalytics) {
        jQueltAnalytics->SendRequestError("Network Error", errorData, "");
    }

    std::string title;
    std::string message;
    std::shared_ptr<PopupSettings> ownPopup;
    IPopupManager::ResultCallback onClosed;
    const std::string& response = errorData->Response();
    switch (code) {
        case 100:
        case 302:
            // Just a GET is repeated without asking; other methods go to the popup straight away.
            // The return skips the signal and the popup, so listeners of SignalOnRequestError hear
            // nothing of a silent resend. The count belongs to the handler, not to a request, so
            // failures of different requests use up the same three tries.
            if (errorData->Method() == RequestMethod::GET && m_silentResends < kMaxSilentResends) {
                ResendSilently(errorData->Request());
                return;
            }
            title = Text("NOCONNECTIONPOPUP_LABEL_NO_CONNECTION");
            message = "Localization/NOCONNECTIONPOPUP_MSG_NO_CONNECTION";
            break;
        case 0:
        case 408:
        case -1009:
            title = Text("NOCONNECTIONPOPUP_LABEL_NO_CONNECTION");
            message = "Localization/NOCONNECTIONPOPUP_MSG_NO_CONNECTION";
            break;
        case -1:
        case -102:
        case -1001:
        case 200:
        case 617:
            // The same texts as the popup for slow answers, but this one goes through
            // ShowNetworkError and so also offers a retry.
            title = Text("POORCONNECTION_LABEL_ERROR");
            message = "Localization/POORCONNECTION_MSG_RESTART_GAME";
            break;
        case 401:
            // A 401 while an access token is held gets the dual-connection popup; without a token
            // it is an ordinary server error with the code in its title.
            if (jServerCommunicator && !jServerCommunicator->AccessToken().empty()) {
                ownPopup = std::make_shared<DualConnectionPopupSettings>();
                // The failed request holds the queue: the popup's button reloads the game, and so
                // does any other way it closes.
                onClosed = WhileExists([this] { OnReloadClicked(); });
            } else {
                title = Text("ERRORRESTARTPOPUP_LABEL_ERROR") + " " + std::to_string(code);
                message = "Localization/SERVERERROR_TEXT_POPUP";
            }
            break;
        case 403:
            // The code alone does not tell these cases apart, so the body is searched. The match
            // is case-sensitive and depends on the exact wording.
            if (Contains(response, "Token invalid")) {
                title = Text("ERRORRESTARTPOPUP_LABEL_ERROR") + " " + std::to_string(code);
                message = "Localization/SERVERERROR_TEXT_POPUP";
            } else if (Contains(response, "You have been blocked on the server")) {
                title = LocalizationUtils::LocalizeL2(*jTranslationTable, "UICommon/BANING_TEXT_TITLE") +
                        " " + std::to_string(code);
                message = "UICommon/BANING_TEXT_BODY";
            }
            // Any other 403: a popup with no texts of its own (the popup shows its generic message).
            break;
        case 608:
            title = LocalizationUtils::LocalizeL2(*jTranslationTable, "Localization/ERROR_MAINTENANCE_TITLE");
            message = "Localization/ERROR_MAINTENANCE_DESCRIPTION";
            break;
        case 613:
            title = Text("BILLINGERRORPOPUP_LABEL_BILLING_ERROR");
            message = "Localization/BILLINGERRORPOPUP_MSG_BILLING_ERROR";
            break;
        case 701:
            // No close callback is set here, so `onClosed` stays empty and closing this popup
            // starts no reload from this handler.
            ownPopup = std::make_shared<GameOverPopupSettings>(Text("GAME_OVER_LABEL"),
                                                               "Localization/GAME_OVER_MSG");
            break;
        default:
            title = Text("ERRORRESTARTPOPUP_LABEL_ERROR") + " " + std::to_string(code);
            message = "Localization/SERVERERROR_TEXT_POPUP";
            break;
    }

    // Dispatched before a popup is shown, and also when there is no popup manager, so other code
    // learns of the error either way.
    if (jSignalOnRequestError) {
        jSignalOnRequestError->Dispatch(errorData);
    }
    if (!jPopupManager) {
        return;
    }
    // The popups with settings of their own bypass ShowNetworkError and therefore carry no retry
    // for the failed request.
    if (ownPopup) {
        jPopupManager->Show(std::move(ownPopup), std::move(onClosed));
        return;
    }
    ShowNetworkError(std::move(title), std::move(message), errorData->Request());
}

// The retry callback keeps the failed request, so a later click resends that one and not whatever
// the queue holds by then. The caller has already checked the popup manager.
void NetworkErrorHandlerCommand::ShowNetworkError(std::string title, std::string messageTerm,
                                                  std::shared_ptr<RequestData> failed) {
    auto settings = std::make_shared<NetworkErrorPopupSettings>(
        std::move(title), std::move(messageTerm),
        WhileExists([this, failed = std::move(failed)] { OnTryContinueClicked(failed); }),
        WhileExists([this] { OnReloadClicked(); }));
    jPopupManager->Show(std::move(settings), {});
}

void NetworkErrorHandlerCommand::ResendSilently(std::shared_ptr<RequestData> failed) {
    // The delay is taken before the count goes up, so three failures in a row wait 0.5, 1 and 2
    // seconds. The fourth finds the count at three and gets the popup.
    const double delay = kFirstResendDelaySeconds * std::pow(2.0, m_silentResends);
    ++m_silentResends;
    rx::FrameScheduler(*jFrameHooks, rx::TimeKind::Unscaled)
        .Schedule(delay, WhileExists([this, failed = std::move(failed)] { Resend(failed); }))
        .Forget();
}

void NetworkErrorHandlerCommand::Resend(const std::shared_ptr<RequestData>& failed) {
    // The failed request itself: by the time of the resend another one may hold the queue.
    if (failed) {
        jServerRequest->ResendFailedRequest(failed);
    } else {
        jServerRequest->ResendLastRequest();
    }
}

// A retry by the player opens a new run: if it fails with 100 or 302 again, a GET gets its silent
// resends back before the next popup.
void NetworkErrorHandlerCommand::OnTryContinueClicked(const std::shared_ptr<RequestData>& failed) {
    m_silentResends = 0;
    Resend(failed);
}

void NetworkErrorHandlerCommand::OnReloadClicked() {
    if (jSignalReloadApplication) {
        jSignalReloadApplication->Dispatch();
    }
}

// Falls back to the key both when the text system is not there yet and when it has no text for the
// key, so a title is not left blank.
std::string NetworkErrorHandlerCommand::Text(const std::string& key) const {
    const LocalizationMLS* mls = jLocalizationHolder->Get();
    const std::string text = mls ? mls->GetText(key) : std::string();
    return text.empty() ? key : text;
}

}  // namespace fd
