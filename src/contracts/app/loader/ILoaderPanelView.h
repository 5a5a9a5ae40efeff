#pragma once

namespace fd {

// The key of the loading screen's panel, by which units below the application ask the UI manager
// whether it is shown (a view that is one of these is the loading screen).
class ILoaderPanelView {
public:
    ILoaderPanelView() = default;
    ILoaderPanelView& operator=(const ILoaderPanelView&) = delete;
    virtual ~ILoaderPanelView() = default;

protected:
    // A panel's view is cloned from its template.
    ILoaderPanelView(const ILoaderPanelView&) = default;
};

}  // namespace fd
