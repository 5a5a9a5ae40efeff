#pragma once

namespace fd {

// Leads the player to where a product is sold: closes the panels, focuses the camera on the
// trading shop and taps it. Declared as far as the shortage popup uses it; its service comes with
// the HUD's product tooltips. Main thread only.
class IProductService {
public:
    IProductService() = default;
    IProductService(const IProductService&) = delete;
    IProductService& operator=(const IProductService&) = delete;
    virtual ~IProductService() = default;

    virtual void GoToShop(int productId) = 0;
};

}  // namespace fd
