#pragma once

#include <memory>

#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/buildings/GeneratorBoosterPanelView.h"

namespace fd {

class IGeneratorBoosterService;
class IPlayerProfile;
class IPlayerResources;
class ISoundManager;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;

// Drives the booster panel of a generator (a generator house or character, by its character id):
// shows the boosters of that character the player's level unlocks, hides the HUD's bottom panel and
// blocks its buttons while open, fills the tooltip of the tapped booster, buys one (the stock rises
// at once, the price is charged after the request is sent) and applies a dropped one to the panel's
// character, the stock falling at once. Main thread only.
class GeneratorBoosterPanelMediator final
    : public BuildingPanelMediator<IMapBuilding, GeneratorBoosterPanelView, IGeneratorBoosterPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    IGeneratorBoosterService* JGeneratorBoosterService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    ISoundManager* jSoundManager = nullptr;  // when bound

    void OnTapBooster(int id);
    void OnClickBuyBooster(int id);
    void OnActivateBooster(int id);

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    signals::ConnectionGroup m_viewListeners;
};

}  // namespace fd
