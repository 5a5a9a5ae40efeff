#pragma once

#include <functional>
#include <string>

namespace fd::vendor {

enum class SignInStatus { Success, Canceled, InternalError };

// Google Play Games sign-in. Main thread only.
class IPlayGamesPlatform {
public:
    using SignInCallback = std::function<void(SignInStatus status, const std::string& userId)>;

    IPlayGamesPlatform() = default;
    IPlayGamesPlatform(const IPlayGamesPlatform&) = delete;
    IPlayGamesPlatform& operator=(const IPlayGamesPlatform&) = delete;
    virtual ~IPlayGamesPlatform() = default;

    // Ends in exactly one call of `done` (the user id is empty unless the status is Success), on
    // the main thread and never inside this call.
    virtual void Authenticate(SignInCallback done) = 0;
};

}  // namespace fd::vendor
