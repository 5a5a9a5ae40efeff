#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace vendor {
class IDataCollection;
}

// Start-up step that starts the engine vendor's analytics data collection, only when the player
// allowed data collection ("CollectingDataFlagKey" exactly 1). Finishes at once.
class DataCollectionCommand final : public AGameCommand {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    static constexpr const char* CollectingDataFlagKey = "CollectingDataFlagKey";

    void Inject(ioc::Injector& in);
    void Execute() override;
    // Whether the player consented; logged on the Debug channel.
    bool CheckDataCollection() const;

    vendor::IDataCollection* jDataCollection = nullptr;
};

}  // namespace fd
