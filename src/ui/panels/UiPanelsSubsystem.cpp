/*
 * Describes the panels as one subsystem: its name, the subsystem it needs, the function that binds
 * it and the service it offers. The description is only data; the bindings are made when its bind
 * function is called with a context. That function hands the same context to the binder of each
 * panel group in turn.
 */
#include "ui/panels/UiPanelsSubsystem.h"

#include <string_view>

#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/ioc/Context.h"
#include "ui/panels/CastlePanelView.h"
#include "ui/panels/EntertainmentPanelMediator.h"
#include "ui/panels/PanelsBindings.h"
#include "ui/panels/RepairSeaportPanelBindings.h"
#include "ui/panels/RotationButtonUIPiece.h"
#include "ui/panels/UpgradePanelView.h"
#include "ui/panels/bubbles/BubblePanelMediator.h"
#include "ui/panels/buildings/BuildingsPanelsBindings.h"
#include "ui/panels/dialog/DialogPanelMediator.h"
#include "ui/panels/marketplace/MarketplaceUIBindings.h"
#include "ui/panels/orderdesk/OrderDeskPanelView.h"
#include "ui/panels/quests/QuestsPanelBindings.h"
#include "ui/panels/repair/LockedSectorPanelMediator.h"
#include "ui/panels/seaport/SeaportOrdersPanelView.h"
#include "ui/panels/shop/BuildingShopPanelBindings.h"
#include "ui/panels/shop/BuildingShopServiceBindings.h"
#include "ui/panels/souk/SoukUIBindings.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"

namespace fd {
namespace {
// The marketplace bubble and the dialog panel join the UI filter's set of views that stay up;
// the panel pieces join the piece manager's list.
constexpr std::string_view kNeeds[] = {"ui/framework"};
// The service is found through its contract type; its binding comes from BindBuildingShopService
// in Bind.
constexpr GameServiceDeclaration kServices[] = {
    {"jBuildingShopService", {}, &FindGameService<IBuildingShopService>},
};
// A new panel group takes part only once its binder is called here.
void Bind(ioc::Context& context) {
    PanelsBinds(context);
    UIPiecesBinds(context);
    BuildingPiecePanelsBinds(context);
    UpgradePanelBinds(context);
    EntertainmentPanelBinds(context);
    RepairSeaportPanelBinds(context);
    BindBuildingShopService(context);
    BindBuildingShopPanel(context);
    OrderDeskPanelsBinds(context);
    SeaportOrdersPanelBinds(context);
    MarketplaceUIBinds(context);
    DialogPanelBinds(context);
    WarehousePanelBinds(context);
    SoukUIBinds(context);
    QuestsPanelBinds(context);
    BuildingsPanelsBinds(context);
    UpgradeWithProductsPanelBinds(context);
    LockedSectorPanelBinds(context);
    BubblePanelBinds(context);
}

}  // namespace

// The needs and services arrays have static storage, so the returned description can refer to them
// after this function ends.
Subsystem UiPanelsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "ui/panels";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
