#pragma once

#include <string>

#include "contracts/city/map/BuildingsShopItemData.h"

namespace fd {

// "Id: [..] Name:[..] UnlockLevel: [..] CurrentCount: [..] MaxCount: [..] Delta: [..]", the delta
// being the limit less the count; the id and name are empty without a prototype.
std::string ToString(const BuildingsShopItemData& data);

}  // namespace fd
