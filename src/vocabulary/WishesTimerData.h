#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

// A snapshot of a generator character's wishes and cooldown, taken by the generator that holds
// it: the wishes sorted by the time they are ready (equal times keep their order), the frequency,
// the server second at which the generator is ready and the map id of the generator. The clock is
// set by whoever makes one (the game clock's current server time); without one TimeLeft counts
// from 0.
struct WishesTimerData {
    WishesTimerData() = default;
    WishesTimerData(std::vector<WishData> wishes, float frequency, std::int64_t cooldown, Id_IMapObject mapId)
        : Wishes(std::move(wishes)), Frequency(frequency), Cooldown(cooldown), MapID(mapId) {
        std::stable_sort(Wishes.begin(), Wishes.end(),
                         [](const WishData& a, const WishData& b) { return a.DoneAt < b.DoneAt; });
    }

    std::vector<WishData> Wishes;
    float Frequency = 0.0f;
    std::int64_t Cooldown = 0;
    Id_IMapObject MapID{0};
    std::function<std::int64_t()> Clock;

    // Seconds until the cooldown ends; 0 or below once it has.
    std::int64_t TimeLeft() const { return Cooldown - (Clock ? Clock() : 0); }
};

}  // namespace fd
