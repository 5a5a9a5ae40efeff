/*
 * Turns one stored integer into a yes or no and passes it on as consent statuses and a collection
 * switch. The answer is read once per hand-over, so that these agree.
 */
#include "analytics/AnalyticsConsent.h"

#include "platform/engine/PlayerPrefs.h"
#include "platform/vendor/IAnalyticsConsent.h"

namespace fd {

bool AnalyticsConsent::PlayerAcceptedDataCollection() {
    return engine::PlayerPrefs::GetInt(kCollectingDataFlagKey, 0) == 1;
}

void AnalyticsConsent::ApplyTo(vendor::IAnalyticsConsent& analytics) {
    const bool accepted = PlayerAcceptedDataCollection();
    // One status serves all four types; there is no partial consent.
    const vendor::ConsentStatus status =
        accepted ? vendor::ConsentStatus::Granted : vendor::ConsentStatus::Denied;
    analytics.SetConsent({{vendor::ConsentType::AdStorage, status},
                          {vendor::ConsentType::AnalyticsStorage, status},
                          {vendor::ConsentType::AdUserData, status},
                          {vendor::ConsentType::AdPersonalization, status}});
    analytics.SetAnalyticsCollectionEnabled(accepted);
}

}  // namespace fd
