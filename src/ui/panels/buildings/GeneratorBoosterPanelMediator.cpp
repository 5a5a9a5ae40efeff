/*
 * Connects the generator booster panel to the player's boosters and resources. On showing, it
 * blocks the HUD, listens to the view and hands it the boosters unlocked at the player's level.
 * Taps, purchases and drops then come back as booster ids, which are looked up in the booster
 * service. On hiding, it releases the HUD and drops the listeners.
 */
#include "ui/panels/buildings/GeneratorBoosterPanelMediator.h"

#include <memory>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterData.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "ui/panels/BoosterTooltipView.h"

namespace fd {

void GeneratorBoosterPanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(JGeneratorBoosterService)(jPlayerResources)(jPlayerProfile)
        .IfBound(jSoundManager);
}

void GeneratorBoosterPanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    // Both signals go out before the view check, so they match the pair that OnHidden sends
    // without looking at a view.
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    GeneratorBoosterPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Drops the connections of an earlier showing, so that one tap is not handled twice.
    m_viewListeners = signals::ConnectionGroup();
    m_viewListeners += view->OnActivateBooster.AddListener([this](int id) { OnActivateBooster(id); });
    m_viewListeners += view->OnBoosterTap.AddListener([this](int id) { OnTapBooster(id); });
    if (BoosterTooltipView* tooltip = view->Tooltip()) {
        m_viewListeners += tooltip->OnBuyClick().AddListener([this](int id) { OnClickBuyBooster(id); });
    }
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
    const int level = jPlayerProfile->CurrentLevel();
    std::vector<std::shared_ptr<BoosterData>> unlocked;
    for (const std::shared_ptr<BoosterData>& booster : JGeneratorBoosterService->GetAllBoosters()) {
        // At level 5 a booster with UnlockLevel 5 passes and one with 6 does not. The view filters
        // by character afterwards.
        if (booster != nullptr && booster->UnlockLevel <= level) {
            unlocked.push_back(booster);
        }
    }
    // Comes after the listeners are added: SetBoosters raises OnBoosterTap for the selected card,
    // and that fills the tooltip.
    view->SetBoosters(unlocked);
}

void GeneratorBoosterPanelMediator::OnHidden() {
    BuildingPanelMediator::OnHidden();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    m_viewListeners = signals::ConnectionGroup();
}

void GeneratorBoosterPanelMediator::OnTapBooster(int id) {
    GeneratorBoosterPanelView* view = View();
    BoosterTooltipView* tooltip = view != nullptr ? view->Tooltip() : nullptr;
    if (tooltip != nullptr) {
        tooltip->Set(JGeneratorBoosterService->GetBoosterData(id).get());
    }
}

void GeneratorBoosterPanelMediator::OnClickBuyBooster(int id) {
    // Id 0 counts as no booster.
    if (id == 0) {
        return;
    }
    const std::shared_ptr<BoosterData> data = JGeneratorBoosterService->GetBoosterData(id);
    if (data == nullptr || !jPlayerResources->IsEnoughForBuy(&data->Price, true, nullptr)) {
        return;
    }
    JGeneratorBoosterService->BuyBooster(id);
    // The stock is raised before the card is refreshed, so a card going from 0 to 1 loses its grey
    // and can be dragged at once.
    ++data->Amount;
    if (GeneratorBoosterPanelView* view = View()) {
        view->UpdateBooster(data);
    }
    jPlayerResources->RemoveCurrencyOrProduct(&data->Price);
}

void GeneratorBoosterPanelMediator::OnActivateBooster(int id) {
    const std::shared_ptr<IMapBuilding> model = CurrentModel();
    const std::shared_ptr<BoosterData> data = JGeneratorBoosterService->GetBoosterData(id);
    if (model == nullptr || data == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[GeneratorBoosterPanelMediator] No generator or booster " +
                                             std::to_string(id) + " to apply.");
        Hide();
        return;
    }
    // The cooldown callback may run after the building is gone. The weak pointer does not keep it
    // alive, and the timer is updated only if the building still exists and is a MapBuilding.
    const std::weak_ptr<IMapBuilding> generator = model;
    JGeneratorBoosterService->ApplyBooster(
        GeneratorCharacterOf(*model), id, [generator](std::int64_t coolDown) {
            if (const std::shared_ptr<IMapBuilding> alive = generator.lock()) {
                if (auto* building = dynamic_cast<MapBuilding*>(alive.get())) {
                    building->UpdateGeneratorReadyTimer(coolDown);
                }
            }
        });
    --data->Amount;
    Hide();
}

}  // namespace fd
