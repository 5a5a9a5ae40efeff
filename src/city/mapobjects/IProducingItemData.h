#pragma once

namespace fd {

// One recipe of a production building: what a slot makes. Declared as far as the code built so
// far uses it.
class IProducingItemData {
public:
    IProducingItemData() = default;
    IProducingItemData(const IProducingItemData&) = delete;
    IProducingItemData& operator=(const IProducingItemData&) = delete;
    virtual ~IProducingItemData() = default;

    // The id of the product that the recipe makes.
    virtual int OutcomingProducts() const = 0;
};

}  // namespace fd
