#pragma once

#include <string>

namespace fd::vendor {

// The crash reporter (Firebase Crashlytics): who the reports belong to and keys added to them.
// Main thread only.
class ICrashReporter {
public:
    ICrashReporter() = default;
    ICrashReporter(const ICrashReporter&) = delete;
    ICrashReporter& operator=(const ICrashReporter&) = delete;
    virtual ~ICrashReporter() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void ReportUncaughtExceptionsAsFatal(bool fatal) = 0;
};

}  // namespace fd::vendor
