#pragma once

#include "vocabulary/Id.h"

namespace fd {

class Product;

// The product the opening tutorial's iron bar step produces.
struct TutorialConst {
    static constexpr Id<Product> IronBarID{327};
};

}  // namespace fd
