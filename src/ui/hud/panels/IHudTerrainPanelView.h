#pragma once

namespace fd {

// The HUD's terrain panel: opened through ShowWindowSignal under this view type with no argument.
// The panel's view implements it and its mediator is mapped under it.
class IHudTerrainPanelView {
public:
    IHudTerrainPanelView() = default;
    IHudTerrainPanelView(const IHudTerrainPanelView&) = delete;
    IHudTerrainPanelView& operator=(const IHudTerrainPanelView&) = delete;
    virtual ~IHudTerrainPanelView() = default;
};

}  // namespace fd
