#include "store/StoreBindings.h"

#include "contracts/store/PurchaseFinishedSignal.h"
#include "core/utilities/NetworkUtils.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/DownloadOffersImagesCommand.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "store/ads/AdsService.h"
#include "store/ads/IAdsService.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IapService.h"
#include "store/purchases/SoftCurrencyBundlesModel.h"

namespace fd {

void StoreBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<OffersValidationController>().ToSingleton();
    // The offer pictures' downloader and cache, shared by everything that shows an offer.
    binder.Bind<NetworkUtils>().ToSingleton();
    BindIapService(binder);
    BindAdsService(binder);
    binder.Bind<BankContext>().ToSingleton();
    binder.Bind<ISoftCurrencyBundlesModel>().To<SoftCurrencyBundlesModel>().ToSingleton();
    context.GetCommandBinder().Bind<SignalOffersUpdated>().To<DownloadOffersImagesCommand>();
    // The end of a store purchase, heard by its buyer and the shops of what was bought.
    context.GetCommandBinder().BindSignal<PurchaseFinishedSignal>();
    context.GetCommandBinder().BindSignal<SignalLoadingSpinner>();
    // The offers timer's button goes out when the offers end.
    context.GetCommandBinder().BindSignal<DisableOffersButtonSignal>();
    context.GetCommandBinder().BindSignal<PurchaseOfferFinishedSignal>();
    context.GetCommandBinder().BindSignal<SoftCurrencyBoughtSignal>();
    context.GetCommandBinder().BindSignal<SignalShowFxPopup>();
    context.GetCommandBinder().BindSignal<AdsWatchFinishedSignal>();
}

}  // namespace fd
