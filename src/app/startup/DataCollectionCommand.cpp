/*
 * Starts the vendor's data collection if the stored consent flag allows it, and finishes within
 * Execute either way.
 */
#include "app/startup/DataCollectionCommand.h"

#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/vendor/IDataCollection.h"

namespace fd {

void DataCollectionCommand::Inject(ioc::Injector& in) {
    in(jDataCollection);
}

bool DataCollectionCommand::CheckDataCollection() const {
    // A missing key reads as 0, so a player who has not answered counts as refusing; a stored 2 is
    // refused as well.
    const bool consent = engine::PlayerPrefs::GetInt(CollectingDataFlagKey, 0) == 1;
    FD_LOG(LoggingChannel::Debug, std::string("UserConsent state = ") + (consent ? "True" : "False"));
    return consent;
}

void DataCollectionCommand::Execute() {
    AGameCommand::Execute();
    Retain();
    if (CheckDataCollection()) {
        jDataCollection->StartDataCollection();
        FD_LOG(LoggingChannel::Analytics, "Analytics service - start data collection");
    }
    Release();
}

}  // namespace fd
