#include "store/StoreBindings.h"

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
}

}  // namespace fd
