#pragma once

#include <cstdint>

namespace fd {

// The kinds of attention a map object can carry over itself, as a flag set: an object may carry
// several at once, and its attention bubble shows the one `GetOnlyHighest` picks. A flag is tested
// as "all its bits present" (`HasFlag`).
enum class AttentionsTypes : std::int32_t {
    None = 0,
    Mergeable = 1,
    Road = 2,
    Electricity = 4,
    BuildingLocked = 8,
    OrderDesk = 16,
    Crystals = 32,
    Achievement = 64,
    Coin = 128,
    CinemaAd = 256,
    CityOrderDesk = 512,
    CustomProductToLoad = 1024,
    TradeProductBought = 2048,
    ReadyForUpgrade = 4096,
    ReadyOrderShip = 8192,
    QuestsAchieved = 16384,
    QuestsAvailable = 32768,
    CasinoSpinAvailable = 65536,
    CharacterReward = 131072,
    HungryPopulation = 262144,
    NeedWaterSupply = 524288,
    NeedWasteManagement = 1048576,
    NotEnoughProducts = 2097152,
    Generator = 4194304,
    Booster = 8388608,
    Dialog = 16777216,
    Deposit = 33554432,
    Timer = 67108864,
    Clear = 134217728,
    Requirements = 268435456,
    Take = 536870912,
    HasConsumer = 1073741824,
    DwellingDeposit = INT32_MIN,  // bit 31
};

constexpr std::uint32_t AttentionBits(AttentionsTypes types) {
    return static_cast<std::uint32_t>(types);
}

constexpr AttentionsTypes AttentionFromBits(std::uint32_t bits) {
    return static_cast<AttentionsTypes>(static_cast<std::int32_t>(bits));
}

constexpr AttentionsTypes operator|(AttentionsTypes a, AttentionsTypes b) {
    return AttentionFromBits(AttentionBits(a) | AttentionBits(b));
}

constexpr AttentionsTypes operator&(AttentionsTypes a, AttentionsTypes b) {
    return AttentionFromBits(AttentionBits(a) & AttentionBits(b));
}

constexpr AttentionsTypes operator~(AttentionsTypes a) {
    return AttentionFromBits(~AttentionBits(a));
}

constexpr AttentionsTypes& operator|=(AttentionsTypes& a, AttentionsTypes b) {
    return a = a | b;
}

constexpr AttentionsTypes& operator&=(AttentionsTypes& a, AttentionsTypes b) {
    return a = a & b;
}

// Whether every bit of `flag` is set in `types` (None is in every set).
constexpr bool HasFlag(AttentionsTypes types, AttentionsTypes flag) {
    return (AttentionBits(types) & AttentionBits(flag)) == AttentionBits(flag);
}

// Whether `types` and `flags` share a bit.
constexpr bool HasAnyFlag(AttentionsTypes types, AttentionsTypes flags) {
    return (AttentionBits(types) & AttentionBits(flags)) != 0U;
}

// The one kind a bubble shows for `types`: Dialog when it is set, else the lowest set bit
// (Mergeable first, DwellingDeposit last), else None.
constexpr AttentionsTypes GetOnlyHighest(AttentionsTypes types) {
    if (HasFlag(types, AttentionsTypes::Dialog)) {
        return AttentionsTypes::Dialog;
    }
    const std::uint32_t bits = AttentionBits(types);
    return AttentionFromBits(bits & (~bits + 1U));
}

}  // namespace fd
