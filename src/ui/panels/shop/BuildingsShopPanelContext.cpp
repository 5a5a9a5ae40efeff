#include "ui/panels/shop/BuildingsShopPanelContext.h"

#include "analytics/AnalyticsSignals.h"
#include "core/localization/LocalizationHolder.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerProfile.h"
#include "server/IStoreEndpoints.h"
#include "tutorial/IHardTutorial.h"
#include "ui/hud/ConstructConfirmSignals.h"
#include "ui/hud/IIconProvider.h"
#include "ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "ui/hud/SignalOnConfirmConstractInView.h"
#include "ui/panels/IBuildingShopService.h"

namespace fd {

void BuildingsShopPanelContext::Inject(ioc::Injector& in) {
    in(jIBuildingShopService)(jOnHudBottomPanelIsVisibleSignal)(jSignalOnConfirmConstractInView)(jSignalOnCancelConstractWithoutExit);
    in.IfBound(jPlayerProfile)
        .IfBound(jHardTutorial)
        .IfBound(jIconProvider)
        .IfBound(jSoundManager)
        .IfBound(jServerCommunicator)
        .IfBound(jSignalOnUIAction)
        .IfBound(jLocalizationHolder);
}

void BuildingsShopPanelContext::PlaySfx() const {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::ClickButton, SoundChannel::SoundFX);
    }
}

}  // namespace fd
