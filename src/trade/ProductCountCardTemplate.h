#pragma once

#include "platform/engine/Vector2.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// The size of a product card as the lists of the warehouse and the shortage popups show it.
inline constexpr engine::Vector2 kProductCountCardSize{200.0f, 240.0f};

// Makes `card` a product card (ProductCountCard) of that size with its named parts: the
// backgrounds, the icon's place, the counter, the ready mark and the badge; the whole card takes
// the presses. Its active state is the caller's.
void BuildProductCountCard(engine::GameObject& card);

}  // namespace fd
