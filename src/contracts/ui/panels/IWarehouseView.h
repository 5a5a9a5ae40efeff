#pragma once

namespace fd {

// The key of the warehouse panel, opened through ShowWindowSignal without an argument (the
// full-warehouse popup's confirm opens it). Its view implements the key when it lands.
class IWarehouseView {
public:
    IWarehouseView() = default;
    IWarehouseView& operator=(const IWarehouseView&) = delete;
    virtual ~IWarehouseView() = default;

protected:
    // A panel's view is cloned from its template.
    IWarehouseView(const IWarehouseView&) = default;
};

}  // namespace fd
