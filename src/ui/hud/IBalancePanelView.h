#pragma once

#include "vocabulary/WorthType.h"

namespace fd {

// The HUD's balance panel, as the popups that point at one of its counters use it. Main thread
// only.
class IBalancePanelView {
public:
    IBalancePanelView() = default;
    IBalancePanelView(const IBalancePanelView&) = delete;
    IBalancePanelView& operator=(const IBalancePanelView&) = delete;
    virtual ~IBalancePanelView() = default;

    // Raises the counter of `worthType` above the popups (on) or puts it back (off).
    virtual void SetPanelElementHighlite(WorthType worthType, bool on) = 0;
};

}  // namespace fd
