#pragma once

namespace fd {

// The key of the gift bubble panel, opened through ShowWindowSignal with the tapped BubbleView*
// (citylife/BubbleView.h) as its argument: a bubble for sale (its price, its time left, a buy
// button) or a bubble of mixed gifts (a claim button that places the next gift).
class IBubblePanelView {
public:
    IBubblePanelView() = default;
    IBubblePanelView& operator=(const IBubblePanelView&) = delete;
    virtual ~IBubblePanelView() = default;

protected:
    // A panel's view is cloned from its template.
    IBubblePanelView(const IBubblePanelView&) = default;
};

}  // namespace fd
