#pragma once

namespace fd {

// A view over the map that vanishes while a building or road is placed: the visible view service
// pushes its flag to every view registered with it.
class IVisibleView {
public:
    IVisibleView() = default;
    IVisibleView(const IVisibleView&) = default;
    IVisibleView& operator=(const IVisibleView&) = default;
    virtual ~IVisibleView() = default;

    // The state last asked for.
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

}  // namespace fd
