/*
 * Registers the signal types of the city's life, bubbles and discoveries with one context's
 * injection binder, so that code using that context can send and hear them. A signal type added to
 * this area needs its own line here.
 */
#include "citylife/CityLifeSignalsBindings.h"

#include "citylife/BubbleView.h"
#include "citylife/ObtainProductSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CityLifeSignalsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::BindSignalOnce<OrbCollectedSignal>(binder);
    ioc::BindSignalOnce<SignalSwitchVisibleCharacter>(binder);
    ioc::BindSignalOnce<SignalCharacterOrderComplete>(binder);
    ioc::BindSignalOnce<SignalObtainProductFromSpecificSource>(binder);
    ioc::BindSignalOnce<SignalOnCharacterAttentionTap>(binder);
    ioc::BindSignalOnce<SignalOnSeedCollected>(binder);
    ioc::BindSignalOnce<SignalOnBuildingUpgradeAttentionTap>(binder);
    ioc::BindSignalOnce<SignalOnDwellingHouseAttentionTap>(binder);
    ioc::BindSignalOnce<SignalMapObjectLevelDiscovered>(binder);
    ioc::BindSignalOnce<SignalMapObjectTypeDiscovered>(binder);
    // Declared in BubbleView.h beside the view, not in a contracts header, hence that include. It
    // carries a plain pointer, so a listener gets no ownership of the view.
    ioc::BindSignalOnce<SignalBubbleViewAdded>(binder);
    ioc::BindSignalOnce<MapCharacterConnectSignal>(binder);
    ioc::BindSignalOnce<SignalShowBubble>(binder);
}

}  // namespace fd
