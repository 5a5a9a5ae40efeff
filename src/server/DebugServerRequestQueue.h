#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"
#include "vocabulary/RequestData.h"

namespace fd {

namespace ioc {
class Injector;
}

// Debug traffic signals, each with the request concerned.
class SignalOnAddRequestToQueue : public signals::Signal<std::shared_ptr<RequestData>> {};
class SignalOnSendRequestToServer : public signals::Signal<std::shared_ptr<RequestData>> {};
class SignalOnReciveAnswerFromServer : public signals::Signal<std::shared_ptr<RequestData>> {};

struct StringPair {
    std::string Key;
    std::string Value;
};

struct ServerResponce {
    std::int32_t StatusCode = 0;
    std::string Message;
};

// A snapshot of a request when its signal arrived.
struct QueueItem {
    RequestMethod Method = RequestMethod::GET;
    std::string Url;
    ServerResponce Response;
    std::optional<std::vector<StringPair>> Parameters;
    // Lazy values computed when the snapshot was taken; a throwing one shows its error text.
    std::optional<std::vector<StringPair>> LazeParameters;
    std::optional<std::vector<StringPair>> Headers;

    static QueueItem From(const RequestData& request);
    // "{path} {verb}".
    std::string Name() const;
};

// Keeps three logs of server traffic for inspection: requests queued, sent and answered, in
// arrival order, never trimmed. Listens to the three debug signals from injection on. Main thread.
// Parameter values under secret keys are masked in the snapshots.
class DebugServerRequestQueue {
public:
    void Inject(ioc::Injector& in);
    void PostConstruct();

    std::vector<QueueItem> CurrentQueue;
    std::vector<QueueItem> ClientQueueLog;
    std::vector<QueueItem> ServerQueueLog;
    std::vector<QueueItem> ServerAnswersLog;

    SignalOnAddRequestToQueue* jSignalOnAddRequestToQueue = nullptr;
    SignalOnSendRequestToServer* jSignalOnSendRequestToServer = nullptr;
    SignalOnReciveAnswerFromServer* jSignalOnReciveAnswerFromServer = nullptr;

private:
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
