#pragma once

#include "contracts/ui/panels/IBuildingPanelViews.h"

namespace fd {

// The panels the building view kinds open before their classes exist, each named by its key:
// opened through ShowWindowSignal under the key with the building (std::shared_ptr<IMapBuilding>)
// as argument. Each panel's view implements its key when it lands.

// The mine panel.
class IMinePanelView : public IBuildingPanelView {};
// The panel of the service buildings (school, police, hospital, entertainment).
class IEntertaimentPanelView : public IBuildingPanelView {};
// The city hall's taxes panel.
class ICityHallTaxesView : public IBuildingPanelView {};
// The trophy panel of the live event's reward building.
class ITrophyInfoPanel : public IBuildingPanelView {};
// The panel of a fulfilled platform.
class IPlatformPanelView : public IBuildingPanelView {};

}  // namespace fd
