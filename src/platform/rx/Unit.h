#pragma once

namespace fd::rx {

// The value of streams that only say "it happened" (a timer fired, a loading step finished).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace fd::rx
