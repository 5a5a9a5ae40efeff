/*
 * Collects the services and signals that the shop panel's view and mediator share, and plays the
 * button click through them. Inject has to run before PlaySfx, which goes straight through
 * jSoundManager.
 */
#include "ui/panels/shop/BuildingsShopPanelContext.h"

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/localization/LocalizationHolder.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BuildingsShopPanelContext::Inject(ioc::Injector& in) {
    in(jIBuildingShopService)(jOnHudBottomPanelIsVisibleSignal)(jSignalOnConfirmConstractInView)(jSignalOnCancelConstractWithoutExit);
    in(jPlayerProfile)(jSoundManager)(jServerCommunicator)(jSignalOnUIAction)(jLocalizationHolder);
    // These two are asked for only if something is bound to them, so code that uses them has to
    // allow for null, as UpdateCategories does for the icons.
    in.IfBound(jHardTutorial).IfBound(jIconProvider);
}

void BuildingsShopPanelContext::PlaySfx() const {
    jSoundManager->Play(SfxSoundTypes::ClickButton, SoundChannel::SoundFX);
}

}  // namespace fd
