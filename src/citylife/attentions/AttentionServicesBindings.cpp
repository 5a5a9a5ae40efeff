#include "citylife/attentions/AttentionService.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "citylife/attentions/BuildingAttentionsController.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "core/pools/VantorPool.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "quests/IQuest.h"
#include "trade/seaport/ShipRecords.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

namespace fd {
void BindAttentionServices(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();

    binder.Bind<AttentionService, IAttentionService>().To<AttentionService>().ToSingleton();

    // The UI part: the controller, its bubble pool and the two signals that steer it.
    commands.BindSignal<SwitchBuildingAttentionsSignal>();
    commands.BindSignal<InteractBuildingAttentionsSignal>();
    binder.Bind<IVantorPool<BuildingStatesAttentionView>>()
        .To<VantorPool<BuildingStatesAttentionView>>()
        .ToSingleton();
    binder.Bind<IBuildingAttentionsController>().To<BuildingAttentionsController>().ToSingleton();
    // The bubble template is loaded once the game resources are, whether or not the controller has
    // been asked for by then (this makes it). The listener lives as long as the signal.
    if (binder.HasBinding<GameResourcesLoadedSignal>()) {
        binder.Get<GameResourcesLoadedSignal>()
            .AddOnce([&binder] {
                if (auto* controller = dynamic_cast<BuildingAttentionsController*>(
                        &binder.Get<IBuildingAttentionsController>())) {
                    controller->LoadAttentionTemplate();
                }
            })
            .Forget();
    }

    // The building part: the taps on a bubble and the generator and wish signals.
    commands.BindSignal<SignalOnBuildingAttentionTap>();
    commands.BindSignal<SignalOnTaxesAttentionTap>();
    commands.BindSignal<SignalOnFoodSupplyAttentionTap>();
    commands.BindSignal<SignalOnDwellingHouseCoinAttentionTap>();
    commands.BindSignal<SignalOnQuestsBuildingQuestsAttentionTap>();
    commands.BindSignal<SignalOnCharacterQuestAttentionTap>();
    commands.BindSignal<SignalOnCharacterReadySeaportAttentionTap>();
    commands.BindSignal<SignalOnDialogBuildingAttentionTap>();
    commands.BindSignal<SignalOnSeedWishesTimerChange>();
    commands.BindSignal<SignalRefreshWishNumber>();
    // The upgrade, dwelling and character taps and the generator claim (CityLifeSignals.h) are
    // bound by the city's life group (CityLifeSignalsBinds).
    // The controller dispatches it for every bubble it removes by id.
    ioc::BindSignalOnce<SignalOnHideAttention>(binder);
}

}  // namespace fd
