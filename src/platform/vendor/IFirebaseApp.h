#pragma once

#include <functional>
#include <string_view>

namespace fd::vendor {

// Outcome of the Firebase dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissingPermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The status' name as the vendor writes it ("Available", "UnavailableOther", ...).
std::string_view DependencyStatusName(DependencyStatus status);

// The Firebase app: checks (and, where it can, fixes) the services' dependencies. Main thread only.
class IFirebaseApp {
public:
    using CheckCallback = std::function<void(DependencyStatus status)>;

    IFirebaseApp() = default;
    IFirebaseApp(const IFirebaseApp&) = delete;
    IFirebaseApp& operator=(const IFirebaseApp&) = delete;
    virtual ~IFirebaseApp() = default;

    // Ends in exactly one call of `done`, on the main thread and never inside this call.
    virtual void CheckAndFixDependencies(CheckCallback done) = 0;
};

}  // namespace fd::vendor
