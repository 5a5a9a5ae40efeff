#pragma once

#include <memory>

namespace fd {

class ShipOrder;

// The seaport's ship orders. Declared as far as the code built so far uses it. Main thread only.
class ISeaportService {
public:
    ISeaportService() = default;
    ISeaportService(const ISeaportService&) = delete;
    ISeaportService& operator=(const ISeaportService&) = delete;
    virtual ~ISeaportService() = default;

    // The map character that stands for the seaport's ship.
    virtual int SeaportCharacterId() const = 0;
    // An order the player can complete now, or null.
    virtual std::shared_ptr<ShipOrder> AnyOrderReadyToComplete() const = 0;
};

}  // namespace fd
