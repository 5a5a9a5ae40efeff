#include "analytics/AnalyticsConsent.h"

#include "platform/engine/PlayerPrefs.h"

namespace fd {

bool AnalyticsConsent::PlayerAcceptedDataCollection() {
    return engine::PlayerPrefs::GetInt(kCollectingDataFlagKey, 0) == 1;
}

}  // namespace fd
