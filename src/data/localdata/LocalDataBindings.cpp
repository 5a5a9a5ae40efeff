#include "data/localdata/LocalDataBindings.h"

#include "data/localdata/LocalDataEntryTypes.h"
#include "data/localdata/LocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void LocalDataBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<ILocalDataManager>().To<LocalDataManager>().ToSingleton();
    // The store's purchase waiting for its confirmation is kept in the local data file.
    LocalDataEntryTypes::Of(binder).Register<PendingPurchase>(PendingPurchase::kKind);
}

}  // namespace fd
