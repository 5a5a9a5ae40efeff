#pragma once

namespace fd {

// One order of the seaport's ship. Declared as far as the code built so far uses it.
class ShipOrder {
public:
    int Id = 0;
};

}  // namespace fd
