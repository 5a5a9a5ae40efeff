#pragma once

namespace fd {

// Marks a panel view whose show requests wait in the mediator container's queue while another
// such panel is on screen.
class IEnqueueablePanelView {
public:
    IEnqueueablePanelView() = default;
    IEnqueueablePanelView(const IEnqueueablePanelView&) = default;
    IEnqueueablePanelView& operator=(const IEnqueueablePanelView&) = default;
    virtual ~IEnqueueablePanelView() = default;
};

}  // namespace fd
