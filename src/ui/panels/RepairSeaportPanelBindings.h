#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The repair bubble's group: its signals (the panel and its mediator come with the panel).
void RepairSeaportPanelBinds(ioc::Context& context);

}  // namespace fd
