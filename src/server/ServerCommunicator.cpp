/*
 * Passes the facade's calls on: queue control to the request queue, errors to the listeners of the
 * error event, and family lookups through ServerFamilyFinder to the binder. The static helpers use
 * no session state.
 */
#include "server/ServerCommunicator.h"

#include <nlohmann/json.hpp>

#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "server/RequestEncoding.h"

namespace fd {

void* ServerFamilyFinder::Find(std::type_index family) const {
    // The caller gets a raw pointer and the shared pointer from GetInstance ends with the return
    // statement, so the container must own the instance, or the result would dangle.
    if (!m_binder->HasBinding(family) || !m_binder->IsContainerOwned(family)) {
        return nullptr;
    }
    return m_binder->GetInstance(family, {}).get();
}

void ServerCommunicator::Inject(ioc::Injector& in) {
    in(jServerRequest)(jFamilies);
}

void* ServerCommunicator::FindEndpoints(std::type_index family) {
    return jFamilies != nullptr ? jFamilies->Find(family) : nullptr;
}

void ServerCommunicator::OnRequestError(const std::shared_ptr<IErrorData>& errorData) {
    m_errorReceived.Dispatch(errorData);
}

void ServerCommunicator::StopAndClearServerQueue() {
    jServerRequest->StopAndClearRequestQueue();
}

void ServerCommunicator::ClearQueue() {
    jServerRequest->StopAndClearRequestQueue();
}

std::optional<std::string> ServerCommunicator::GetResponseValue(std::string_view response,
                                                                std::string_view key) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(response);
    // Text that does not parse is discarded and so is no object either; it ends here as well.
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto found = json.find(key);
    if (found == json.end()) {
        return std::nullopt;
    }
    // Strings are taken out directly because dump() would keep their quotes and escapes.
    if (found->is_string()) {
        return found->get<std::string>();
    }
    // A null member gives an empty text, which callers can tell from a missing key.
    if (found->is_null()) {
        return std::string();
    }
    return found->dump();
}

std::string ServerCommunicator::Md5Sum(std::string_view text) {
    return RequestEncoding::Md5Sum(text);
}

}  // namespace fd
