#pragma once

#include <memory>
#include <vector>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}
class IStoreEndpoints;
class RestorePurchaseList;
class WorthData;

// Start-up step that asks the server, without claiming, which purchases may be restored; the
// settings panel offers them. The chain does not wait for the answer. An empty answer keeps the
// list as it was.
class CheckRestorePurchacesCommand final : public AGameCommand {
public:
    using WorthList = std::vector<std::shared_ptr<WorthData>>;

    void Inject(ioc::Injector& in);
    void Execute() override;

    IStoreEndpoints* jServerCommunicator = nullptr;
    RestorePurchaseList* jRestorePurchaseList = nullptr;
};

}  // namespace fd
