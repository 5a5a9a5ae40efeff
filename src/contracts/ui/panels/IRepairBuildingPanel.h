#pragma once

namespace fd {

// The repair panel of a locked building, or of one that needs a higher player level: opened through
// ShowWindowSignal under this view type with the building (std::shared_ptr<IMapBuilding>) as its
// argument. The panel's view implements it and its mediator is mapped under it.
class IRepairBuildingPanel {
public:
    IRepairBuildingPanel() = default;
    IRepairBuildingPanel(const IRepairBuildingPanel&) = delete;
    IRepairBuildingPanel& operator=(const IRepairBuildingPanel&) = delete;
    virtual ~IRepairBuildingPanel() = default;
};

}  // namespace fd
