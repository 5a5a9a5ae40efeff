#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "contracts/server/IServerCommunicator.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IServerRequest;

// Where the facade finds the endpoint families: the context's binder, bound as a value by the
// server group (it exists from the start and owns the families it hands out).
class ServerFamilyFinder {
public:
    explicit ServerFamilyFinder(ioc::InjectionBinder& binder) : m_binder(&binder) {}

    // The single instance or value bound under `family`, made now if needed; null when the key is
    // unbound or bound per request.
    void* Find(std::type_index family) const;

private:
    ioc::InjectionBinder* m_binder;
};

// The server facade's core: the session (the login token and authorised flag), the central error
// event and control of the request queue, and the endpoint families handed out from the context.
// The families (LoginEndpoints, BuildingEndpoints, ...) are classes of their own on EndpointFamily
// that reach this core as their IServerSession. Main thread only.
class ServerCommunicator final : public IServerCommunicator {
public:
    void Inject(ioc::Injector& in);

    const std::string& AccessToken() const override { return m_accessToken; }
    void AccessToken(std::string value) override { m_accessToken = std::move(value); }
    bool IsAuthorized() const override { return m_isAuthorized; }
    // Set once a login answer has been accepted; never set back.
    void MarkAuthorized() { m_isAuthorized = true; }
    ErrorReceivedSignal& ErrorReceived() override { return m_errorReceived; }
    void OnRequestError(const std::shared_ptr<IErrorData>& errorData) override;
    void StopAndClearServerQueue() override;
    void ClearQueue() override;

    // The value under `key` of an answer that is one flat JSON object, as text (numbers and
    // booleans in their JSON form); none when the key is missing or the text is no such object.
    static std::optional<std::string> GetResponseValue(std::string_view response, std::string_view key);
    // Lower-case hexadecimal MD5 of the bytes of `text`.
    static std::string Md5Sum(std::string_view text);

    IServerRequest* jServerRequest = nullptr;
    // Where the families are found; a facade made by hand without it hands out none.
    ServerFamilyFinder* jFamilies = nullptr;

protected:
    void* FindEndpoints(std::type_index family) override;

private:
    std::string m_accessToken;
    bool m_isAuthorized = false;
    ErrorReceivedSignal m_errorReceived;
};

}  // namespace fd
