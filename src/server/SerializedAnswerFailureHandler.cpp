/*
 * Turns a serializer completion that threw into one analytics error and one popup. PostConstruct
 * subscribes to the serializer, so injection has to come first. From then on OnCompletionFailed
 * reports each failure and then shows it, and the popup's action dispatches the reload signal.
 */
#include "server/SerializedAnswerFailureHandler.h"

#include <functional>
#include <memory>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "data/serialization/JsonStringSerializer.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

void SerializedAnswerFailureHandler::Inject(ioc::Injector& in) {
    in(jSerializer)(jPopupManager)(jSignalReloadApplication)(jQueltAnalytics)(jLocalizationHolder);
}

void SerializedAnswerFailureHandler::PostConstruct() {
    // The listener captures this, so the connection is kept as a member: it ends with the handler,
    // and no later failure can call into a destroyed object.
    m_connection = jSerializer->CompletionFailed().AddListener(
        [this](const std::string& exceptionText) { OnCompletionFailed(exceptionText); });
}

void SerializedAnswerFailureHandler::OnCompletionFailed(const std::string& exceptionText) {
    jQueltAnalytics->SendRequestError(kSource, nullptr, exceptionText);
    const LocalizationMLS* texts = jLocalizationHolder->Get();
    // An empty title where the localization has none: the message says what happened.
    std::string title = texts != nullptr ? texts->GetText(kTitleKey) : std::string();
    // The action captures the signal's pointer rather than this, so it does not depend on the
    // handler when the popup runs it later.
    SignalReloadApplication* reload = jSignalReloadApplication;
    std::function<void()> reloadAction = [reload] { reload->Dispatch(); };
    jPopupManager->Show(std::make_shared<NetworkErrorPopupSettings>(std::move(title), kMessageTerm, nullptr,
                                                                    std::move(reloadAction)),
                        {});
}

}  // namespace fd
