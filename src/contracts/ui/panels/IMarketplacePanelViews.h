#pragma once

namespace fd {

// The marketplace's views, opened through ShowWindowSignal under these view types: the panel
// (argument: the category to select, a std::shared_ptr<IMarketplaceCategory>, or none) and the
// bubble that collects bought buildings (no argument). The views implement them and their
// mediators are mapped under them.
class IMarketplacePanelView {
public:
    IMarketplacePanelView() = default;
    IMarketplacePanelView(const IMarketplacePanelView&) = delete;
    IMarketplacePanelView& operator=(const IMarketplacePanelView&) = delete;
    virtual ~IMarketplacePanelView() = default;
};

class IMarketPlaceBubbleView {
public:
    IMarketPlaceBubbleView() = default;
    IMarketPlaceBubbleView(const IMarketPlaceBubbleView&) = delete;
    IMarketPlaceBubbleView& operator=(const IMarketPlaceBubbleView&) = delete;
    virtual ~IMarketPlaceBubbleView() = default;
};

// The HUD's marketplace part, which the marketplace switches off when the server has no catalogue.
class IMarketplaceHudPart {
public:
    IMarketplaceHudPart() = default;
    IMarketplaceHudPart(const IMarketplaceHudPart&) = delete;
    IMarketplaceHudPart& operator=(const IMarketplaceHudPart&) = delete;
    virtual ~IMarketplaceHudPart() = default;

    virtual void SetMarketplacePartActive(bool active) = 0;
};

}  // namespace fd
