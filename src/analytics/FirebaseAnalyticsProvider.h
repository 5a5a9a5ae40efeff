#pragma once

#include <string>

#include "analytics/IAnalyticsProvider.h"
#include "platform/analytics/IFirebaseAnalytics.h"

namespace fd {

// Adapter of Firebase Analytics. Its Initialize does nothing (Initialized stays false): Firebase
// needs no user id. A custom event reaches Firebase with every map value as text.
class FirebaseAnalyticsProvider final : public IAnalyticsProvider {
public:
    // `firebase` must outlive the adapter.
    explicit FirebaseAnalyticsProvider(analytics::IFirebaseAnalytics& firebase) : m_firebase(firebase) {}

    bool Initialized() const override { return false; }
    IAnalyticsProvider& Initialize(const std::string& userId, bool isActive) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& paramName,
                  const analytics::Value& paramValue) override;
    // Without Parameters but with Params, first stores in the record one text parameter per
    // entry of Params (in order); then sends Parameters, or the bare name when there are none.
    void LogEvent(CustomEventData& customEventData) override;

private:
    analytics::IFirebaseAnalytics& m_firebase;
};

}  // namespace fd
