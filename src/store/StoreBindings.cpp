#include "store/StoreBindings.h"

#include "contracts/store/PurchaseFinishedSignal.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/DownloadOffersImagesCommand.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"

namespace fd {

void StoreBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<OffersValidationController>().ToSingleton();
    context.GetCommandBinder().Bind<SignalOffersUpdated>().To<DownloadOffersImagesCommand>();
    // The end of a store purchase, heard by the shops of what was bought (the workers service).
    context.GetCommandBinder().BindSignal<PurchaseFinishedSignal>();
}

}  // namespace fd
