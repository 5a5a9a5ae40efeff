#pragma once

namespace fd {

namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}
namespace tween {
class Tweener;
}

class BalancePanelModel;
class IFoodSupplyService;
class IGameCamera;
class IGameConfigData;
class IPlayerExperience;
class IPlayerResources;
class IPopupManager;
class ISoundManager;
class SignalOnNeedToShowTooltip;
class SignalWarehouseProductsAmountChanged;

// What the food supply panel's tabs use of the game, in one bag that the panel's mediator hands
// them (the tabs are parts of the panel's view, not objects of the container). Bound as one
// instance for the whole game.
class FoodSupplyPanelContext {
public:
    void Inject(ioc::Injector& in);

    IGameCamera* jGameCamera = nullptr;
    ISoundManager* jSoundManager = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IGameConfigData* jGameConfigData = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IFoodSupplyService* jFoodSupplyService = nullptr;
    SignalWarehouseProductsAmountChanged* jWarehouseChangedSignal = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    BalancePanelModel* jBalancePanelModel = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    // The scene's tweens: the buttons' fills, the tips' and items' animations.
    tween::Tweener* jTweener = nullptr;
};

}  // namespace fd
