/*
 * Registers the signal that asks for the repair panel with the context's command binder; no
 * command is attached here.
 */
#include "ui/panels/RepairSeaportPanelBindings.h"

#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void RepairSeaportPanelBinds(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<ShowRepairSeaportPanelSignal>();
}

}  // namespace fd
