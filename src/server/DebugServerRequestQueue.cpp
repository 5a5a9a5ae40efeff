/*
 * Records server traffic for debugging by turning each signalled request into a QueueItem of plain
 * text. PostConstruct attaches one listener per signal, and each listener appends the result of
 * QueueItem::From to its own log. The items own their strings, so a request that changes later
 * leaves earlier entries as they were. Inject must come before PostConstruct, which dereferences
 * the three signal pointers.
 */
#include "server/DebugServerRequestQueue.h"

#include <exception>

#include "data/prefs/SecretMask.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/RequestEncoding.h"

namespace fd {

namespace {

// The key alone decides: a secret key replaces the whole value by the mask, whatever the value
// holds. Parameters, lazy parameters and headers all pass through here.
std::string ShownValue(const std::string& key, std::string value) {
    return RequestEncoding::IsSecretKey(key) ? std::string(SecretMask::kMask) : std::move(value);
}

}  // namespace

QueueItem QueueItem::From(const RequestData& request) {
    QueueItem item;
    item.Method = request.Method;
    // Building the URL can throw. The item then shows the URL field followed by the error in angle
    // brackets, and the exception does not reach the signal's listener.
    try {
        item.Url = RequestEncoding::PathForLog(request.GetURL());
    } catch (const std::exception& exception) {
        item.Url = request.URL + " <" + exception.what() + ">";
    }
    item.Response.StatusCode = request.StatusCode;
    item.Response.Message = RequestEncoding::MaskAnswerForLog(request.ServerAnswer);
    // Absent and empty lists both leave the optional unset, so a list that is set in an item has
    // at least one entry.
    if (request.Parameters && !request.Parameters->empty()) {
        item.Parameters.emplace();
        for (const auto& [key, value] : *request.Parameters) {
            item.Parameters->push_back({key, ShownValue(key, value)});
        }
    }
    if (request.LazyParametrs && !request.LazyParametrs->empty()) {
        item.LazeParameters.emplace();
        for (const auto& [key, lazy] : *request.LazyParametrs) {
            std::string value;
            // One failing lazy value costs only its own text, and the loop goes on with the rest.
            // The error text also passes through ShownValue, so under a secret key it is masked
            // too.
            try {
                value = lazy.GetValue();
            } catch (const std::exception& exception) {
                value = std::string("<") + exception.what() + ">";
            }
            item.LazeParameters->push_back({key, ShownValue(key, std::move(value))});
        }
    }
    if (request.Headers && !request.Headers->empty()) {
        item.Headers.emplace();
        for (const auto& [key, value] : *request.Headers) {
            item.Headers->push_back({key, ShownValue(key, value)});
        }
    }
    return item;
}

std::string QueueItem::Name() const {
    return Url + " " + std::string(ToString(Method));
}

void DebugServerRequestQueue::Inject(ioc::Injector& in) {
    in(jSignalOnAddRequestToQueue)(jSignalOnSendRequestToServer)(jSignalOnReciveAnswerFromServer);
}

void DebugServerRequestQueue::PostConstruct() {
    // The listeners capture this, so the connections are kept in m_connections, a member, which
    // ties them to the object they write to.
    m_connections +=
        jSignalOnAddRequestToQueue->AddListener([this](const std::shared_ptr<RequestData>& request) {
            ClientQueueLog.push_back(QueueItem::From(*request));
        });
    m_connections +=
        jSignalOnSendRequestToServer->AddListener([this](const std::shared_ptr<RequestData>& request) {
            ServerQueueLog.push_back(QueueItem::From(*request));
        });
    m_connections +=
        jSignalOnReciveAnswerFromServer->AddListener([this](const std::shared_ptr<RequestData>& request) {
            ServerAnswersLog.push_back(QueueItem::From(*request));
        });
}

}  // namespace fd
