#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// The purchases the settings panel may offer to restore, one reward list per purchase; empty
// until the server has named some. Bound as a single instance. Main thread only.
class RestorePurchaseList {
public:
    using WorthList = std::vector<std::shared_ptr<WorthData>>;

    const std::vector<WorthList>& Purchases() const { return m_purchases; }
    void Purchases(std::vector<WorthList> purchases) { m_purchases = std::move(purchases); }

private:
    std::vector<WorthList> m_purchases;
};

}  // namespace fd
