#pragma once

namespace fd {

// A price or reward amount in currencies, as far as the currency analytics records read it.
class Price {
public:
    int SoftPrice = 0;
    int HardPrice = 0;
};

}  // namespace fd
