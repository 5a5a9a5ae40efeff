/*
 * Fills the bag of services, signals and models that the food supply tabs read through their
 * context pointer, in a single injector call.
 */
#include "city/production/panels/FoodSupplyPanelContext.h"

#include "contracts/camera/IGameCamera.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/sound/ISoundManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/Tween.h"
#include "player/IPlayerResources.h"
#include "ui/hud/balance/BalancePanelModel.h"

namespace fd {

void FoodSupplyPanelContext::Inject(ioc::Injector& in) {
    // A pointer of the class that is left out of this chain keeps its null default, and the tabs
    // find null there.
    in(jGameCamera)(jSoundManager)(jPopupManager)(jPlayerResources)(jGameConfigData)(jPlayerExperience)(jFoodSupplyService)(jWarehouseChangedSignal)(jSignalOnNeedToShowTooltip)(jBalancePanelModel)(jTranslationTable)(jTweener);
}

}  // namespace fd
