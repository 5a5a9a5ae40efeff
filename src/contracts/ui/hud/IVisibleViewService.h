#pragma once

namespace fd {

class IVisibleView;

// Hides the registered views over the map while construct mode is on and shows them when it ends.
// A view registers while it is shown and leaves when it is hidden or destroyed; the service does not
// own it. Main thread only.
class IVisibleViewService {
public:
    IVisibleViewService() = default;
    IVisibleViewService(const IVisibleViewService&) = delete;
    IVisibleViewService& operator=(const IVisibleViewService&) = delete;
    virtual ~IVisibleViewService() = default;

    // Registers the view once; a view whose state differs from the service's flag is given it.
    virtual void Add(IVisibleView& view) = 0;
    // Forgets the view, leaving its state as it is; a view never added is ignored.
    virtual void Remove(IVisibleView& view) = 0;
    // Pushes the current flag to every registered view again (the argument is not the flag).
    virtual void SetVisibleViews(bool visible) = 0;
    // Whether registered views are shown now (false while construct mode is on).
    virtual bool IsVisible() const = 0;
};

}  // namespace fd
