#pragma once

namespace fd {

// The view of a building that needs power (the dwelling houses). A marker without operations.
class INeedPowerMapObjectView {
public:
    INeedPowerMapObjectView() = default;
    INeedPowerMapObjectView(const INeedPowerMapObjectView&) = delete;
    INeedPowerMapObjectView& operator=(const INeedPowerMapObjectView&) = delete;
    virtual ~INeedPowerMapObjectView() = default;
};

}  // namespace fd
