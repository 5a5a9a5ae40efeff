#pragma once

namespace fd {

// A production panel (a mine's, a factory's, an animal building's) as a lower unit reaches it: the
// product whose requirements the panel opens on when it fills its cards (0 for none).
class IProductionPanelProductSelect {
public:
    IProductionPanelProductSelect() = default;
    IProductionPanelProductSelect& operator=(const IProductionPanelProductSelect&) = delete;
    virtual ~IProductionPanelProductSelect() = default;

    virtual void SetRequirementGoToProductId(int productId) = 0;
    virtual int RequirementGoToProductId() const = 0;

protected:
    IProductionPanelProductSelect(const IProductionPanelProductSelect&) = default;
};

}  // namespace fd
