#pragma once

#include <memory>
#include <string>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"

namespace fd {

// The recipes of a production building ("rules" of its balance): the recipes it may run
// ("available_producing_goods"), the premium price of a slot ("slot_hard_cost", carried; the slot
// prices come from the slot configuration) and its modules ("available_module", carried).
struct ProductionRules {
    std::vector<std::shared_ptr<IProducingItemData>> AvailableProducingGoods;
    int SlotPremiumPrice = 0;
    std::vector<std::string> AvailableModule;
};

}  // namespace fd
