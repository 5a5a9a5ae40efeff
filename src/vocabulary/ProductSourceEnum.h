#pragma once

namespace fd {

// Where products given to the player came from, as the senders of such rewards report it.
enum class ProductSourceEnum : int {
    None = 0,
    Order = 1,
    Debris = 2,
    Crop = 3,
};

}  // namespace fd
