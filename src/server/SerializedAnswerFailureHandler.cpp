#include "server/SerializedAnswerFailureHandler.h"

#include <memory>

#include "analytics/IQueltAnalytics.h"
#include "app/root/SignalReloadApplication.h"
#include "core/localization/LocalizationMLS.h"
#include "data/serialization/JsonStringSerializer.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/IPopupManager.h"

namespace fd {

void SerializedAnswerFailureHandler::Inject(ioc::Injector& in) {
    in(jSerializer)(jPopupManager)(jSignalReloadApplication)(jQueltAnalytics);
}

void SerializedAnswerFailureHandler::PostConstruct() {
    m_connection = jSerializer->CompletionFailed().AddListener(
        [this](const std::string& exceptionText) { OnCompletionFailed(exceptionText); });
}

void SerializedAnswerFailureHandler::OnCompletionFailed(const std::string& exceptionText) {
    jQueltAnalytics->SendRequestError(kSource, nullptr, exceptionText);
    const LocalizationMLS* texts = LocalizationMLS::Instance();
    // An empty title where the localization has none: the message says what happened.
    std::string title = texts != nullptr ? texts->GetText(kTitleKey) : std::string();
    SignalReloadApplication* reload = jSignalReloadApplication;
    jPopupManager->Show(std::make_shared<NetworkErrorPopupSettings>(std::move(title), kMessageTerm, nullptr,
                                                                    [reload] { reload->Dispatch(); }),
                        {});
}

}  // namespace fd
