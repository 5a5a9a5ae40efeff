/*
 * Builds the requests for the server time, the messaging token, the user profile and the web
 * links, and hands them to the shared request queue. Nothing is returned directly: a value reaches
 * the caller through its callback, once the answer has been read. The server time is parsed here
 * because its answer is a bare number; the profile and the links go through ReadAsync.
 */
#include "server/ProfileEndpoints.h"

#include <charconv>
#include <cstdint>

#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerRequest.h"
#include "data/settings/LinksConfigDataJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

void ProfileEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IProfileEndpoints>().To<ProfileEndpoints>().ToSingleton();
}

void ProfileEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

void ProfileEndpoints::GetServerTime(std::function<void(std::int64_t serverTime)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/user/0",
        [callback = std::move(callback)](const std::string& answer) {
            // The whole body must be one decimal number that fits 64 bits. "1700000000" gives
            // 1700000000, while an empty body, a quoted number or a leading space sets ec, and so
            // does a number too large for the type.
            std::int64_t time = 0;
            const char* begin = answer.data();
            const char* end = begin + answer.size();
            const auto [ptr, ec] = std::from_chars(begin, end, time);
            // from_chars stops without an error at the first character it cannot use, so
            // "1700000000 " parses but leaves ptr short of end. Testing both values refuses such
            // partly read answers.
            if (ec != std::errc() || ptr != end) {
                // The request fails as any unreadable answer does (logged, the error popup).
                return AnswerResult::Failed("ServerCommunicator.GetServerTime: Cannot parse server time");
            }
            if (callback) {
                callback(time);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void ProfileEndpoints::SendFirebaseMessagingToken(const std::string& token, std::function<void()>) {
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"token", token}}, "/v1/user/0", {},
                                CommonErrorCallback());
}

void ProfileEndpoints::LoadUserProfile(std::shared_ptr<IPlayerProfile>,
                                       std::function<void(std::shared_ptr<IPlayerProfile>)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/user",
                                ReadAsync(std::move(callback), "/v1/user"), CommonErrorCallback());
}

void ProfileEndpoints::LoadLinksConfigData(std::function<void(LinksConfigData)> onSuccess) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/auth/web-urls",
                                ReadAsync(std::move(onSuccess), "/v1/auth/web-urls"), CommonErrorCallback());
}

}  // namespace fd
