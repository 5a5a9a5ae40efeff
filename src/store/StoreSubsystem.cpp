#include "store/StoreSubsystem.h"

#include <string_view>

#include "contracts/store/ITheEventService.h"
#include "platform/ioc/Context.h"
#include "store/StoreBindings.h"
#include "store/ads/IAdsService.h"
#include "store/purchases/IIapService.h"

namespace fd {
namespace {
// The shops' lots are registered with the store, so their services start first.
constexpr std::string_view kIapNeeds[] = {"jEnergyService", "jWorkersService"};
constexpr std::string_view kEventNeeds[] = {"jIapService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jAdsService", {}, &FindGameService<IAdsService>},
    {"jIapService", kIapNeeds, &FindGameService<IIapService>},
    // Registers the final product with the store.
    {"jTheEventService", kEventNeeds, &FindGameService<ITheEventService>},
};
void Bind(ioc::Context& context) {
    StoreBinds(context);
}

}  // namespace

Subsystem StoreSubsystem() {
    Subsystem subsystem;
    subsystem.name = "store";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
