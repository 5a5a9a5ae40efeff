#pragma once

namespace fd {

namespace ioc {
class Injector;
}
class IClockEnvironment;
class IIapService;
class IPlayerResources;
class IPopupManager;
class IServerCommunicator;
class ISoftCurrencyBundlesModel;
class PurchaseFinishedSignal;
class PurchaseOfferFinishedSignal;
class PurchaseRewardGranter;
class ShowWindowSignal;
class SignalHardCurrencyUpdate;
class SignalShowFxPopup;
class SignalSoftCurrencyUpdate;
class SoftCurrencyBoughtSignal;
namespace localization {
class TranslationTable;
}

// What the purchase providers share: the purchase service, the player's resources, the popups, the
// server, the bundles and the signals a purchase dispatches. One per context, bound to itself.
class BankContext {
public:
    void Inject(ioc::Injector& in);

    IIapService* jIapService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IServerCommunicator* jServerCommunicator = nullptr;
    ISoftCurrencyBundlesModel* jSoftCurrencyBundlesModel = nullptr;
    PurchaseFinishedSignal* jPurchaseFinishedSignal = nullptr;
    PurchaseOfferFinishedSignal* jPurchaseOfferFinishedSignal = nullptr;
    SoftCurrencyBoughtSignal* jSoftCurrencyBoughtSignal = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalHardCurrencyUpdate* jSignalHardCurrencyUpdate = nullptr;
    SignalSoftCurrencyUpdate* jSignalSoftCurrencyUpdate = nullptr;
    SignalShowFxPopup* jSignalShowFxPopup = nullptr;
    PurchaseRewardGranter* jGranter = nullptr;
    // The device clock, by which offers run.
    IClockEnvironment* jClock = nullptr;
    localization::TranslationTable* jTranslations = nullptr;
};

}  // namespace fd
