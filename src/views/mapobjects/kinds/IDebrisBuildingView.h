#pragma once

namespace fd {

// The view of debris on the map: its long tap takes a time of its own. A marker until the debris
// view lands.
class IDebrisBuildingView {
public:
    virtual ~IDebrisBuildingView() = default;
};

}  // namespace fd
