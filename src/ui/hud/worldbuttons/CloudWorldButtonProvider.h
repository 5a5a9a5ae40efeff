#pragma once

#include <functional>
#include <optional>
#include <string>

#include "contracts/views/map/CloudWorldParts.h"
#include "vocabulary/Vector3F.h"
#include "vocabulary/WorthData.h"

namespace fd {

// What feeds a cloud's unlock button: a fixed world point to stand over (no zoom adaptation), the
// title (the price amount), what a press does, and the price (none for a free cloud).
struct CloudWorldButtonProvider {
    Vector3F LookerPosition;
    std::string TitleText;
    std::function<void()> ClickAction;
    std::optional<WorthData> Price;

    static CloudWorldButtonProvider From(CloudButtonOffer offer) {
        return {offer.Position, std::move(offer.Title), std::move(offer.OnClick), offer.Price};
    }
};

}  // namespace fd
