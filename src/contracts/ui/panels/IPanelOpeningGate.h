#pragma once

namespace fd {

// Whether a tap on a building may open its panel now: no popup is shown; nothing but the default
// views is visible, or a building panel (IBuildingPanelView) or the locked sector panel is; and
// the build confirm panel is not active. Main thread only.
class IPanelOpeningGate {
public:
    IPanelOpeningGate() = default;
    IPanelOpeningGate(const IPanelOpeningGate&) = delete;
    IPanelOpeningGate& operator=(const IPanelOpeningGate&) = delete;
    virtual ~IPanelOpeningGate() = default;

    virtual bool CanOpenPanel() const = 0;
};

}  // namespace fd
