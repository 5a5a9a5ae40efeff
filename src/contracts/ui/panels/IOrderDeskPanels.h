#pragma once

#include <cstdint>

namespace fd {

class OrderDeskPanelViewBase;
enum class OrderDeskType : std::int32_t;  // contracts/player/OrderDeskRecords.h

// The order desk panels as the units below the UI see them. Bound by the order desk panels'
// registration. Main thread only.
class IOrderDeskPanels {
public:
    IOrderDeskPanels() = default;
    IOrderDeskPanels(const IOrderDeskPanels&) = delete;
    IOrderDeskPanels& operator=(const IOrderDeskPanels&) = delete;
    virtual ~IOrderDeskPanels() = default;

    // The panel of the City or Farm desk while it is on screen; null while it is not, and for any
    // other type.
    virtual OrderDeskPanelViewBase* ShownPanel(OrderDeskType type) const = 0;
};

}  // namespace fd
