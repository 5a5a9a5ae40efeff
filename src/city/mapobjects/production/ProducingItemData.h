#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "city/mapobjects/IProducingItemData.h"

namespace fd {

// One recipe (see IProducingItemData). Read from the balance ("available_producing_goods") and
// from the slots of the player's city ("producing_item") by ReadProducingItem.
class ProducingItemData final : public IProducingItemData {
public:
    ProducingItemData() = default;
    ProducingItemData(ProductAmounts incoming, int product, int amount, float producingTime);

    const ProductAmounts& IncomingProducts() const override { return m_incoming; }
    int OutcomingProducts() const override { return m_product; }
    int Amount() const override { return m_amount; }
    float ProducingTime() const override { return m_producingTime; }
    void ProducingTime(float seconds) override { m_producingTime = seconds; }
    bool IsBooster() const override { return m_isBooster; }
    void IsBooster(bool value) override { m_isBooster = value; }

    std::shared_ptr<IProducingItemData> Clone() const override;
    ProductAmounts GetNotEnoughProductsList(const IPlayerResources& resources) const override;

private:
    friend std::shared_ptr<ProducingItemData> ReadProducingItem(const nlohmann::json& json);

    ProductAmounts m_incoming;  // "incoming_goods": an object of product id to amount
    int m_product = 0;          // "out_coming_good"
    int m_amount = 0;           // "amount"
    float m_producingTime = 0;  // "producing_time"
    bool m_isBooster = false;
};

// A recipe from its JSON object; throws JsonSerializationError for anything else (a product id
// that is no integer, an amount out of range).
std::shared_ptr<ProducingItemData> ReadProducingItem(const nlohmann::json& json);

}  // namespace fd
