#pragma once

// The JSON form of a price: "cost_soft", "cost_hard", "cost_gold" (keys), "cost_bricks",
// "cost_energy", "cost_resources" (an object of product id text to amount) and "cost_type" (the
// server's price code). A member that is null or absent keeps its value; a product id that is not
// a whole number, or an amount outside the int range, fails the read rather than leaving the
// product out (a price must never become cheaper than the server says). Only .cpp files include
// this header.

#include <nlohmann/json.hpp>

#include "vocabulary/Price.h"

namespace fd {

void from_json(const nlohmann::json& json, Price& value);

}  // namespace fd
