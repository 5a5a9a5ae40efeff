#pragma once

namespace fd {

// The view of a crop building (and of the kinds derived from it): its idle animations follow its
// crops, not the switches of the other components. A marker until the crop view lands.
class ICropBuildingView {
public:
    virtual ~ICropBuildingView() = default;
};

}  // namespace fd
