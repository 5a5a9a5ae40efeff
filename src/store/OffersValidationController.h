#pragma once

namespace fd {

// Whether a special offer is running now: the HUD's offers timer sets it on every offers update,
// and the bank reads it to decide whether its offers section is shown. One per context.
class OffersValidationController {
public:
    bool HasValidOffers = false;
};

}  // namespace fd
