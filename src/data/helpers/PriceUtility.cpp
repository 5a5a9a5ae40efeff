/*
 * Turns a numeric price code into PriceType flags through one switch, where codes 4 to 7 join
 * several flags with a bitwise or.
 */
#include "data/helpers/PriceUtility.h"

namespace fd {

PriceType PriceUtility::GetPriceType(std::int32_t code) {
    switch (code) {
        case 1: return PriceType::Soft;
        case 2: return PriceType::Hard;
        case 3: return PriceType::Resources;
        case 4: return PriceType::Soft | PriceType::Hard;
        case 5: return PriceType::Soft | PriceType::Resources;
        case 6: return PriceType::Hard | PriceType::Resources;
        case 7: return PriceType::Soft | PriceType::Hard | PriceType::Resources;
        case 8: return PriceType::ListResources;
        case 10: return PriceType::Key;
        case 11: return PriceType::Energy;
        case 12: return PriceType::Brick;
        // Code 9 has no case and lands here, as do zero and negative codes.
        default: return PriceType::None;
    }
}

}  // namespace fd
