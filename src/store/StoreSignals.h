#pragma once

#include <memory>
#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// The signals of the store and the HUD.

// The offers changed.
class SignalOffersUpdated : public signals::Signal<> {};
// Disable the offers button.
class DisableOffersButtonSignal : public signals::Signal<> {};
// Show or hide the loading spinner.
class SignalLoadingSpinner : public signals::Signal<bool> {};
// The HUD is ready.
class SignalHudIsInitialized : public signals::Signal<> {};

class IBankProduct;

// An offer bought in the bank is being granted: an open bank closes.
class PurchaseOfferFinishedSignal : public signals::Signal<> {};
// A soft currency bundle was bought.
class SoftCurrencyBoughtSignal : public signals::Signal<std::shared_ptr<const IBankProduct>> {};

// A short celebration over the HUD: its text, how long it plays in seconds, and its kind (2 for a
// purchase).
struct FxPopupData {
    std::string Text;
    float AnimationTime = 2.0F;
    int PanelType = 2;
};
class SignalShowFxPopup : public signals::Signal<FxPopupData> {};

// The live event's HUD: its button on or off, the text of its timer, and a tap on its button.
class SignalEnableEventButton : public signals::Signal<bool> {};
class SignalSetEventTimerOnHud : public signals::Signal<std::string> {};
class SignalOpenTheEventPanel : public signals::Signal<> {};

}  // namespace fd
