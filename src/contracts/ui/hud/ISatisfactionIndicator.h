#pragma once

#include <cstdint>

namespace fd {

// The mood of a building's residents, as its satisfaction indicator shows it.
enum class SatisfactionState : std::int32_t { Happy = 0, Unhappy = 1, Sad = 2 };

// The satisfaction indicator over a dwelling (a pooled effect of the world-space canvas), as the
// effects component sets it: the state picks the smile it shows when it is next placed.
class ISatisfactionIndicator {
public:
    ISatisfactionIndicator& operator=(const ISatisfactionIndicator&) = delete;
    virtual ~ISatisfactionIndicator() = default;

    virtual void SetSatisfactionState(SatisfactionState state) = 0;

protected:
    ISatisfactionIndicator() = default;
    ISatisfactionIndicator(const ISatisfactionIndicator&) = default;
};

}  // namespace fd
