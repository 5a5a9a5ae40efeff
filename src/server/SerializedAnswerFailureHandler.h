#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class IPopupManager;
class IQueltAnalytics;
class JsonStringSerializer;
class LocalizationHolder;
class SignalReloadApplication;

// What the game does when a completion of the string serializer throws (a caller's callback failed
// on the answer it was given): the serializer has logged it; this reports it to analytics as the
// request error "Serialize Error" and shows the network error popup with the restart title and
// the server error message, whose only way on is the reload. Listens from its set-up for as long
// as it lives; the context makes it with the first frame tick, before any completion runs. It must
// never keep that tick from running: without a popup manager it only reports, without analytics it
// only shows the popup (whose reload then falls back to the popup's own).
class SerializedAnswerFailureHandler final {
public:
    static constexpr const char* kSource = "Serialize Error";
    static constexpr const char* kTitleKey = "ERRORRESTARTPOPUP_LABEL_ERROR";
    static constexpr const char* kMessageTerm = "Localization/SERVERERROR_TEXT_POPUP";

    void Inject(ioc::Injector& in);
    void PostConstruct();

    void OnCompletionFailed(const std::string& exceptionText);

    JsonStringSerializer* jSerializer = nullptr;
    IPopupManager* jPopupManager = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;

private:
    signals::ScopedConnection m_connection;
};

}  // namespace fd
